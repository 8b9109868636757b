// SPDX-License-Identifier: GPL-3.0-or-later
// The progress store on temporary files: the schema of a new file and of an
// empty one, a file of the version before brought up to date, rows as
// teachers' scripts read them, a row's identity never taken for another's, a
// damaged file moved aside as it is and never deleted, a file of a newer or an
// unknown version left alone, a full disk (also at the first answer), what the
// user is told, two writers at once (two connections, and a second process
// holding the lock), My Progress's figures as SQLite keeps them whoever
// writes, forgetting, and the CSV.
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

const QStringList AnswersColumns{"answered_at TEXT", "operation TEXT", "level INTEGER", "question TEXT",
                                 "solved INTEGER",   "first_try_right INTEGER", "tries INTEGER", "seconds REAL",
                                 "child INTEGER"};

} // namespace

Q_DECLARE_METATYPE(Grade)

class TestProgressStore : public QObject
{
    Q_OBJECT
    FakeClock clock;
    std::unique_ptr<QTemporaryDir> folder;

    QString fileName() const { return folder->filePath(QStringLiteral("progress.sqlite")); }

    // Each kind's count and right first time of its latest, then each of the
    // 30 days to `today` as "done/right".
    static QString figuresOf(ProgressStore &store, QDate today)
    {
        QList<KindProgress> kinds;
        QList<DayProgress> days;
        if (!store.kinds(0, kinds) || !store.days(0, today, 30, days))
            return QStringLiteral("unreadable: ") + store.errorString();
        QStringList words;
        for (const KindProgress &kind : kinds)
            words << QStringLiteral("%1:%2/%3").arg(kind.done).arg(kind.recentRightFirstTime).arg(kind.recent);
        QString figures = words.join(QLatin1Char(' ')) + QLatin1Char(';');
        for (const DayProgress &day : days)
            figures += QStringLiteral(" %1/%2").arg(day.done).arg(day.rightFirstTime);
        return figures;
    }

