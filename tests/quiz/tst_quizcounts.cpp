// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz counts: their repair, their total, and quiz.ini read and written.
#include "base/inifile.h"
#include "quiz/quizcounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray DefaultFile =
    "[Level1]\r\nAddition=0\r\nSubtraction=0\r\nMultiplication=0\r\nDivision=0\r\n"
    "[Level2]\r\nAddition=10\r\nSubtraction=10\r\nMultiplication=10\r\nDivision=10\r\n"
    "[Level3]\r\nAddition=0\r\nSubtraction=0\r\nMultiplication=0\r\nDivision=0\r\n";

CountTexts texts(const QStringList &list)
{
    CountTexts out;
    for (int i = 0; i < CountFieldCount; ++i)
        out[i] = list.value(i);
    return out;
}

QStringList list(const CountTexts &texts)
{
    return QStringList(texts.begin(), texts.end());
}

} // namespace

class TestQuizCounts : public QObject
{
    Q_OBJECT
    QTemporaryDir folder;

    QString iniPath() const { return folder.filePath(QStringLiteral("quiz.ini")); }

    void writeIni(const QByteArray &content)
    {
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    QByteArray readIni() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void cleanup() { QFile::remove(iniPath()); }

    void repair_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("repaired");
        QTest::addColumn<int>("value");
        QTest::newRow("in range") << "7" << "7" << 7;
        QTest::newRow("above ten stays") << "50" << "50" << 50;
        QTest::newRow("the largest") << "99" << "99" << 99;
        QTest::newRow("above 99") << "150" << "99" << 99;
        QTest::newRow("negative") << "-3" << "0" << 0;
        QTest::newRow("no number") << "abc" << "0" << 0;
        QTest::newRow("empty") << "" << "0" << 0;
        QTest::newRow("a sign and blanks stay") << " +4" << " +4" << 4;
        QTest::newRow("beyond 32 bits") << "99999999999" << "0" << 0;
    }

    void repair()
    {
        QFETCH(QString, text);
        QFETCH(QString, repaired);
        QFETCH(int, value);
        QCOMPARE(repairedCount(text), repaired);
        QCOMPARE(countValue(repairedCount(text)), value);
    }

    void totalsAndKinds()
    {
        QCOMPARE(totalOf(countsAtCreation()), 40);
        // Fields run by level first; the kinds by operation first.
        const CountTexts fields = texts({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
        QCOMPARE(totalOf(fields), 78);
        const QuizGenerator::Counts byKind = countsByKind(fields);
        QCOMPARE(byKind, (QuizGenerator::Counts{1, 5, 9, 2, 6, 10, 3, 7, 11, 4, 8, 12}));
    }

    void loading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("loaded");   // empty: nothing loaded
        QTest::newRow("no file") << QByteArray() << QStringList();
        QTest::newRow("no second level")
            << QByteArray("[Level1]\r\nAddition=5\r\n")
            << QStringList{"5", "", "", "", "", "", "", "", "", "", "", ""};
        QTest::newRow("empty first count") << QByteArray("[Level1]\r\nAddition=\r\nSubtraction=3\r\n") << QStringList();
        QTest::newRow("missing first count") << QByteArray("[Level1]\r\nSubtraction=3\r\n") << QStringList();
        QTest::newRow("as read, blanks trimmed, names in any case")
            << QByteArray("[level1]\nADDITION= 150 \nSubtraction=-3\nMultiplication=abc\nDivision=7\n"
                          "[Level2]\nAddition=+4\n")
            << QStringList{"150", "-3", "abc", "7", "+4", "", "", "", "", "", "", ""};
    }

    void loading()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, loaded);
        if (!content.isEmpty())
            writeIni(content);
        const std::optional<CountTexts> counts = loadCounts(IniFile(iniPath()));
        QCOMPARE(counts.has_value(), !loaded.isEmpty());
        if (counts)
            QCOMPARE(list(*counts), loaded);
    }

    void savingFromNothing()
    {
        IniFile ini(iniPath());
        saveCounts(ini, countsAtCreation());
        QCOMPARE(readIni(), DefaultFile);
    }

    void savingKeepsTheRest()
    {
        writeIni("; counts for the quiz\r\n[Level1]\r\nAddition=2\r\n\r\n[Other]\r\nKey=Value\r\n");
        IniFile ini(iniPath());
        saveCounts(ini, texts({"3", "0", "0", "0", "10", "10", "10", "10", "0", "0", "0", "50"}));
        const QByteArray saved = readIni();
        QVERIFY(saved.startsWith("; counts for the quiz\r\n[Level1]\r\nAddition=3\r\nSubtraction=0\r\n"));
        QVERIFY(saved.contains("[Other]\r\nKey=Value\r\n"));
        QVERIFY(saved.endsWith("Multiplication=0\r\nDivision=50\r\n"));
        QCOMPARE(list(*loadCounts(ini)),
                 (QStringList{"3", "0", "0", "0", "10", "10", "10", "10", "0", "0", "0", "50"}));
    }

    void failedSaveSaysWhere()
    {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("quiz.ini")));   // a folder in its place
        IniFile ini(iniPath());
        QString message;
        try {
            saveCounts(ini, countsAtCreation());
        } catch (const std::exception &error) {
            message = QString::fromUtf8(error.what());
        }
        QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("quiz.ini")));
        QCOMPARE(message, QStringLiteral("Unable to write to ") + iniPath());
    }
};

QTEST_APPLESS_MAIN(TestQuizCounts)
#include "tst_quizcounts.moc"
