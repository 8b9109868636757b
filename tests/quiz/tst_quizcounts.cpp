// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz counts: their repair, their total, and quiz.ini read and written:
// only a regular file of a sane size is read, and the counts are saved in one
// write.
#include "base/inifile.h"
#include "quiz/quizcounts.h"

#include "support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <thread>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

// Tests the quiz count helpers and how quiz.ini is loaded and saved in a temporary folder. Each
// count text is repaired to a number from 0 to 99, and the twelve counts add up and regroup by
// operation. loadCounts returns the twelve texts as read, or nothing, and saveCounts reports
// success or the path it could not write. Each test writes its own quiz.ini, and cleanup removes
// it afterwards. The save tests watch the folder with inotify and race two saving threads against
// a reader to check that a save replaces the file in one step.
Q_DECLARE_METATYPE(FileStatus)

namespace {

// What saveCounts writes for countsAtCreation into an absent file: three Level sections in order
// with CRLF line ends, and ten questions for each of level 2's operations.
const QByteArray DefaultFile =
    "[Level1]\r\nAddition=0\r\nSubtraction=0\r\nMultiplication=0\r\nDivision=0\r\n"
    "[Level2]\r\nAddition=10\r\nSubtraction=10\r\nMultiplication=10\r\nDivision=10\r\n"
    "[Level3]\r\nAddition=0\r\nSubtraction=0\r\nMultiplication=0\r\nDivision=0\r\n";

// Copies the first CountFieldCount strings; an entry the list lacks becomes an empty string,
// because QStringList::value gives a default QString past the end.
CountTexts texts(const QStringList &list)
{
    CountTexts out;
    for (int i = 0; i < CountFieldCount; ++i)
        out[i] = list.value(i);
    return out;
}

// All twelve fields in order, so they can be compared with QStringList literals.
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