    // The same figures worked out from the rows themselves by a connection of
    // the test's own, against which the summary that SQLite keeps is checked.
    QString figuresOfRows(QDate today) const
    {
        RawConnection raw(fileName());
        QStringList words;
        for (const ProblemKind kind : ProblemKind::all()) {
            const QString where = QStringLiteral(" FROM answers WHERE operation = '%1' AND level = %2")
                                      .arg(operationSymbol(kind))
                                      .arg(kind.level());
            const QStringList latest = raw.rows(QStringLiteral("SELECT first_try_right") + where
                                                + QStringLiteral(" ORDER BY rowid DESC LIMIT 20"));
            words << QStringLiteral("%1:%2/%3")
                         .arg(raw.value(QStringLiteral("SELECT count(*)") + where))
                         .arg(latest.count(QStringLiteral("1")))
                         .arg(latest.size());
        }
        QString figures = words.join(QLatin1Char(' ')) + QLatin1Char(';');
        QMap<QDate, QPair<int, int>> byDay;
        for (const QString &row : raw.rows(QStringLiteral("SELECT answered_at, first_try_right FROM answers"))) {
            const QDateTime at = QDateTime::fromString(row.section(QLatin1Char('|'), 0, 0), Qt::ISODateWithMs);
            if (!at.isValid())
                continue;
            QPair<int, int> &day = byDay[at.toLocalTime().date()];
            ++day.first;
            day.second += row.section(QLatin1Char('|'), 1) != QLatin1String("0");
        }
        for (int i = 29; i >= 0; --i) {
            const QPair<int, int> day = byDay.value(today.addDays(-i));
            figures += QStringLiteral(" %1/%2").arg(day.first).arg(day.second);
        }
        return figures;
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
    // its index, the summary tables with their triggers, WAL and the schema
    // version.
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
        QCOMPARE(tableColumns(raw), AnswersColumns);
        QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")), QStringLiteral("4"));
        QCOMPARE(raw.value(QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
        QCOMPARE(raw.rows(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type <> 'table'"
                                         " AND name NOT LIKE 'sqlite_%' ORDER BY name")),
                 (QStringList{"trigger|answers_added", "index|answers_by_child", "index|answers_by_question",
                              "trigger|answers_rekinded", "trigger|answers_removed", "trigger|answers_retimed",
                              "trigger|children_removed"}));
        QCOMPARE(raw.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")),
                 (QStringList{"answers", "children", "fluency_times", "kind_totals", "quarter_totals"}));
        QCOMPARE(raw.rows(QStringLiteral("PRAGMA table_info(children)")),
                 (QStringList{"0|id|INTEGER|0||1", "1|name|TEXT|1||0", "2|created_at|TEXT|1||0"}));
        QCOMPARE(raw.rows(QStringLiteral("PRAGMA foreign_key_list(answers)")).value(0).section(QLatin1Char('|'), 2, 4),
                 QStringLiteral("children|child|id"));
    }

    // A file that the version before made is brought up to date: every row
    // stays as it was, with its rowid, the table keeps its columns, and the
    // summary is made from the rows, also from rows another program wrote
    // with values the program never writes.
    void versionOneBroughtUpToDate()
    {
        const QDate today = Stamp.toLocalTime().date();
        QStringList rows;
        for (int i = 0; i < 300; ++i)
            rows << QStringLiteral("'%1', '%2', %3, '%4 + 1 = ?', 1, %5, 1, 2.5")
                        .arg(storedTime(Stamp.addSecs(-3600 * 7 * i).toMSecsSinceEpoch()))
                        .arg(QStringList{"+", "-", "x", ":"}[i % 4])
                        .arg(i / 4 % 3 + 1)
                        .arg(i)
                        .arg(i % 3 ? 1 : 0);
        rows << QStringLiteral("'not a date', '+', 7, 'odd', 1, 1, 1, 'slow'");
        QVERIFY(writeVersionOneFile(fileName(), rows));
        const QString dump = QStringLiteral("SELECT rowid, answered_at, operation, level, question, solved,"
                                            " first_try_right, tries, seconds FROM answers ORDER BY rowid");
        const QStringList before = RawConnection(fileName()).rows(dump);
        QCOMPARE(before.size(), 301);

        ProgressStore store(folder->path(), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        QCOMPARE(figuresOf(store, today), figuresOfRows(today));
        QCOMPARE(trouble.count(), 0);
        RawConnection raw(fileName());
        QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")), QStringLiteral("4"));
        QCOMPARE(tableColumns(raw), AnswersColumns);
        QCOMPARE(raw.rows(dump), before);
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers WHERE child IS NULL")), QStringLiteral("301"));
        // The summary follows the rows from now on.
        QVERIFY(store.add(recordOf(4, Stamp, true)) > 301);
        QCOMPARE(figuresOf(store, today), figuresOfRows(today));
        // The facts among the rows kept before: "0 + 1" .. "299 + 1", of which
        // "1 + 1" .. "9 + 1" are facts of addition, with the one just written.
        FactHistories histories;
        QVERIFY(store.factHistories(0, histories));
        QCOMPARE(histories.of(Fact(Operation::Addition, 1, 1)).size(), 2);
        QCOMPARE(histories.counts(Operation::Addition, FluencyTime()).notSeen, Fact::PerOperation - 9);
    }

    // Each fact's latest three answers, latest first by the time they were
    // given (not the order they were written in), whichever kind drew the
    // question; "13 - 5" and "8 - 5" are two facts; a question that is no
    // fact, or a completed one written by another program, counts for none.
    void factHistoriesFromTheAnswers()
    {
        const Fact sevenEights(Operation::Multiplication, 7, 8);
        const Fact thirteenLessFive(Operation::Subtraction, 8, 5);
        const Fact eightLessFive(Operation::Subtraction, 3, 5);
        const Fact fiftySixByEight(Operation::Division, 7, 8);
        struct Row {
            int code;
            const char *question;
            int minutesAgo;
            bool right;
            double seconds;
        };
        const Row rows[] = {
            {7, "7 x 8 = ?", 50, false, 9.0},    // the oldest of five
            {7, "7 x 8 = ?", 10, true, 1.5},     // the latest, written before three older ones
            {7, "7 x 8 = ?", 40, true, 4.0},     // dropped: the fourth latest
            {7, "7 x 8 = ?", 20, false, 6.0},
            {8, "7 x 8 = ?", 30, true, 2.5},     // the question drawn at another level
            {5, "13 - 5 = ?", 5, true, 3.0},
            {4, "8 - 5 = ?", 6, false, 7.0},
            {11, "56 : 8 = ?", 7, true, 2.0},
            {9, "12 x 3 = ?", 1, true, 1.0},     // no fact
            {7, "7 x 8 = 56", 1, false, 1.0},    // completed: not as the program keeps a question
        };
        ProgressStore store(folder->path(), clock);
        for (const Row &row : rows) {
            AnswerRecord record = recordOf(row.code, Stamp.addSecs(-60 * row.minutesAgo), row.right,
                                           QString::fromLatin1(row.question));
            record.seconds = row.seconds;
            QVERIFY(store.add(record) > 0);
        }
        FactHistories histories;
        histories.addLatest(Fact(Operation::Addition, 1, 1), FactAnswer{true, 1, 1});   // replaced, not added to
        QVERIFY2(store.factHistories(0, histories), qPrintable(store.errorString()));
        auto seconds = [&](Fact fact) {
            QList<double> list;
            for (int i = 0; i < histories.of(fact).size(); ++i)
                list << histories.of(fact).at(i).seconds;
            return list;
        };
        QCOMPARE(seconds(sevenEights), (QList<double>{1.5, 6.0, 2.5}));
        QCOMPARE(histories.of(sevenEights).latest(),
                 (FactAnswer{true, 1.5, Stamp.addSecs(-600).toMSecsSinceEpoch()}));
        QCOMPARE(seconds(thirteenLessFive), QList<double>{3.0});
        QCOMPARE(seconds(eightLessFive), QList<double>{7.0});
        QCOMPARE(histories.of(eightLessFive).latest().firstTryRight, false);
        QCOMPARE(seconds(fiftySixByEight), QList<double>{2.0});
        QVERIFY(histories.of(Fact(Operation::Addition, 1, 1)).isEmpty());
        QCOMPARE(histories.state(sevenEights, FluencyTime()), FactState::Fluent);
        const FactCounts subtraction = histories.counts(Operation::Subtraction, FluencyTime());
        QCOMPARE(subtraction.learning, 2);
        QCOMPARE(subtraction.notSeen, 79);
        int seen = 0;
        for (Operation operation : {Operation::Addition, Operation::Multiplication, Operation::Division})
            seen += Fact::PerOperation - histories.counts(operation, FluencyTime()).notSeen;
        QCOMPARE(seen, 2);
    }

    // The fluency time is 3 seconds until another is chosen, kept in the file,
    // and only 3, 6 or 10.
    void fluencyTimeKept()
    {
        {
            ProgressStore store(folder->path(), clock);
            QCOMPARE(store.fluencyTime(0), FluencyTime());
            QSignalSpy changed(&store, &ProgressStore::fluencyTimeChanged);
            QVERIFY(store.setFluencyTime(0, FluencyTime::ofSeconds(6)));
            QCOMPARE(changed.count(), 1);
            QCOMPARE(changed[0][1].toInt(), 6);
            QCOMPARE(store.fluencyTime(0).seconds(), 6);
        }
        ProgressStore again(folder->path(), clock);
        QCOMPARE(again.fluencyTime(0).seconds(), 6);
        RawConnection(fileName()).rows(QStringLiteral("UPDATE fluency_times SET seconds = 7"));
        QCOMPARE(again.fluencyTime(0).seconds(), 3);
        QVERIFY(again.setFluencyTime(0, FluencyTime::ofSeconds(10)));
        QCOMPARE(RawConnection(fileName()).rows(QStringLiteral("SELECT child, seconds FROM fluency_times")),
                 QStringList{"0|10"});
    }

    // A file of the current version is opened as it is: its rows stay.
    void currentVersionKeptAsItIs()
    {
        {
            ProgressStore store(folder->path(), clock);
            QVERIFY(store.add(recordOf(1, Stamp, true)) >= 0);
        }
        ProgressStore again(folder->path(), clock);
        QList<KindProgress> kinds;
        QVERIFY(again.kinds(0, kinds));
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
        WrittenRow row;
        QVERIFY(store.save(record, row));
        QVERIFY(row.id >= 0);
        const qint64 id = row.id;
        RawConnection raw(fileName());
        const QString columns = QStringLiteral("SELECT answered_at, operation, level, question, solved,"
                                               " first_try_right, tries, seconds FROM answers");
        // A row is readable by another connection as soon as save() returns.
        QCOMPARE(raw.rows(columns), QStringList{"2024-05-06T07:08:09.123Z|:|3|48 : 12 = ?|0|0|1|2.25"});

        record.answeredAt += 1500;
        record.solved = true;
        record.tries = 2;
        record.seconds = 3.75;
        QVERIFY(store.save(record, row));
        QCOMPARE(row.id, id);
        QCOMPARE(raw.rows(columns), QStringList{"2024-05-06T07:08:10.623Z|:|3|48 : 12 = ?|1|0|2|3.75"});

        const QStringList operations{"+", "-", "x", ":"};
        for (int op = 0; op < 4; ++op)
            QCOMPARE(operationSymbol(ProblemKind(Operation(op + 1), 2)), operations[op]);
    }

    void rowIdentityNeverReused_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("forgotten in another copy, which answered twice") << "forget";
        QTest::newRow("the last row deleted by a script, and a row added") << "delete";
    }

    // Two copies of the program: a wrong answer left on show in the first;
    // meanwhile its row goes and new rows take its rowid. The first copy's
    // next answer goes into a row of its own, and leaves theirs as they were.
    void rowIdentityNeverReused()
    {
        QFETCH(QString, meanwhile);
        ProgressStore first(folder->path(), clock);
        ProgressStore second(folder->path(), clock);
        QVERIFY(second.add(recordOf(1, Stamp, true)) >= 0);
        AnswerRecord shown = recordOf(2, Stamp.addSecs(1), false, QStringLiteral("9 + 3 = ?"));
        shown.solved = false;
        shown.tries = 1;
        WrittenRow row;
        QVERIFY(first.save(shown, row));
        QCOMPARE(row.id, 2);
        if (meanwhile == QLatin1String("forget")) {
            QVERIFY(second.forgetAll());
            QCOMPARE(second.add(recordOf(4, Stamp.addSecs(2), true, QStringLiteral("5 - 1 = ?"))), 1);
            QCOMPARE(second.add(recordOf(5, Stamp.addSecs(3), true, QStringLiteral("15 - 2 = ?"))), 2);
        } else {
            RawConnection script(fileName());
            QCOMPARE(script.rows(QStringLiteral("DELETE FROM answers WHERE rowid = 2")), QStringList());
            QCOMPARE(second.add(recordOf(5, Stamp.addSecs(3), true, QStringLiteral("15 - 2 = ?"))), 2);
        }
        const QString theirs = RawConnection(fileName()).value(QStringLiteral("SELECT * FROM answers WHERE rowid = 2"));

        shown.answeredAt += 4000;
        shown.solved = true;
        shown.tries = 2;
        QVERIFY(first.save(shown, row));
        QVERIFY(row.id > 2);
        RawConnection raw(fileName());
        QCOMPARE(raw.value(QStringLiteral("SELECT * FROM answers WHERE rowid = 2")), theirs);
        QCOMPARE(raw.value(QStringLiteral("SELECT question, solved, tries FROM answers WHERE rowid = %1").arg(row.id)),
                 QStringLiteral("9 + 3 = ?|1|2"));
        // And a further answer rewrites the row just written.
        shown.answeredAt += 1000;
        const qint64 written = row.id;
        QVERIFY(first.save(shown, row));
        QCOMPARE(row.id, written);
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers WHERE question = '9 + 3 = ?'")),
                 QStringLiteral("1"));
    }

