// SPDX-License-Identifier: GPL-3.0-or-later
// The progress store on temporary files: the schema of a new file and of an
// empty one, rows as teachers' scripts read them, a damaged file moved aside
// and never deleted, a file of a newer version left alone, a full disk, two
// writers at once (two connections, and a second process holding the lock),
// the figures of My Progress, forgetting, and the CSV.
#include "progress/progresscsv.h"
#include "progress/progressstore.h"
#include "support/fakeclock.h"
#include "support/filesizelimit.h"
#include "progressfixture.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

namespace {

// 2024-05-06 07:08:09.123 UTC.
const QDateTime Stamp(QDate(2024, 5, 6), QTime(7, 8, 9, 123), Qt::UTC);

QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList tableColumns(const RawConnection &raw)
{
    QStringList columns;
    for (const QString &row : raw.rows(QStringLiteral("PRAGMA table_info(answers)"))) {
        const QStringList fields = row.split(QLatin1Char('|'));
        columns << fields.value(1) + QLatin1Char(' ') + fields.value(2);
    }
    return columns;
}

} // namespace

Q_DECLARE_METATYPE(Grade)

class TestProgressStore : public QObject
{
    Q_OBJECT
    FakeClock clock;
    std::unique_ptr<QTemporaryDir> folder;

    QString fileName() const { return folder->filePath(QStringLiteral("progress.sqlite")); }

    // Each kind's count, then each of the 30 days to `today` as "done/right".
    static QString figuresOf(ProgressStore &store, QDate today)
    {
        QList<KindProgress> kinds;
        QList<DayProgress> days;
        if (!store.kinds(kinds) || !store.days(today, 30, days))
            return QStringLiteral("unreadable: ") + store.errorString();
        QStringList words;
        for (const KindProgress &kind : kinds)
            words << QString::number(kind.done);
        QString figures = words.join(QLatin1Char(' ')) + QLatin1Char(';');
        for (const DayProgress &day : days)
            figures += QStringLiteral(" %1/%2").arg(day.done).arg(day.rightFirstTime);
        return figures;
    }

