// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressStore: the child's answers, kept in an SQLite database, one file per
// user (progress.sqlite in the user's data folder), through Qt SQL.
//
// One table, answers, one row per practice problem; teachers and scripts read
// its columns, so they never change their names or meaning:
//   answered_at      text, ISO 8601 UTC ("2024-05-06T07:08:09.123Z"): the last answer
//   operation        text: "+", "-", "x" or ":"
//   level            integer 1 to 3
//   question         text, as shown: "7 + 5 = ?"
//   solved           0 or 1
//   first_try_right  0 or 1
//   tries            integer: answers given
//   seconds          real: from the problem shown to the right answer, or to leaving it
//
// The file is opened when it is first needed, never at start. It is kept in
// WAL mode, so that every commit is whole after a crash and a second copy of
// the program reads while this one writes; a busy timeout lets two writers take
// turns. Its schema version is PRAGMA user_version, and an older file is
// brought up to date step by step. A damaged file (not a database, or failing
// the integrity check) is renamed beside itself and never deleted, and a new
// one is started.
//
// The integrity check reads the whole file, so it runs on a thread of its own
// once the file is open, with a connection of its own; first it counts what My
// Progress shows (each kind's problems, and the answers of each local day of
// the last weeks), which the store then keeps up to date as it writes. My
// Progress thus reads a few figures from memory however long the file grows,
// and reads the file itself only until the count is in, or after another copy
// of the program has written to it. No widgets here.
#pragma once

#include "practice/problems.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <thread>

class Clock;
class QSqlQuery;

// One row of the table.
struct AnswerRecord {
    qint64 answeredAt = 0;        // the last answer, in milliseconds since 1970-01-01 UTC
    ProblemKind kind;
    QString question;             // "7 + 5 = ?"
    bool solved = false;
    bool firstTryRight = false;
    int tries = 0;
    double seconds = 0;

    friend bool operator==(const AnswerRecord &, const AnswerRecord &) = default;
};

// answered_at as stored: ISO 8601 UTC with milliseconds, which sorts as text.
QString storedTime(qint64 millisecondsSinceEpoch);
// The operation column of a kind: "+", "-", "x" or ":".
QString operationSymbol(ProblemKind kind);

// How a kind stands: the grade a child reads beside the kind.
enum class Grade { NotStarted, KeepPractising, Good, Mastered };

// A kind's figures: how many problems of it were done, and of the latest
// (up to RecentCount, in the order they were written) how many were right at
// the first try.
struct KindProgress {
    static constexpr int RecentCount = 20;

    ProblemKind kind;
    int done = 0;
    int recent = 0;
    int recentRightFirstTime = 0;

    // Right first time over the recent ones, 0 to 100, rounded; 0 when none.
    int percent() const;
    // None done: not started. Mastered takes at least ten recent ones with 90 % or
    // more right first time; Good, 70 % or more; else keep practising.
    Grade grade() const;
};

// One day's figures, in the user's local time.
struct DayProgress {
    QDate day;
    int done = 0;
    int rightFirstTime = 0;
};

class ProgressStore : public QObject
{
    Q_OBJECT
public:
    static constexpr int SchemaVersion = 1;

    // What went wrong, for the child to be told.
    enum class Trouble {
        CannotWrite,    // the folder or the file cannot be written, or the disk is full
        MovedAside,     // the file was damaged; it was renamed and a new one started
    };
    Q_ENUM(Trouble)

    // The store of the file progress.sqlite in `folder` (the user's data folder
    // when empty); `clock` stamps the name of a damaged file moved aside.
    ProgressStore(const QString &folder, Clock &clock, QObject *parent = nullptr);
    ~ProgressStore() override;

    // progress.sqlite in the user's data folder (QStandardPaths::AppDataLocation).
    static QString defaultFolder();
    QString fileName() const { return m_fileName; }

    // Opens the file, once: makes the folder, moves a damaged file aside, sets
    // WAL and the busy timeout, brings the schema up to date. False when the
    // file cannot be used; errorString() says why. Every call below opens first.
    bool open();
    bool isOpen() const { return m_state == State::Open; }
    // True when My Progress's figures are counted in memory (once the check
    // after opening is in), rather than read from the file.
    bool isCounted() const { return m_tally != nullptr; }
    QString errorString() const { return m_error; }

    // Writes a new row and returns its id, or rewrites the row `id` (another
    // answer to the same problem, or leaving it: all but its kind and question)
    // and returns `id`. Each call is
    // one transaction, committed before it returns. -1 when it failed.
    qint64 save(const AnswerRecord &record, qint64 id = -1);

    // The twelve kinds in code order.
    bool kinds(QList<KindProgress> &out);
    // The `count` days that end with `lastDay`, oldest first.
    bool days(QDate lastDay, int count, QList<DayProgress> &out);
    // Every row, oldest first, handed to `take`.
    bool forEachRecord(const std::function<void(const AnswerRecord &)> &take);

    // Deletes every row, and wipes them from the file's free pages and its log.
    bool forgetAll();

signals:
    // Told once per trouble and run. For CannotWrite, `detail` is the system's
    // own words; for MovedAside, the name the damaged file has now.
    void troubleFound(ProgressStore::Trouble trouble, const QString &detail);
    // Every row was deleted.
    void forgotten();
    // The check found the file damaged after it was opened: it was moved aside
    // and a new one started. The rows written before are in the damaged file,
    // and the ids handed out for them stand no longer.
    void restarted();
    // The figures are counted in memory, or the check that runs after the file
    // is opened is over (the file was whole, or was moved aside).
    void checked();

private:
    enum class State { Closed, Open, Failed };
    struct Tally;
    struct Check;

    bool openFile();
    bool hasForeignHeader(QString &why);
    bool moveAside();
    bool migrate();
    bool exec(QSqlQuery &query, const QString &sql);
    bool fail(const QString &error);
    void tell(Trouble trouble, const QString &detail);
    void closeDatabase();

    // The check on its thread, and what it found.
    void startCheck(bool integrity);
    void takeCount(Check &check);
    void takeCheck(std::shared_ptr<Check> check);
    void stopCheck();
    void restartAfterDamage();
    // The figures in memory, when they are those of the file as it stands.
    const Tally *currentTally();
    qint64 dataVersion();
    void tallySaved(const AnswerRecord &record, qint64 id, bool inserted);

    QString m_fileName;
    Clock &m_clock;
    QString m_connection;
    QSqlDatabase m_db;
    std::unique_ptr<QSqlQuery> m_insert;
    std::unique_ptr<QSqlQuery> m_update;
    State m_state = State::Closed;
    QString m_error;
    bool m_lastErrorDamaged = false;
    bool m_toldCannotWrite = false;

    std::thread m_checker;
    std::shared_ptr<Check> m_running;
    bool m_checkAgain = false;
    int m_epoch = 0;       // grows when the file is started anew: a check of the old one is void
    qint64 m_writes = 0;   // grows with every write: a count taken meanwhile is void
    std::unique_ptr<Tally> m_tally;
    // The rows written in this run: their time and first try, so that rewriting
    // one moves it in the figures.
    QHash<qint64, QPair<qint64, bool>> m_written;
};