    void damagedFileMovedAside_data()
    {
        QTest::addColumn<QString>("damage");   // what is wrong with the file
        QTest::addColumn<QString>("log");      // what lies beside it: nothing, foreign bytes, or a log of rows
        QTest::addColumn<QString>("metBy");    // what finds the damage: "open", "export" or "answer"
        QTest::newRow("not a database") << "text" << "none" << "open";
        QTest::newRow("a few bytes") << "SQLite" << "none" << "open";
        QTest::newRow("not a database, with foreign bytes as its log") << "bytes" << "bytes" << "open";
        QTest::newRow("a damaged page of the version before, met as it is brought up to date")
            << "version one" << "none" << "open";
        QTest::newRow("a damaged page, met by Export CSV") << "middle page" << "none" << "export";
        QTest::newRow("a damaged page, met by Export CSV, with a log of rows") << "middle page" << "rows" << "export";
        QTest::newRow("a damaged last page, met by an answer") << "last page" << "none" << "answer";
    }

    // Renamed beside itself with the time, byte for byte as it was, with its
    // log as it was (never played into the file first); a new file is
    // started, and the user told once.
    void damagedFileMovedAside()
    {
        QFETCH(QString, damage);
        QFETCH(QString, log);
        QFETCH(QString, metBy);
        if (damage == QLatin1String("text"))
            QVERIFY(write(fileName(), "These are not the answers you are looking for.\n"));
        else if (damage == QLatin1String("SQLite"))
            QVERIFY(write(fileName(), "SQLite"));
        else if (damage == QLatin1String("bytes"))
            QVERIFY(write(fileName(), QByteArray(5000, '\x01')));
        else if (damage == QLatin1String("last page"))
            QVERIFY(writeCorruptProgressFile(folder->path(), clock, DamagedPage::Last));
        else if (damage == QLatin1String("middle page"))
            QVERIFY(writeCorruptProgressFile(folder->path(), clock));
        if (damage == QLatin1String("version one")) {
            QStringList rows;
            for (int i = 0; i < 2000; ++i)
                rows << QStringLiteral("'2024-05-06T07:08:09.123Z', '+', 1, 'question %1', 1, 1, 1, 1.5").arg(i);
            QVERIFY(writeVersionOneFile(fileName(), rows));
            QVERIFY(damageRowPage(fileName(), DamagedPage::Middle));
        }
        QByteArray logBytes;
        if (log == QLatin1String("bytes")) {
            logBytes = QByteArray(3000, '\x02');
            QVERIFY(write(fileName() + QStringLiteral("-wal"), logBytes));
        } else if (log == QLatin1String("rows")) {
            // Rows committed to the log and not yet copied into the file, as
            // another copy of the program leaves them when it is killed: the
            // file and its log are copied while a connection holds them open.
            const QString writing = folder->filePath(QStringLiteral("writing.sqlite"));
            QVERIFY(QFile::rename(fileName(), writing));
            RawConnection raw(writing);
            raw.rows(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
            for (int i = 0; i < 20; ++i)
                raw.rows(QStringLiteral("INSERT INTO answers (answered_at, operation, level, question, solved, first_try_right, tries, seconds) VALUES ('2024-05-06T08:00:00.000Z', 'x', 2,"
                                        " 'in the log %1', 1, 1, 1, 2.0)")
                             .arg(i));
            logBytes = contentOf(writing + QStringLiteral("-wal"));
            QVERIFY(logBytes.size() > 4096);
            QVERIFY(QFile::copy(writing, fileName()));
            QVERIFY(write(fileName() + QStringLiteral("-wal"), logBytes));
        }
        const QByteArray damaged = contentOf(fileName());

        ProgressStore store(folder->path(), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        QSignalSpy restarted(&store, &ProgressStore::restarted);
        if (metBy == QLatin1String("open")) {
            QVERIFY2(store.open(), qPrintable(store.errorString()));
        } else if (metBy == QLatin1String("export")) {
            QList<KindProgress> kinds;
            QVERIFY(store.kinds(0, kinds));   // the figures do not read the damaged page
            QCOMPARE(trouble.count(), 0);
            QByteArray csv;
            QVERIFY(!progressCsv(store, -1, csv));
            QCOMPARE(store.errorString(), QStringLiteral("The file is damaged."));
        } else {
            QVERIFY(store.add(recordOf(12, Stamp.addDays(1), true)) >= 0);
        }
        QCOMPARE(restarted.count(), metBy == QLatin1String("open") ? 0 : 1);
        const QString stamp = Stamp.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        const QString aside = fileName() + QStringLiteral(".damaged-") + stamp;
        QCOMPARE(trouble.count(), 1);
        QCOMPARE(trouble[0][0].value<ProgressStore::Trouble>(), ProgressStore::Trouble::MovedAside);
        QCOMPARE(trouble[0][1].toString(), aside);
        QVERIFY(contentOf(aside) == damaged);
        if (!logBytes.isEmpty())
            QVERIFY(contentOf(aside + QStringLiteral("-wal")) == logBytes);

        // The new file works; an answer that met the damage is in it.
        QVERIFY(store.add(recordOf(4, Stamp, true)) >= 0);
        RawConnection raw(fileName());
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers")),
                 metBy == QLatin1String("answer") ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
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

    void versionLeftAlone_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("why");
        QTest::newRow("a newer version") << 7 << "The file was made by a newer version of Numora.";
        QTest::newRow("a negative version") << -3 << "The file has a version that Numora does not know.";
    }

    // A file that a later version made, or of a version no version makes, is
    // neither changed nor moved aside, and the user is told why.
    void versionLeftAlone()
    {
        QFETCH(int, version);
        QFETCH(QString, why);
        {
            RawConnection raw(fileName());
            raw.rows(QStringLiteral("CREATE TABLE answers (answered_at TEXT, more TEXT)"));
            raw.rows(QStringLiteral("PRAGMA user_version = %1").arg(version));
        }
        const QByteArray before = contentOf(fileName());
        ProgressStore store(folder->path(), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        QVERIFY(!store.open());
        QCOMPARE(store.errorString(), why);
        QCOMPARE(store.add(recordOf(1, Stamp, true)), qint64(-1));
        QCOMPARE(trouble.count(), 1);
        QCOMPARE(trouble[0][0].value<ProgressStore::Trouble>(), ProgressStore::Trouble::CannotWrite);
        QCOMPARE(trouble[0][1].toString(), why);
        QCOMPARE(contentOf(fileName()), before);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"progress.sqlite"});
    }

    void troubleInWords_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("why");
        QTest::newRow("a file where the folder belongs") << "file for folder" << "The folder cannot be made.";
        QTest::newRow("a folder where the file belongs") << "folder for file" << "It is not a regular file.";
        QTest::newRow("a full disk") << "full disk" << "";
        QTest::newRow("another writer holding the file") << "busy" << "Another copy of Numora kept the file busy.";
    }