    // Truncate makes each write replace any earlier content in full.
    void writeIni(const QByteArray &content)
    {
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    QByteArray readIni() const
    {
        QFile f(iniPath());
        // An absent or unreadable file reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Runs after every test function and data row, so each one starts without quiz.ini.
    void cleanup() { QFile::remove(iniPath()); }

    void repair_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("repaired");
        QTest::addColumn<int>("value");
        // A text already in range comes back unchanged, blanks and sign included (" +4" stays and
        // reads as 4). Over 99 clamps to 99, while negatives, non-numbers and the empty text
        // become "0".
        QTest::newRow("in range") << "7" << "7" << 7;
        QTest::newRow("above ten stays") << "50" << "50" << 50;
        QTest::newRow("the largest") << "99" << "99" << 99;
        QTest::newRow("above 99") << "150" << "99" << 99;
        QTest::newRow("negative") << "-3" << "0" << 0;
        QTest::newRow("no number") << "abc" << "0" << 0;
        QTest::newRow("empty") << "" << "0" << 0;
        QTest::newRow("a sign and blanks stay") << " +4" << " +4" << 4;
        // 99999999999 does not fit a 32-bit int, so it fails to parse and becomes "0" rather than
        // being clamped to 99.
        QTest::newRow("beyond 32 bits") << "99999999999" << "0" << 0;
    }

    void repair()
    {
        QFETCH(QString, text);
        QFETCH(QString, repaired);
        QFETCH(int, value);
        QCOMPARE(repairedCount(text), repaired);
        // The value is taken from the repaired text, so the column gives what a repaired count
        // reads as.
        QCOMPARE(countValue(repairedCount(text)), value);
    }

    void totalsAndKinds()
    {
        // countsAtCreation holds ten in each of level 2's four fields, so the total is 4 × 10 =
        // 40.
        QCOMPARE(totalOf(countsAtCreation()), 40);
        // Fields run by level first; the kinds by operation first.
        const CountTexts fields = texts({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
        // 1 + 2 + … + 12 = 12 × 13 / 2 = 78.
        QCOMPARE(totalOf(fields), 78);
        const QuizGenerator::Counts byKind = countsByKind(fields);
        // Field i is level i/4+1 and operation i%4. The kinds list levels 1 to 3 of addition, then
        // of subtraction, and so on, so field 4 (level 2 addition, "5") lands second.
        QCOMPARE(byKind, (QuizGenerator::Counts{1, 5, 9, 2, 6, 10, 3, 7, 11, 4, 8, 12}));
    }

    void loading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("loaded");   // empty: nothing loaded
        // Empty content writes nothing, so the "no file" row finds quiz.ini absent.
        QTest::newRow("no file") << QByteArray() << QStringList();
        QTest::newRow("no second level")
            << QByteArray("[Level1]\r\nAddition=5\r\n")
            << QStringList{"5", "", "", "", "", "", "", "", "", "", "", ""};
        // Level 1 addition must be present and non-empty for anything to load; other missing keys
        // load as empty texts, as in "no second level".
        QTest::newRow("empty first count") << QByteArray("[Level1]\r\nAddition=\r\nSubtraction=3\r\n") << QStringList();
        QTest::newRow("missing first count") << QByteArray("[Level1]\r\nSubtraction=3\r\n") << QStringList();
        // Loading only trims the values: section and key names match in any case, and the range
        // repair is left to repairedCount, so "150" and "-3" come through as written.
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
        // An empty expected list stands for no result at all.
        QCOMPARE(counts.has_value(), !loaded.isEmpty());
        if (counts)
            QCOMPARE(list(*counts), loaded);
    }

    // How reading went, for the dialog to tell a file too large to read.
    void loadingSaysHowReadingWent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FileStatus>("status");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("quiz.ini") << "counts" << FileStatus::Read << true;
        QTest::newRow("no quiz.ini") << "nothing" << FileStatus::Missing << false;
        QTest::newRow("1 MiB of counts and comments") << "1 MiB" << FileStatus::Read << true;
        QTest::newRow("a byte over 1 MiB") << "over 1 MiB" << FileStatus::TooLarge << false;
        QTest::newRow("a FIFO") << "FIFO" << FileStatus::NotAFile << false;
    }

    void loadingSaysHowReadingWent()
    {
        QFETCH(QString, kind);
        QFETCH(FileStatus, status);
        QFETCH(bool, loaded);
        QByteArray content = "[Level1]\r\nAddition=3\r\n";
        if (kind == "1 MiB" || kind == "over 1 MiB") {
            const QByteArray comment = "; a comment line that is no count\r\n";
            // Comment lines are added while they still fit in IniFileMaxSize. Then ';' bytes fill
            // the remainder exactly, plus one byte for the "over" row, so the file is
            // IniFileMaxSize bytes or one more.
            while (content.size() + comment.size() <= IniFileMaxSize)
                content += comment;
            content += QByteArray(IniFileMaxSize - content.size() + (kind == "over 1 MiB" ? 1 : 0), ';');
        }
        if (kind == "FIFO")
            QCOMPARE(mkfifo(QFile::encodeName(iniPath()).constData(), 0600), 0);
        else if (kind != "nothing")
            writeIni(content);

        // Starts as Read, so a loadCounts that left it untouched would fail the Missing, TooLarge
        // and NotAFile rows.
        FileStatus found = FileStatus::Read;
        std::optional<CountTexts> counts;
        {
            // The load runs inside the Watchdog's scope, with a ten-second bound named for the
            // row.
            Watchdog bound(std::chrono::seconds(10), "loading the counts from a " + kind.toStdString());
            counts = loadCounts(IniFile(iniPath()), &found);
        }
        QCOMPARE(found, status);
        QCOMPARE(counts.has_value(), loaded);
        if (counts)
            QCOMPARE((*counts)[0], QStringLiteral("3"));
    }

    void savingFromNothing()
    {
        IniFile ini(iniPath());
        QVERIFY(saveCounts(ini, countsAtCreation()).ok);
        // Byte-for-byte equality fixes the key order, the section order and the CRLF endings.
        QCOMPARE(readIni(), DefaultFile);
    }

    // The twelve counts go to disk in one write: the file is replaced once per
    // save, never key by key, so that no failure or other copy of the program
    // can leave it half old and half new. The kernel's notes (inotify) count
    // the times quiz.ini is made, replaced or written into.
    void savingIsOneWrite_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::newRow("from nothing") << QByteArray();
        QTest::newRow("over the counts") << DefaultFile;
        QTest::newRow("over other keys") << QByteArray("; mine\r\n[Other]\r\nKey=Value\r\n");
    }

