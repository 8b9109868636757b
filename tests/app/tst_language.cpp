// SPDX-License-Identifier: GPL-3.0-or-later
// The program's language: the first of the user's languages whose catalogue
// beside the program loads, and the data files in that language. A damaged,
// empty or foreign catalogue, or another program's, does not count: the next
// language is tried, and the program's texts, Qt's own and the welcome page all
// follow the one chosen.
// Uses the catalogues the build made.
#include "app/appfolder.h"
#include "app/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QtEndian>

namespace {

// A catalogue that loads and names its language but holds no translation: the
// .qm magic number and a language block alone.
QByteArray emptyCatalogue(const QByteArray &language)
{
    static const unsigned char magic[] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                          0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
    QByteArray qm(reinterpret_cast<const char *>(magic), sizeof magic);
    qm += char(0xa7);   // the language block
    const quint32 length = qToBigEndian(quint32(language.size()));
    qm += QByteArray(reinterpret_cast<const char *>(&length), sizeof length);
    qm += language;
    return qm;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT
    QTemporaryDir folder;
    const QString build = QStringLiteral(NUMORA_BUILD_DIR);

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
        QVERIFY(f.flush());
    }

    void copyCatalogue(const QString &language, const QString &as)
    {
        const QByteArray qm = contents(QStringLiteral("%1/numora_%2.qm").arg(build, language));
        QVERIFY2(!qm.isEmpty(), qPrintable(QStringLiteral("numora_%1.qm was not built").arg(language)));
        write(as, qm);
    }

    // What the program shows in `language` (empty: English): its menu, Qt's
    // Yes button and the welcome page.
    void checkSpoken(const QString &language)
    {
        const char *practice = "&Practice";
        const char *yes = "&Yes";
        QString program = QString::fromLatin1(practice);
        QString qt = QString::fromLatin1(yes);
        if (!language.isEmpty()) {
            QTranslator own;
            QVERIFY(own.load(QStringLiteral("numora_%1.qm").arg(language), build));
            program = own.translate("PracticeWindow", practice);
            QVERIFY(program != QLatin1String(practice));
            QTranslator qtOwn;
            if (qtOwn.load(QStringLiteral("qt_%1.qm").arg(language),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                qt = qtOwn.translate("QPlatformTheme", yes);
            else
                qWarning("Qt has no translation for %s here; its dialogs stay English", qPrintable(language));
        }
        QCOMPARE(QCoreApplication::translate("PracticeWindow", practice), program);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", yes), qt);
        const QString page = language.isEmpty() ? QStringLiteral("start.rtf")
                                                : QStringLiteral("start.%1.rtf").arg(language);
        QCOMPARE(localizedFilePath(folder.path(), QStringLiteral("start.rtf")), folder.filePath(page));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        copyCatalogue(QStringLiteral("de"), QStringLiteral("numora_de.qm"));
        copyCatalogue(QStringLiteral("tr"), QStringLiteral("numora_tr.qm"));
        copyCatalogue(QStringLiteral("fr"), QStringLiteral("numora_fr.qm"));
        for (const char *page : {"start.rtf", "start.de.rtf", "start.fr.rtf"})
            write(QLatin1String(page), QByteArray("{\\rtf1 page}"));
    }

    void cleanupTestCase()
    {
        useLanguage(*QCoreApplication::instance(), QString(), QString());
    }

    void choice_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("German") << QStringList{"de-DE", "de"} << "de";
        QTest::newRow("locale name") << QStringList{"tr_TR.UTF-8"} << "tr";
        QTest::newRow("no translation, then one") << QStringList{"it-IT", "de"} << "de";
        QTest::newRow("English first") << QStringList{"en-GB", "de-DE"} << "";
        QTest::newRow("C locale") << QStringList{"C"} << "";
        QTest::newRow("no translation at all") << QStringList{"ja-JP", "it"} << "";
        QTest::newRow("nothing") << QStringList{} << "";
    }

    void choice()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, chosen);
        QCOMPARE(chooseLanguage(uiLanguages, folder.path()), chosen);
    }

    // numora_de.qm as the user may find it, with French after German (LANGUAGE=de:fr).
    void damagedCatalogue_data()
    {
        QTest::addColumn<QByteArray>("german");   // the file's bytes; null: no file
        QTest::addColumn<bool>("loads");          // whether QTranslator::load takes it
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("spoken");

        const QByteArray sound = contents(QStringLiteral("%1/numora_de.qm").arg(build));
        const QByteArray russian = contents(QStringLiteral("%1/numora_ru.qm").arg(build));
        const QByteArray garbage = QByteArray("\x3c\xb8\x64\x18 not a catalogue at all ").repeated(40);
        const QStringList deFr{"de-DE", "de", "fr"};
        QTest::newRow("sound") << sound << true << deFr << "de";
        QTest::newRow("missing") << QByteArray() << false << deFr << "fr";
        QTest::newRow("garbage bytes") << garbage << false << deFr << "fr";
        QTest::newRow("empty file") << QByteArray("") << false << deFr << "fr";
        QTest::newRow("Russian catalogue renamed") << russian << true << deFr << "fr";
        QTest::newRow("valid empty catalogue") << emptyCatalogue("de") << true << deFr << "fr";
        QTest::newRow("damaged, no other language") << garbage << false << QStringList{"de"} << "";
        QTest::newRow("foreign, then English") << russian << true << QStringList{"de", "en", "fr"} << "";
        // Another program's German catalogue: Qt's own, as the system has it.
        const QByteArray qtGerman =
            contents(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm"));
        QTest::newRow("Qt's own German catalogue") << qtGerman << true << deFr << "fr";
    }

    void damagedCatalogue()
    {
        QFETCH(QByteArray, german);
        QFETCH(bool, loads);
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, spoken);
        if (german.isEmpty() && loads)
            QSKIP("Qt's translations are not installed here (package qt6-translations-l10n)");
        const QString path = folder.filePath(QStringLiteral("numora_de.qm"));
        QFile::remove(path);
        if (!german.isNull())
            write(QStringLiteral("numora_de.qm"), german);
        // The row's file fails in the way it is named for.
        QTranslator probe;
        QCOMPARE(probe.load(path), loads);

        QCoreApplication &app = *QCoreApplication::instance();
        useLanguage(app, QStringLiteral("tr"), folder.path());   // something to replace
        const QString chosen = chooseLanguage(uiLanguages, folder.path());
        QCOMPARE(chosen, spoken);
        QCOMPARE(useLanguage(app, chosen, folder.path()), spoken);
        checkSpoken(spoken);

        // Asked for German outright, a catalogue that does not count leaves the
        // whole program English, never half German.
        const QString germanSpoken = spoken == QLatin1String("de") ? spoken : QString();
        QCOMPARE(useLanguage(app, QStringLiteral("de"), folder.path()), germanSpoken);
        checkSpoken(germanSpoken);
    }

    void dataFiles_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::newRow("German page") << "de" << "start.de.rtf";
        QTest::newRow("no Turkish page") << "tr" << "start.rtf";
        QTest::newRow("English") << "" << "start.rtf";
    }

    void dataFiles()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QCOMPARE(localizedFilePath(folder.path(), QStringLiteral("start.rtf"), language), folder.filePath(file));
    }
};

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