    // The user is told what happened in words, each a whole sentence that ends
    // in one full stop; SQLite's own words stay in the log.
    void troubleInWords()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, why);
        QString where = folder->path();
        std::unique_ptr<RawConnection> holder;
        if (setUp == QLatin1String("file for folder")) {
            where = folder->filePath(QStringLiteral("Numora"));
            QVERIFY(write(where, "a file"));
        } else if (setUp == QLatin1String("folder for file")) {
            QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("progress.sqlite")));
        } else if (setUp == QLatin1String("busy")) {
            {
                ProgressStore earlier(where, clock);
                QVERIFY(earlier.open());
            }
            holder = std::make_unique<RawConnection>(fileName());
            QCOMPARE(holder->rows(QStringLiteral("BEGIN EXCLUSIVE")), QStringList());
        }
        ProgressStore store(where, clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        if (setUp == QLatin1String("full disk")) {
            FileSizeLimit full(0);
            QVERIFY(full.isSet());
            QCOMPARE(store.add(recordOf(1, Stamp, true)), qint64(-1));
        } else {
            QCOMPARE(store.add(recordOf(1, Stamp, true)), qint64(-1));
        }
        QCOMPARE(trouble.count(), 1);
        const QString told = trouble[0][1].toString();
        if (!why.isEmpty())
            QCOMPARE(told, why);
        QCOMPARE(told, store.errorString());
        QVERIFY2(told.endsWith(QLatin1Char('.')) && !told.endsWith(QLatin1String("..")), qPrintable(told));
        for (const char *raw : {"Unable", "database", "disk I/O", "SQL", "fetch"})
            QVERIFY2(!told.contains(QLatin1String(raw)), qPrintable(told));
    }

    // A folder that cannot be made (a file stands in its way): nothing works,
    // the user is told once, however many answers follow.
    void folderCannotBeMade()
    {
        QVERIFY(write(folder->filePath(QStringLiteral("Numora")), "a file"));
        ProgressStore store(folder->filePath(QStringLiteral("Numora")), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(store.add(recordOf(1, Stamp, true)), qint64(-1));
        QList<KindProgress> kinds;
        QVERIFY(!store.kinds(0, kinds));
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
        QCOMPARE(store.add(recordOf(1, Stamp, true)), qint64(-1));
        QCOMPARE(trouble.count(), 1);
        QVERIFY(QFileInfo(fileName()).isDir());
    }

    // A full disk: the answers that do not fit are refused, the user is told
    // once, the rows before stay whole, and once there is room again the next
    // answer is written, and the trouble is over.
    void fullDisk()
    {
        ProgressStore store(folder->path(), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        QSignalSpy over(&store, &ProgressStore::troubleOver);
        QVERIFY(store.add(recordOf(1, Stamp, true)) >= 0);
        qint64 largest = 0;
        for (const QFileInfo &file : QDir(folder->path()).entryInfoList(QDir::Files))
            largest = std::max(largest, file.size());
        int refused = 0;
        {
            FileSizeLimit full(largest + 100);
            QVERIFY(full.isSet());
            for (int i = 0; i < 50; ++i)
                refused += store.add(recordOf(2, Stamp.addSecs(i), false)) < 0;
        }
        QVERIFY2(refused > 0, "the disk never filled up");
        QCOMPARE(trouble.count(), 1);
        QCOMPARE(trouble[0][0].value<ProgressStore::Trouble>(), ProgressStore::Trouble::CannotWrite);
        QCOMPARE(over.count(), 0);
        QVERIFY(store.add(recordOf(3, Stamp, true)) >= 0);
        QCOMPARE(trouble.count(), 1);
        QCOMPARE(over.count(), 1);

        RawConnection raw(fileName());
        QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers WHERE level = 1")), QStringLiteral("1"));
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers WHERE level = 3")), QStringLiteral("1"));
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers WHERE level = 2")).toInt(), 50 - refused);
        QCOMPARE(raw.value(QStringLiteral("SELECT done FROM kind_totals WHERE operation = '+' AND level = 2")).toInt(),
                 50 - refused);
    }

    void fullDiskAtTheFirstAnswer_data()
    {
        QTest::addColumn<qint64>("room");   // bytes a file may hold
        QTest::newRow("no room at all") << qint64(0);
        QTest::newRow("room for a part of a page") << qint64(1000);
    }

    // The disk is full when the file is to be made: no empty file is left
    // behind, each answer tries again (the user told once), and once there is
    // room the next answer makes the file, and the trouble is over.
    void fullDiskAtTheFirstAnswer()
    {
        QFETCH(qint64, room);
        ProgressStore store(folder->path(), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        QSignalSpy over(&store, &ProgressStore::troubleOver);
        {
            FileSizeLimit full(room);
            QVERIFY(full.isSet());
            for (int i = 0; i < 3; ++i)
                QCOMPARE(store.add(recordOf(1, Stamp.addSecs(i), true)), qint64(-1));
        }
        QCOMPARE(trouble.count(), 1);
        QCOMPARE(trouble[0][0].value<ProgressStore::Trouble>(), ProgressStore::Trouble::CannotWrite);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        QVERIFY(store.add(recordOf(2, Stamp.addSecs(10), false)) >= 0);
        QCOMPARE(over.count(), 1);
        QCOMPARE(trouble.count(), 1);
        RawConnection raw(fileName());
        QCOMPARE(raw.rows(QStringLiteral("SELECT operation, level FROM answers")), QStringList{"+|2"});
        QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")), QStringLiteral("4"));
    }

    // Two copies of the program: each writes its rows and reads the other's.
    void twoConnections()
    {
        ProgressStore first(folder->path(), clock);
        ProgressStore second(folder->path(), clock);
        QList<qint64> firstIds, secondIds;
        for (int i = 0; i < 40; ++i) {
            WrittenRow row;
            QVERIFY(first.save(recordOf(1, Stamp.addSecs(2 * i), false), row));
            firstIds << row.id;
            secondIds << second.add(recordOf(2, Stamp.addSecs(2 * i + 1), true));
            // Another answer to the other's problem, as a second answer does.
            AnswerRecord later = recordOf(1, Stamp.addSecs(2 * i + 1), false);
            later.tries = 3;
            QVERIFY(first.save(later, row));
            QCOMPARE(row.id, firstIds.last());
        }
        QVERIFY(!firstIds.contains(-1) && !secondIds.contains(-1));
        QList<KindProgress> seenByFirst, seenBySecond;
        QVERIFY(first.kinds(0, seenByFirst));
        QVERIFY(second.kinds(0, seenBySecond));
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
                                   "INSERT INTO answers (answered_at, operation, level, question, solved, first_try_right, tries, seconds) VALUES ('2024-05-06T07:00:00.000Z', 'x', 1, '2 x 3 = ?', 1, 1, 1, 1.0);\n"
                                   ".shell touch '%1'\n"
                                   ".shell sleep 1.5\n"
                                   "COMMIT;\n")
                        .arg(holding)
                        .toUtf8());
        other.closeWriteChannel();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(holding), 10000);

        QCOMPARE(store.add(recordOf(7, Stamp, true)) > 0, true);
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
            QVERIFY(earlier.add(recordOf(1, Stamp, true)) >= 0);
        }
        ProgressStore store(folder->path(), clock);
        AnswerRecord record = recordOf(8, Stamp, false, QStringLiteral("53 x 3 = ?"));
        record.solved = false;
        record.tries = 1;
        WrittenRow row;
        QVERIFY(store.save(record, row));
        QCOMPARE(read(QStringLiteral("SELECT tries FROM answers WHERE level = 2")), QStringLiteral("1"));
        record.tries = 2;
        QVERIFY(store.save(record, row));
        QCOMPARE(read(QStringLiteral("SELECT tries FROM answers WHERE level = 2")), QStringLiteral("2"));
        QVERIFY(store.add(recordOf(9, Stamp, true)) >= 0);
        QCOMPARE(read(QStringLiteral("SELECT count(*) FROM answers")), fileBefore ? QStringLiteral("3") : QStringLiteral("2"));
    }

    void kindFigures_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("this copy") << "this copy";
        QTest::newRow("another copy, while this one is open") << "another copy";
        QTest::newRow("the version before, brought up to date") << "version one";
    }

    // Each kind's count, and right first time over the latest 20 rows written
    // of it, whoever wrote them.
    void kindFigures()
    {
        QFETCH(QString, writer);
        QList<AnswerRecord> records;
        // Subtraction level 2: 25 answers; the first 5 right at the first try,
        // then 15 right and 5 wrong.
        for (int i = 0; i < 25; ++i)
            records << recordOf(5, Stamp.addSecs(60 * i), i < 20);
        // Division level 3: 3 answers, 2 right.
        for (int i = 0; i < 3; ++i)
            records << recordOf(12, Stamp.addSecs(i), i != 1);
        ProgressStore store(folder->path(), clock);
        if (writer == QLatin1String("version one")) {
            QStringList rows;
            for (const AnswerRecord &r : records)
                rows << QStringLiteral("'%1', '%2', %3, '%4', 1, %5, 1, 1.5")
                            .arg(storedTime(r.answeredAt), operationSymbol(r.kind))
                            .arg(r.kind.level())
                            .arg(r.question)
                            .arg(int(r.firstTryRight));
            QVERIFY(writeVersionOneFile(fileName(), rows));
        } else {
            QVERIFY(store.open());
            ProgressStore other(folder->path(), clock);
            for (const AnswerRecord &r : records)
                QVERIFY((writer == QLatin1String("this copy") ? store : other).add(r) >= 0);
        }

        QList<KindProgress> kinds;
        QVERIFY(store.kinds(0, kinds));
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
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("offsetMinutes");   // in May 2024
        QTest::newRow("UTC") << QByteArray("UTC") << 0;
        QTest::newRow("Berlin") << QByteArray("Europe/Berlin") << 120;
        // Midnights on the quarter and the half hour.
        QTest::newRow("Kathmandu") << QByteArray("Asia/Kathmandu") << 5 * 60 + 45;
        QTest::newRow("St John's") << QByteArray("America/St_Johns") << -(2 * 60 + 30);
        QTest::newRow("Chatham Islands") << QByteArray("Pacific/Chatham") << 12 * 60 + 45;
    }

    // The user's local days, from midnight to midnight: the last 30 end today.
    void dayFigures()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, offsetMinutes);
        const TimeZone inZone(zone);
        const QDate today(2024, 5, 6);
        QCOMPARE(today.startOfDay().offsetFromUtc(), offsetMinutes * 60);
        auto local = [](QDate day, QTime time) { return QDateTime(day, time, Qt::LocalTime).toUTC(); };
        ProgressStore store(folder->path(), clock);
        const QList<AnswerRecord> records{
            recordOf(1, local(today, QTime(0, 0)), true),                       // today's first moment
            recordOf(2, local(today, QTime(18, 30)), false),
            recordOf(3, local(today.addDays(-1), QTime(23, 59, 59, 999)), true),   // yesterday's last
            recordOf(4, local(today.addDays(-29), QTime(12, 0)), true),          // the first day shown
            recordOf(5, local(today.addDays(-30), QTime(23, 59, 59, 999)), true),  // before it
            recordOf(6, local(today.addDays(1), QTime(0, 0)), true),             // tomorrow
        };
        for (const AnswerRecord &record : records)
            QVERIFY(store.add(record) >= 0);
        // A row rewritten moves to the day of its last answer: from the day
        // before the first one shown to the first one shown.
        AnswerRecord moved = recordOf(7, local(today.addDays(-30), QTime(23, 50)), false);
        WrittenRow row;
        QVERIFY(store.save(moved, row));
        moved.answeredAt = local(today.addDays(-29), QTime(0, 10)).toMSecsSinceEpoch();
        QVERIFY(store.save(moved, row));
        QList<DayProgress> days;
        QVERIFY(store.days(0, today, 30, days));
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

    // The figures SQLite keeps follow every write, this copy's, another copy's
    // and a script's (rows added, rewritten to another time, kind and first
    // try, and deleted), and forgetting: always what the rows themselves say.
    void figuresFollowEveryWrite()
    {
        const TimeZone inZone("Europe/Berlin");
        const QDate today = Stamp.toLocalTime().date();
        ProgressStore store(folder->path(), clock);
        QVERIFY(store.add(recordOf(1, Stamp.addDays(-3), true)) >= 0);
        WrittenRow row;
        QVERIFY(store.save(recordOf(2, Stamp.addDays(-2), false), row));
        QVERIFY(store.save(recordOf(2, Stamp.addDays(-1), true), row));
        QCOMPARE(figuresOf(store, today), figuresOfRows(today));
        {
            ProgressStore other(folder->path(), clock);
            QVERIFY(other.add(recordOf(3, Stamp, true)) >= 0);
            QVERIFY(other.add(recordOf(2, Stamp.addDays(-5), true)) >= 0);
        }
        QCOMPARE(figuresOf(store, today), figuresOfRows(today));
        {
            RawConnection script(fileName());
            script.rows(QStringLiteral("INSERT INTO answers (answered_at, operation, level, question, solved, first_try_right, tries, seconds) VALUES ('2024-05-04T22:30:00.000Z', ':', 3, '9 : 3 = ?',"
                                       " 1, 0, 2, 4.0)"));
            script.rows(QStringLiteral("UPDATE answers SET answered_at = '2024-05-01T23:10:00.000Z',"
                                       " operation = 'x', first_try_right = 1 WHERE rowid = 2"));
            script.rows(QStringLiteral("DELETE FROM answers WHERE rowid = 1"));
        }
        const QString afterScript = figuresOfRows(today);
        QVERIFY2(afterScript.startsWith(QLatin1String("0:0/0 1:1/1 1:1/1 0:0/0 0:0/0 0:0/0 0:0/0 1:1/1 ")),
             qPrintable(afterScript));
        QCOMPARE(figuresOf(store, today), afterScript);

        QVERIFY(store.forgetAll());
        QCOMPARE(figuresOf(store, today), figuresOfRows(today));
        QVERIFY(figuresOfRows(today).startsWith(QLatin1String("0:0/0 0:0/0 0:0/0 0:0/0 0:0/0 0:0/0")));
    }

    // Every row goes, and nothing of them stays in the file or its log, not
    // even the times of practice in the summary.
    void forgetAll()
    {
        const QString marker = QStringLiteral("97 x 89 = ?");
        ProgressStore store(folder->path(), clock);
        QSignalSpy forgotten(&store, &ProgressStore::forgotten);
        for (int i = 0; i < 200; ++i)
            QVERIFY(store.add(recordOf(9, Stamp.addSecs(60 * i), i % 2, marker)) >= 0);
        QVERIFY(store.forgetAll());
        QCOMPARE(forgotten.count(), 1);
        QList<KindProgress> kinds;
        QVERIFY(store.kinds(0, kinds));
        for (const KindProgress &figures : kinds)
            QCOMPARE(figures.done, 0);
        for (const QString &file : QDir(folder->path()).entryList(QDir::Files))
            QVERIFY2(!contentOf(folder->filePath(file)).contains(marker.toUtf8()), qPrintable(file));
        RawConnection raw(fileName());
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM quarter_totals")), QStringLiteral("0"));
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM kind_totals")), QStringLiteral("0"));
        // And the file goes on taking answers.
        QVERIFY(store.add(recordOf(9, Stamp, true)) >= 0);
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

    // The header and every row, oldest first, in UTF-8 with CR LF, each value
    // as the file holds it: rows that another program wrote with values the
    // program never writes are exported as they are.
    void csvOfTheStore()
    {
        ProgressStore store(folder->path(), clock);
        AnswerRecord first = recordOf(3, Stamp, true, QStringLiteral("53 + 34 = ?"));
        first.seconds = 12.0;
        AnswerRecord second = recordOf(10, Stamp.addMSecs(1), false, QStringLiteral("4 : 1 = \"?\", ß"));
        second.solved = false;
        second.tries = 1;
        second.seconds = 0.25;
        QVERIFY(store.add(first) >= 0);
        QVERIFY(store.add(second) >= 0);
        {
            RawConnection script(fileName());
            script.rows(QStringLiteral("INSERT INTO answers (answered_at, operation, level, question, solved, first_try_right, tries, seconds) VALUES ('not a date', '*', 7, 'odd', 2, -1, 0, 'slow')"));
            script.rows(QStringLiteral("INSERT INTO answers (answered_at, operation, level, question, solved, first_try_right, tries, seconds) VALUES ('2024-05-06', 'x', '2b', '', 1, 1, 1, 7)"));
        }
        QByteArray csv;
        QVERIFY(progressCsv(store, -1, csv));
        QCOMPARE(csv, QByteArray("answered_at,operation,level,question,solved,first_try_right,tries,seconds\r\n"
                                 "2024-05-06T07:08:09.123Z,+,3,53 + 34 = ?,1,1,1,12.000\r\n"
                                 "2024-05-06T07:08:09.124Z,:,1,\"4 : 1 = \"\"?\"\", \xc3\x9f\",0,0,1,0.250\r\n"
                                 "not a date,*,7,odd,2,-1,0,slow\r\n"
                                 "2024-05-06,x,2b,,1,1,1,7.000\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestProgressStore)
#include "tst_progressstore.moc"