    // The same, read from the file by a store of its own that has counted nothing.
    QString figuresInFile(QDate today)
    {
        ProgressStore reader(folder->path(), clock);
        const QString figures = figuresOf(reader, today);
        return reader.isCounted() ? QStringLiteral("counted") : figures;
    }

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        clock.setDateTime(Stamp);
    }

    void theUsersDataFolder()
    {
        QCOMPARE(ProgressStore::defaultFolder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        ProgressStore store(QString(), clock);
        QCOMPARE(store.fileName(), QDir(ProgressStore::defaultFolder()).filePath(QStringLiteral("progress.sqlite")));
    }

    // Nothing is touched until the file is first needed.
    void openedWhenFirstNeeded()
    {
        ProgressStore store(folder->path(), clock);
        QVERIFY(!QFile::exists(fileName()));
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        QVERIFY(store.open());
        QVERIFY(QFile::exists(fileName()));
    }

    void newFileHasTheSchema_data()
    {
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<bool>("emptyFileFirst");
        QTest::newRow("no file yet") << QString() << false;
        QTest::newRow("an empty file") << QString() << true;
        QTest::newRow("no folder yet") << QStringLiteral("share/Numora") << false;
    }

    // A new file, and an empty one (which is an empty database), get the table,
    // its indexes, WAL and the schema version.
    void newFileHasTheSchema()
    {
        QFETCH(QString, subfolder);
        QFETCH(bool, emptyFileFirst);
        const QString where = subfolder.isEmpty() ? folder->path() : folder->filePath(subfolder);
        const QString file = QDir(where).filePath(QStringLiteral("progress.sqlite"));
        if (emptyFileFirst)
            QVERIFY(write(file, QByteArray()));
        {
            ProgressStore store(where, clock);
            QSignalSpy trouble(&store, &ProgressStore::troubleFound);
            QVERIFY2(store.open(), qPrintable(store.errorString()));
            QCOMPARE(trouble.count(), 0);
        }
        RawConnection raw(file);
        QCOMPARE(tableColumns(raw), (QStringList{"answered_at TEXT", "operation TEXT", "level INTEGER",
                                                 "question TEXT", "solved INTEGER", "first_try_right INTEGER",
                                                 "tries INTEGER", "seconds REAL"}));
        QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")), QStringLiteral("1"));
        QCOMPARE(raw.value(QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
        QCOMPARE(raw.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name")),
                 (QStringList{"answers_by_kind", "answers_by_time"}));
        QCOMPARE(raw.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")),
                 QStringList{"answers"});
    }

    // A file of the current version is opened as it is: its rows stay.
    void currentVersionKeptAsItIs()
    {
        {
            ProgressStore store(folder->path(), clock);
            QVERIFY(store.save(recordOf(1, Stamp, true)) >= 0);
        }
        ProgressStore again(folder->path(), clock);
        QList<KindProgress> kinds;
        QVERIFY(again.kinds(kinds));
        QCOMPARE(kinds[0].done, 1);
    }

    // Written as teachers' scripts read it; a second answer rewrites the same row.
    void rowsAsStored()
    {
        ProgressStore store(folder->path(), clock);
        AnswerRecord record = recordOf(12, Stamp, false, QStringLiteral("48 : 12 = ?"));
        record.solved = false;
        record.tries = 1;
        record.seconds = 2.25;
        const qint64 id = store.save(record);
        QVERIFY(id >= 0);
        RawConnection raw(fileName());
        const QString columns = QStringLiteral("SELECT answered_at, operation, level, question, solved,"
                                               " first_try_right, tries, seconds FROM answers");
        // A row is readable by another connection as soon as save() returns.
        QCOMPARE(raw.rows(columns), QStringList{"2024-05-06T07:08:09.123Z|:|3|48 : 12 = ?|0|0|1|2.25"});

        record.answeredAt += 1500;
        record.solved = true;
        record.tries = 2;
        record.seconds = 3.75;
        QCOMPARE(store.save(record, id), id);
        QCOMPARE(raw.rows(columns), QStringList{"2024-05-06T07:08:10.623Z|:|3|48 : 12 = ?|1|0|2|3.75"});

        const QStringList operations{"+", "-", "x", ":"};
        for (int op = 0; op < 4; ++op)
            QCOMPARE(operationSymbol(ProblemKind(Operation(op + 1), 2)), operations[op]);
    }

    void damagedFileMovedAside_data()
    {
        QTest::addColumn<QByteArray>("content");   // empty: a database that opens but fails the integrity check
        QTest::addColumn<bool>("withLog");
        QTest::newRow("not a database") << QByteArray("These are not the answers you are looking for.\n") << false;
        QTest::newRow("a few bytes") << QByteArray("SQLite") << false;
        QTest::newRow("failing the integrity check") << QByteArray() << false;
        QTest::newRow("not a database, with its log") << QByteArray(5000, '\x01') << true;
    }

    // Renamed beside itself with the time, byte for byte as it was, with its log;
    // a new file is started, and the user told once.
    void damagedFileMovedAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, withLog);
        if (content.isEmpty())
            QVERIFY(writeCorruptProgressFile(folder->path(), clock));
        else
            QVERIFY(write(fileName(), content));
        const QByteArray damaged = contentOf(fileName());
        const QByteArray log(3000, '\x02');
        if (withLog)
            QVERIFY(write(fileName() + QStringLiteral("-wal"), log));

        ProgressStore store(folder->path(), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        QSignalSpy checked(&store, &ProgressStore::checked);
        QVERIFY2(store.open(), qPrintable(store.errorString()));
        // A file that opens is checked on the check's thread.
        QVERIFY(checked.wait());
        const QString stamp = Stamp.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        const QString aside = fileName() + QStringLiteral(".damaged-") + stamp;
        QCOMPARE(trouble.count(), 1);
        QCOMPARE(trouble[0][0].value<ProgressStore::Trouble>(), ProgressStore::Trouble::MovedAside);
        QCOMPARE(trouble[0][1].toString(), aside);
        QCOMPARE(contentOf(aside), damaged);
        if (withLog)
            QCOMPARE(contentOf(aside + QStringLiteral("-wal")), log);

        // The new file works.
        QVERIFY(store.save(recordOf(4, Stamp, true)) >= 0);
        RawConnection raw(fileName());
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers")), QStringLiteral("1"));
        QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QCOMPARE(trouble.count(), 1);
    }

    // SQLite finds the file damaged while writing an answer, before the check
    // does: the file goes aside at once, and the answer goes into the new one.
    void damageFoundByAWrite()
    {
        QVERIFY(writeCorruptProgressFile(folder->path(), clock, DamagedPage::Last));
        ProgressStore store(folder->path(), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        QSignalSpy restarted(&store, &ProgressStore::restarted);
        const qint64 id = store.save(recordOf(12, Stamp.addDays(1), true));
        QVERIFY(id >= 0);
        QCOMPARE(restarted.count(), 1);
        QCOMPARE(trouble.count(), 1);
        QCOMPARE(trouble[0][0].value<ProgressStore::Trouble>(), ProgressStore::Trouble::MovedAside);
        RawConnection raw(fileName());
        QCOMPARE(raw.value(QStringLiteral("SELECT operation || level FROM answers")), QStringLiteral(":3"));
        QVERIFY(waitForCount(store));
        QCOMPARE(restarted.count(), 1);
        QCOMPARE(trouble.count(), 1);
    }

    // A second damaged file within the same second keeps the first one's name free.
    void secondDamagedFileGetsItsOwnName()
    {
        const QString stamp = Stamp.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        const QString first = fileName() + QStringLiteral(".damaged-") + stamp;
        QVERIFY(write(first, "the first"));
        QVERIFY(write(fileName(), "the second"));
        ProgressStore store(folder->path(), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        QVERIFY(store.open());
        QCOMPARE(contentOf(first), QByteArray("the first"));
        QCOMPARE(trouble[0][1].toString(), first + QStringLiteral("-2"));
        QCOMPARE(contentOf(first + QStringLiteral("-2")), QByteArray("the second"));
    }

    // A file that a later version made is neither changed nor moved aside.
    void newerVersionLeftAlone()
    {
        {
            RawConnection raw(fileName());
            raw.rows(QStringLiteral("CREATE TABLE answers (answered_at TEXT, more TEXT)"));
            raw.rows(QStringLiteral("PRAGMA user_version = 7"));
        }
        const QByteArray before = contentOf(fileName());
        ProgressStore store(folder->path(), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        QVERIFY(!store.open());
        QVERIFY2(store.errorString().contains(QLatin1String("newer version")), qPrintable(store.errorString()));
        QCOMPARE(store.save(recordOf(1, Stamp, true)), qint64(-1));
        QCOMPARE(trouble.count(), 1);
        QCOMPARE(trouble[0][0].value<ProgressStore::Trouble>(), ProgressStore::Trouble::CannotWrite);
        QCOMPARE(contentOf(fileName()), before);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"progress.sqlite"});
    }

    // A folder that cannot be made (a file stands in its way): nothing works,
    // the user is told once, however many answers follow.
    void folderCannotBeMade()
    {
        QVERIFY(write(folder->filePath(QStringLiteral("Numora")), "a file"));
        ProgressStore store(folder->filePath(QStringLiteral("Numora")), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(store.save(recordOf(1, Stamp, true)), qint64(-1));
        QList<KindProgress> kinds;
        QVERIFY(!store.kinds(kinds));
        QCOMPARE(kinds.size(), KindCount);
        QCOMPARE(trouble.count(), 1);
        QCOMPARE(trouble[0][0].value<ProgressStore::Trouble>(), ProgressStore::Trouble::CannotWrite);
        QVERIFY(!trouble[0][1].toString().isEmpty());
        QCOMPARE(contentOf(folder->filePath(QStringLiteral("Numora"))), QByteArray("a file"));
    }

    // A FIFO in the file's place would block the program: it is left alone.
    void notARegularFile()
    {
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("progress.sqlite")));
        ProgressStore store(folder->path(), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        QVERIFY(!store.open());
        QCOMPARE(trouble.count(), 1);
        QVERIFY(QFileInfo(fileName()).isDir());
    }

    // A full disk: the answers that do not fit are refused, the user is told
    // once, the rows before stay whole, and once there is room again the next
    // answer is written.
    void fullDisk()
    {
        ProgressStore store(folder->path(), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        QVERIFY(store.save(recordOf(1, Stamp, true)) >= 0);
        qint64 largest = 0;
        for (const QFileInfo &file : QDir(folder->path()).entryInfoList(QDir::Files))
            largest = std::max(largest, file.size());
        int refused = 0;
        {
            FileSizeLimit full(largest + 100);
            QVERIFY(full.isSet());
            for (int i = 0; i < 50; ++i)
                refused += store.save(recordOf(2, Stamp.addSecs(i), false)) < 0;
        }
        QVERIFY2(refused > 0, "the disk never filled up");
        QCOMPARE(trouble.count(), 1);
        QCOMPARE(trouble[0][0].value<ProgressStore::Trouble>(), ProgressStore::Trouble::CannotWrite);
        QVERIFY(store.save(recordOf(3, Stamp, true)) >= 0);
        QCOMPARE(trouble.count(), 1);

        RawConnection raw(fileName());
        QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers WHERE level = 1")), QStringLiteral("1"));
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers WHERE level = 3")), QStringLiteral("1"));
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers WHERE level = 2")).toInt(), 50 - refused);
    }

    // Two copies of the program: each writes its rows and reads the other's.
    void twoConnections()
    {
        ProgressStore first(folder->path(), clock);
        ProgressStore second(folder->path(), clock);
        QList<qint64> firstIds, secondIds;
        for (int i = 0; i < 40; ++i) {
            firstIds << first.save(recordOf(1, Stamp.addSecs(2 * i), false));
            secondIds << second.save(recordOf(2, Stamp.addSecs(2 * i + 1), true));
            // Another answer to the other's problem, as a second answer does.
            AnswerRecord later = recordOf(1, Stamp.addSecs(2 * i + 1), false);
            later.tries = 3;
            QCOMPARE(first.save(later, firstIds.last()), firstIds.last());
        }
        QVERIFY(!firstIds.contains(-1) && !secondIds.contains(-1));
        QList<KindProgress> seenByFirst, seenBySecond;
        QVERIFY(first.kinds(seenByFirst));
        QVERIFY(second.kinds(seenBySecond));
        for (const QList<KindProgress> &seen : {seenByFirst, seenBySecond}) {
            QCOMPARE(seen[0].done, 40);
            QCOMPARE(seen[1].done, 40);
        }
        RawConnection raw(fileName());
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers WHERE tries = 3")), QStringLiteral("40"));
    }

    // Another process holds the write lock for a while (the sqlite3 tool here,
    // another copy of the program in life): an answer waits for it, then is written.
    void secondProcessHoldsTheLock()
    {
        const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (sqlite3.isEmpty())
            QSKIP("the sqlite3 tool is missing (Debian: sqlite3; scripts/install-deps.sh --tests)");
        ProgressStore store(folder->path(), clock);
        QVERIFY(store.open());
        const QString holding = folder->filePath(QStringLiteral("holding"));
        QProcess other;
        other.start(sqlite3, {fileName()});
        QVERIFY(other.waitForStarted());
        other.write(QStringLiteral("BEGIN IMMEDIATE;\n"
                                   "INSERT INTO answers VALUES ('2024-05-06T07:00:00.000Z', 'x', 1, '2 x 3 = ?', 1, 1, 1, 1.0);\n"
                                   ".shell touch '%1'\n"
                                   ".shell sleep 1.5\n"
                                   "COMMIT;\n")
                        .arg(holding)
                        .toUtf8());
        other.closeWriteChannel();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(holding), 10000);

        QCOMPARE(store.save(recordOf(7, Stamp, true)) > 0, true);
        QVERIFY(other.waitForFinished(10000));
        QCOMPARE(other.exitCode(), 0);
        RawConnection raw(fileName());
        QCOMPARE(raw.rows(QStringLiteral("SELECT question FROM answers ORDER BY rowid")),
                 (QStringList{"2 x 3 = ?", "1 + 1 = ?"}));
    }

    // Another program reads the file between two answers (a teacher's script,
    // the sqlite3 tool, another copy of the program): each answer stays
    // written, also for a file that was there before.
    void anotherProgramReading_data()
    {
        QTest::addColumn<bool>("fileBefore");
        QTest::newRow("a new file") << false;
        QTest::newRow("a file from before") << true;
    }

    void anotherProgramReading()
    {
        QFETCH(bool, fileBefore);
        const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (sqlite3.isEmpty())
            QSKIP("the sqlite3 tool is missing (Debian: sqlite3; scripts/install-deps.sh --tests)");
        auto read = [&](const QString &sql) {
            QProcess tool;
            tool.start(sqlite3, {fileName(), sql});
            return tool.waitForFinished(10000) ? QString::fromUtf8(tool.readAllStandardOutput()).trimmed() : QString();
        };
        if (fileBefore) {
            ProgressStore earlier(folder->path(), clock);
            QVERIFY(earlier.save(recordOf(1, Stamp, true)) >= 0);
        }
        ProgressStore store(folder->path(), clock);
        AnswerRecord record = recordOf(8, Stamp, false, QStringLiteral("53 x 3 = ?"));
        record.solved = false;
        record.tries = 1;
        const qint64 id = store.save(record);
        QVERIFY(id >= 0);
        QCOMPARE(read(QStringLiteral("SELECT tries FROM answers WHERE level = 2")), QStringLiteral("1"));
        record.tries = 2;
        QCOMPARE(store.save(record, id), id);
        QCOMPARE(read(QStringLiteral("SELECT tries FROM answers WHERE level = 2")), QStringLiteral("2"));
        QVERIFY(store.save(recordOf(9, Stamp, true)) >= 0);
        QCOMPARE(read(QStringLiteral("SELECT count(*) FROM answers")), fileBefore ? QStringLiteral("3") : QStringLiteral("2"));
    }

    // My Progress's figures are read from the file until they are counted in
    // memory, on the check's thread; counted before the answers, each answer
    // brings them up to date; counted after, they are counted anew.
    static void addCountingColumn()
    {
        QTest::addColumn<QString>("counting");
    }

    static void countBefore(ProgressStore &store, const QString &counting)
    {
        if (counting == QLatin1String("before the answers"))
            QVERIFY(store.open() && waitForCount(store));
    }

    static void countAfter(ProgressStore &store, const QString &counting)
    {
        if (counting == QLatin1String("after the answers"))
            QVERIFY(waitForCount(store));
        QCOMPARE(store.isCounted(), counting != QLatin1String("not yet"));
    }

    void kindFigures_data()
    {
        addCountingColumn();
        for (const char *counting : {"not yet", "before the answers", "after the answers"})
            QTest::newRow(counting) << QString::fromLatin1(counting);
    }

    // Each kind's count, and right first time over the latest 20 rows written
    // of it.
    void kindFigures()
    {
        QFETCH(QString, counting);
        ProgressStore store(folder->path(), clock);
        countBefore(store, counting);
        // Subtraction level 2: 25 answers; the first 5 right at the first try,
        // then 15 right and 5 wrong.
        for (int i = 0; i < 25; ++i)
            QVERIFY(store.save(recordOf(5, Stamp.addSecs(60 * i), i < 20)) >= 0);
        // Division level 3: 3 answers, 2 right.
        for (int i = 0; i < 3; ++i)
            QVERIFY(store.save(recordOf(12, Stamp.addSecs(i), i != 1)) >= 0);
        countAfter(store, counting);

        QList<KindProgress> kinds;
        QVERIFY(store.kinds(kinds));
        QCOMPARE(kinds.size(), KindCount);
        for (int code = 1; code <= KindCount; ++code) {
            const KindProgress &figures = kinds[code - 1];
            QCOMPARE(figures.kind.code(), code);
            const int done = code == 5 ? 25 : code == 12 ? 3 : 0;
            QCOMPARE(figures.done, done);
            QCOMPARE(figures.recent, std::min(done, KindProgress::RecentCount));
        }
        QCOMPARE(kinds[4].recentRightFirstTime, 15);
        QCOMPARE(kinds[4].percent(), 75);
        QCOMPARE(kinds[11].recentRightFirstTime, 2);
        QCOMPARE(kinds[11].percent(), 67);
    }

    void grades_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("recent");
        QTest::addColumn<int>("right");
        QTest::addColumn<Grade>("grade");
        QTest::newRow("none") << 0 << 0 << 0 << Grade::NotStarted;
        QTest::newRow("one wrong") << 1 << 1 << 0 << Grade::KeepPractising;
        QTest::newRow("9 of 9: too few to be mastered") << 9 << 9 << 9 << Grade::Good;
        QTest::newRow("10 of 10") << 10 << 10 << 10 << Grade::Mastered;
        QTest::newRow("18 of 20 is 90%") << 200 << 20 << 18 << Grade::Mastered;
        QTest::newRow("17 of 20") << 20 << 20 << 17 << Grade::Good;
        QTest::newRow("14 of 20 is 70%") << 30 << 20 << 14 << Grade::Good;
        QTest::newRow("13 of 20") << 20 << 20 << 13 << Grade::KeepPractising;
        QTest::newRow("2 of 3") << 3 << 3 << 2 << Grade::KeepPractising;
    }

    void grades()
    {
        QFETCH(int, done);
        QFETCH(int, recent);
        QFETCH(int, right);
        QFETCH(Grade, grade);
        KindProgress figures{ProblemKind::fromCode(1), done, recent, right};
        QCOMPARE(figures.grade(), grade);
    }

    void dayFigures_data()
    {
        addCountingColumn();
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("offsetMinutes");   // in May 2024
        QTest::newRow("not yet, UTC") << "not yet" << QByteArray("UTC") << 0;
        QTest::newRow("before the answers, UTC") << "before the answers" << QByteArray("UTC") << 0;
        QTest::newRow("after the answers, Berlin") << "after the answers" << QByteArray("Europe/Berlin") << 120;
        // Midnights on the quarter and the half hour.
        QTest::newRow("before the answers, Kathmandu")
            << "before the answers" << QByteArray("Asia/Kathmandu") << 5 * 60 + 45;
        QTest::newRow("after the answers, St John's")
            << "after the answers" << QByteArray("America/St_Johns") << -(2 * 60 + 30);
        QTest::newRow("not yet, St John's") << "not yet" << QByteArray("America/St_Johns") << -(2 * 60 + 30);
    }

    // The user's local days, from midnight to midnight: the last 30 end today.
    void dayFigures()
    {
        QFETCH(QString, counting);
        QFETCH(QByteArray, zone);
        QFETCH(int, offsetMinutes);
        const QByteArray zoneBefore = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
        const auto restoreZone = qScopeGuard([&] {
            if (zoneBefore.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", zoneBefore);
            tzset();
        });
        const QDate today(2024, 5, 6);
        QCOMPARE(today.startOfDay().offsetFromUtc(), offsetMinutes * 60);
        auto local = [](QDate day, QTime time) { return QDateTime(day, time, Qt::LocalTime).toUTC(); };
        ProgressStore store(folder->path(), clock);
        countBefore(store, counting);
        const QList<AnswerRecord> records{
            recordOf(1, local(today, QTime(0, 0)), true),                       // today's first moment
            recordOf(2, local(today, QTime(18, 30)), false),
            recordOf(3, local(today.addDays(-1), QTime(23, 59, 59, 999)), true),   // yesterday's last
            recordOf(4, local(today.addDays(-29), QTime(12, 0)), true),          // the first day shown
            recordOf(5, local(today.addDays(-30), QTime(23, 59, 59, 999)), true),  // before it
            recordOf(6, local(today.addDays(1), QTime(0, 0)), true),             // tomorrow
        };
        for (const AnswerRecord &record : records)
            QVERIFY(store.save(record) >= 0);
        // A row rewritten moves to the day of its last answer: from the day
        // before the first one shown to the first one shown.
        AnswerRecord moved = recordOf(7, local(today.addDays(-30), QTime(23, 50)), false);
        const qint64 id = store.save(moved);
        moved.answeredAt = local(today.addDays(-29), QTime(0, 10)).toMSecsSinceEpoch();
        QCOMPARE(store.save(moved, id), id);
        countAfter(store, counting);
        QList<DayProgress> days;
        QVERIFY(store.days(today, 30, days));
        QCOMPARE(days.size(), 30);
        QCOMPARE(days.first().day, today.addDays(-29));
        QCOMPARE(days.last().day, today);
        for (const DayProgress &day : days) {
            const int done = day.day == today || day.day == today.addDays(-29) ? 2
                             : day.day == today.addDays(-1)                    ? 1
                                                                               : 0;
            QCOMPARE(day.done, done);
            QCOMPARE(day.rightFirstTime, day.day == today || day.day == today.addDays(-29) ? 1 : done);
        }
    }

    // The figures counted in memory follow every write: this copy's, another
    // copy's (read from the file until counted anew), and forgetting.
    void countedFiguresFollowEveryWrite()
    {
        const QDate today = Stamp.toLocalTime().date();
        ProgressStore store(folder->path(), clock);
        QVERIFY(store.save(recordOf(1, Stamp.addDays(-3), true)) >= 0);
        QVERIFY(waitForCount(store));
        const qint64 id = store.save(recordOf(2, Stamp.addDays(-2), false));
        QCOMPARE(store.save(recordOf(2, Stamp.addDays(-1), false), id), id);
        QVERIFY(store.isCounted());
        QCOMPARE(figuresOf(store, today), figuresInFile(today));

        {
            ProgressStore other(folder->path(), clock);
            QVERIFY(other.save(recordOf(3, Stamp, true)) >= 0);
            QVERIFY(other.save(recordOf(2, Stamp.addDays(-5), true)) >= 0);
        }
        const QString afterOther = figuresInFile(today);
        QCOMPARE(figuresOf(store, today), afterOther);
        QVERIFY(!store.isCounted());
        QVERIFY(waitForCount(store));
        QCOMPARE(figuresOf(store, today), afterOther);

        QVERIFY(store.forgetAll());
        QVERIFY(store.isCounted());
        QCOMPARE(figuresOf(store, today), figuresInFile(today));
        QVERIFY(figuresInFile(today).startsWith(QLatin1String("0 0 0 0 0 0 0 0 0 0 0 0;")));
    }

    // Every row goes, and nothing of them stays in the file or its log.
    void forgetAll()
    {
        const QString marker = QStringLiteral("97 x 89 = ?");
        ProgressStore store(folder->path(), clock);
        QSignalSpy forgotten(&store, &ProgressStore::forgotten);
        for (int i = 0; i < 200; ++i)
            QVERIFY(store.save(recordOf(9, Stamp.addSecs(i), i % 2, marker)) >= 0);
        QVERIFY(store.forgetAll());
        QCOMPARE(forgotten.count(), 1);
        QList<KindProgress> kinds;
        QVERIFY(store.kinds(kinds));
        for (const KindProgress &figures : kinds)
            QCOMPARE(figures.done, 0);
        for (const QString &file : QDir(folder->path()).entryList(QDir::Files))
            QVERIFY2(!contentOf(folder->filePath(file)).contains(marker.toUtf8()), qPrintable(file));
        // And the file goes on taking answers.
        QVERIFY(store.save(recordOf(9, Stamp, true)) >= 0);
    }

    void csvField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "7 + 5 = ?" << "7 + 5 = ?";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("a comma") << "a,b" << "\"a,b\"";
        QTest::newRow("double quotes") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
        QTest::newRow("a line break") << "one\ntwo" << "\"one\ntwo\"";
        QTest::newRow("a carriage return") << "one\rtwo" << "\"one\rtwo\"";
    }

    void csvField()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(::csvField(text), field);
    }

    // The header and every row, oldest first, in UTF-8 with CR LF.
    void csvOfTheStore()
    {
        ProgressStore store(folder->path(), clock);
        AnswerRecord first = recordOf(3, Stamp, true, QStringLiteral("53 + 34 = ?"));
        first.seconds = 12.0;
        AnswerRecord second = recordOf(10, Stamp.addMSecs(1), false, QStringLiteral("4 : 1 = \"?\", ß"));
        second.solved = false;
        second.tries = 1;
        second.seconds = 0.25;
        QVERIFY(store.save(first) >= 0);
        QVERIFY(store.save(second) >= 0);
        QByteArray csv;
        QVERIFY(progressCsv(store, csv));
        QCOMPARE(csv, QByteArray("answered_at,operation,level,question,solved,first_try_right,tries,seconds\r\n"
                                 "2024-05-06T07:08:09.123Z,+,3,53 + 34 = ?,1,1,1,12.000\r\n"
                                 "2024-05-06T07:08:09.124Z,:,1,\"4 : 1 = \"\"?\"\", \xc3\x9f\",0,0,1,0.250\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestProgressStore)
#include "tst_progressstore.moc"
