// SPDX-License-Identifier: GPL-3.0-or-later
// The program's language: the first of the user's languages with a translation
// beside the program, and the data files in that language.
#include "app/appfolder.h"
#include "app/language.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestLanguage : public QObject
{
    Q_OBJECT
    QTemporaryDir folder;

    void touch(const QString &name)
    {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase()
    {
        touch(QStringLiteral("numora_de.qm"));
        touch(QStringLiteral("numora_tr.qm"));
        touch(QStringLiteral("start.rtf"));
        touch(QStringLiteral("start.de.rtf"));
        setAppFolder(folder.path());
    }

    void cleanupTestCase()
    {
        setAppFolder({});
        setProgramLanguage({});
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
        setProgramLanguage(language);
        QCOMPARE(localizedAppFilePath(QStringLiteral("start.rtf")), folder.filePath(file));
    }
};

QTEST_APPLESS_MAIN(TestLanguage)
#include "tst_language.moc"