    void savingIsOneWrite()
    {
        QFETCH(QByteArray, old);
        if (!old.isEmpty())
            writeIni(old);
        // Nonblocking, so the read loop below ends with -1 once the queued events are drained,
        // instead of waiting for more.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        const auto closeWatch = qScopeGuard([watch] { close(watch); });
        // The folder is watched rather than the file, so both a creation and a rename onto
        // quiz.ini are seen; events for other names are skipped below.
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(),
                                  IN_CREATE | IN_MOVED_TO | IN_MODIFY) >= 0);

        IniFile ini(iniPath());
        QVERIFY(saveCounts(ini, texts({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"})).ok);

        int replaced = 0;
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(watch, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && QByteArray(event->name) == "quiz.ini")
                    ++replaced;
                // Events vary in length: each header is followed by len bytes of padded name, so
                // the cursor moves on by sizeof(inotify_event) + len.
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        // Exactly one create, move-in or modify event may name quiz.ini, whatever the old content
        // was.
        QCOMPARE(replaced, 1);
        QCOMPARE(list(*loadCounts(ini)), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    }

    // Two copies of the program closing their dialogs at the same moment, again
    // and again: whoever saves last wins, and quiz.ini never holds a mix of the
    // two, not even for a moment.
    void twoCopiesSavingAtOnceNeverMix()
    {
        const CountTexts first = texts({"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
        const CountTexts second = texts({"2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2"});
        writeIni(DefaultFile);
        std::atomic<bool> saving{true};
        std::atomic<int> failures{0};
        std::atomic<int> mixed{0};
        // Each saver keeps one IniFile for its forty rounds, so repeated saves through the same
        // object are exercised too.
        const auto save = [&](const CountTexts &texts) {
            IniFile ini(iniPath());
            for (int round = 0; round < 40; ++round) {
                if (!saveCounts(ini, texts).ok)
                    ++failures;
            }
        };
        std::thread reader([&] {
            // These are the only whole states: the defaults written before the threads start, and
            // each saver's full set. Any other twelve texts, or a failed load, counts as a mix.
            const QStringList whole[] = {list(countsAtCreation()), list(first), list(second)};
            while (saving) {
                const std::optional<CountTexts> seen = loadCounts(IniFile(iniPath()));
                if (!seen || std::find(std::begin(whole), std::end(whole), list(*seen)) == std::end(whole))
                    ++mixed;
            }
        });
        std::thread one(save, first);
        std::thread two(save, second);
        one.join();
        two.join();
        // Cleared only after both savers have joined, so the reader keeps checking through the
        // whole race.
        saving = false;
        reader.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(mixed.load(), 0);
        const QStringList last = list(*loadCounts(IniFile(iniPath())));
        // Whichever saver finished last, the file holds one set entirely; on failure the message
        // shows the texts found.
        QVERIFY2(last == list(first) || last == list(second), qPrintable(last.join(u',')));
    }

    void savingKeepsTheRest()
    {
        // Level 1 has only Addition here, so the other eleven keys must be added without moving
        // the comment, the blank line or [Other].
        writeIni("; counts for the quiz\r\n[Level1]\r\nAddition=2\r\n\r\n[Other]\r\nKey=Value\r\n");
        IniFile ini(iniPath());
        QVERIFY(saveCounts(ini, texts({"3", "0", "0", "0", "10", "10", "10", "10", "0", "0", "0", "50"})).ok);
        const QByteArray saved = readIni();
        QVERIFY(saved.startsWith("; counts for the quiz\r\n[Level1]\r\nAddition=3\r\nSubtraction=0\r\n"));
        QVERIFY(saved.contains("[Other]\r\nKey=Value\r\n"));
        // The file ends with Level 3's last two keys, so the added Level 2 and Level 3 sections
        // come after [Other].
        QVERIFY(saved.endsWith("Multiplication=0\r\nDivision=50\r\n"));
        QCOMPARE(list(*loadCounts(ini)),
                 (QStringList{"3", "0", "0", "0", "10", "10", "10", "10", "0", "0", "0", "50"}));
    }

    void failedSaveSaysWhere()
    {
        // A directory named quiz.ini can be neither read as a file nor replaced by one, so the
        // save must fail.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("quiz.ini")));   // a folder in its place
        IniFile ini(iniPath());
        const SaveResult saved = saveCounts(ini, countsAtCreation());
        // Removed before the checks, so a failing check does not leave behind a directory that
        // cleanup's QFile::remove cannot delete.
        QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("quiz.ini")));
        QVERIFY(!saved.ok);
        QCOMPARE(saved.error, QStringLiteral("Unable to write to ") + iniPath());
    }

    // A file too large to read is not written over either: its lines would be lost.
    void fileTooLargeIsLeftAsItIs()
    {
        // DefaultFile plus IniFileMaxSize bytes of ';' exceeds the read limit by the length of
        // DefaultFile.
        const QByteArray huge = DefaultFile + QByteArray(IniFileMaxSize, ';');
        writeIni(huge);
        IniFile ini(iniPath());
        const SaveResult saved = saveCounts(ini, countsAtCreation());
        QVERIFY(!saved.ok);
        QCOMPARE(saved.error, QStringLiteral("Unable to write to ") + iniPath());
        // The bytes are unchanged, so the failed save wrote nothing.
        QCOMPARE(readIni(), huge);
    }
};

QTEST_APPLESS_MAIN(TestQuizCounts)
#include "tst_quizcounts.moc"
