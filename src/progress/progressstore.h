// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressStore: the children's answers, kept in an SQLite database, one file
// per user (progress.sqlite in the user's data folder), through Qt SQL.
//
// The table answers holds one row per practice problem; teachers and scripts
// read its columns, so they never change their names or meaning:
//   answered_at      text, ISO 8601 UTC ("2024-05-06T07:08:09.123Z"): the last answer
//   operation        text: "+", "-", "x" or ":"
//   level            integer 1 to 3
//   question         text, as shown: "7 + 5 = ?"
//   solved           0 or 1
//   first_try_right  0 or 1
//   tries            integer: answers given
//   seconds          real: from the problem shown to the right answer, or to leaving it
//   child            the child who answered (children.id); NULL before any
//                    child was named
// The table children holds the children named on this computer: id, name
// (unique whatever the case of its letters) and created_at. Until a child is
// named, every answer is the one record of the user, as it always was; the
// first child named takes that record over.
//
// SQLite keeps My Progress's figures itself: triggers on answers keep two
// summary tables up to date at every insert, update and delete, whoever
// writes (this program, another copy of it, a teacher's script), each child's
// apart (child 0: the answers without a child):
//   kind_totals      the problems of each child, operation and level
//   quarter_totals   the problems, and those right first time, of each child
//                    and quarter hour in UTC (seconds since 1970 divided by
//                    900); every time zone is a whole number of quarter hours,
//                    so a local day is a run of whole quarters
// My Progress reads those few rows, and the latest 20 rows of each kind from
// an index, however long the file grows.
//
// The facts a child learns by heart (practice/facts.h) are read from the
// answers too: an index on the child, the question and the time gives each
// fact's latest answers at once. The table fluency_times holds each child's
// fluency time (child 0: the answers without a child), 3 seconds while a
// child has none.
//
// The file is opened when it is first needed, never at start. It is kept in
// WAL mode, so that every commit is whole after a crash and a second copy of
// the program reads while this one writes; a busy timeout lets two writers take
// turns. Its schema version is PRAGMA user_version, and an older file is
// brought up to date step by step. A file that SQLite reports damaged (not a
// database, or corrupt where a statement reads it) is renamed beside itself,
// with its log as it is, and never deleted, and a new one is started. A file
// that can be read but not written (a read-only folder) is read.
//
// A child's record moves between computers as a file of its own
// (Anna.numora-child): an SQLite file with the child's row and answers, in the
// same tables, marked as such by its application_id. Reading one back adds
// the child, or merges the answers into the child of that name, each answer
// once. No widgets here.
#pragma once

#include "practice/facts.h"
#include "practice/problems.h"
#include "progress/childname.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Clock;
class QSqlError;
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

// The row a problem was last written to: its rowid and the time it was written
// with. Both must match for the row to be rewritten, so that a row deleted
// meanwhile (forgotten in another copy of the program) is never mistaken for
// another one that took its rowid: the answer goes into a new row instead.
struct WrittenRow {
    qint64 id = -1;               // -1: not written yet
    qint64 answeredAt = 0;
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

// A child named on this computer. Id 0 stands for the answers given before
// any child was named.
struct ChildInfo {
    qint64 id = 0;
    QString name;

    friend bool operator==(const ChildInfo &, const ChildInfo &) = default;
};

// A child's line of the overview of all children.
struct ChildOverview {
    ChildInfo child;
    int thisWeek = 0;              // problems since the week began
    int lastDays = 0;              // problems in the last days (30)
    int lastDaysRightFirstTime = 0;
    int kindsMastered = 0;         // of the twelve
    QDate lastPractised;           // invalid: never

    // Right first time over the last days, 0 to 100, rounded; 0 when none.
    int percent() const;
};

// What reading a child's record back did.
struct ChildImport {
    ChildInfo child;
    bool added = false;            // the child was new here
    int answers = 0;               // answers taken
    int known = 0;                 // answers that were here already
};

class ProgressStore : public QObject
{
    Q_OBJECT
public:
    static constexpr int SchemaVersion = 4;
    // The version of a child's record file that this program writes.
    static constexpr int ChildRecordVersion = 1;
    // A child's record file's mark (PRAGMA application_id): "NUMC".
    static constexpr int ChildRecordMark = 0x4E554D43;
    // Its file name's ending.
    static QString childRecordSuffix() { return QStringLiteral("numora-child"); }

    // What went wrong, for the child to be told.
    enum class Trouble {
        CannotWrite,    // the folder or the file cannot be written, or the disk is full
        MovedAside,     // the file was damaged; it was renamed and a new one started
    };
    Q_ENUM(Trouble)

    // The store of the file progress.sqlite in `folder` (the user's data folder
    // when empty); `clock` stamps the name of a damaged file moved aside and
    // the time a child was named.
    ProgressStore(const QString &folder, Clock &clock, QObject *parent = nullptr);
    ~ProgressStore() override;

    // progress.sqlite in the user's data folder (QStandardPaths::AppDataLocation).
    static QString defaultFolder();
    QString fileName() const { return m_fileName; }

    // Opens the file to read it at least: makes the folder, moves a damaged
    // file aside, sets WAL and the busy timeout, brings the schema up to date;
    // where the file can be read but not written, opens it read-only. False
    // when it cannot be read; errorString() says why. A failed open is tried
    // again at the next call. Every call below opens first.
    bool open();
    bool isOpen() const { return m_db.isOpen(); }
    // False while the file is open read-only.
    bool isWritable() const { return m_db.isOpen() && !m_readOnly; }
    // Why the file cannot be used, in the user's language: one or two whole
    // sentences. SQLite's own words go to the log.
    QString errorString() const { return m_error; }

    // The child practising: the one whose answers are written, and shown.
    // Before any child is named, none (id 0, no name); while the file is not
    // open yet, the name asked for (chooseChild) with id -1.
    qint64 child() const { return m_child; }
    QString childName() const { return m_childName; }
    // The child of this name practises from the file's opening on (at once,
    // if it is open): made then when `make` and there is none of that name,
    // else the first child by name practises, if there is any.
    void chooseChild(const QString &name, bool make);
    // This child practises from now on.
    bool setChild(qint64 id);

    // The children, sorted by name as the user's language sorts.
    bool children(QList<ChildInfo> &out);
    // Names a new child and returns its id; -1 when the name is not taken
    // (nameProblem() says why, or errorString()). The first child named takes
    // over the answers given before.
    qint64 addChild(const QString &typedName);
    bool renameChild(qint64 id, const QString &typedName);
    // Deletes the child and its answers.
    bool removeChild(qint64 id);
    // What was wrong with the last name given, if that was the trouble.
    NameProblem nameProblem() const { return m_nameProblem; }
    // The answers kept of a child (0: the answers without a child).
    int answerCount(qint64 child);

    // Writes `record` as a new row of the child practising and returns its
    // id; -1 when it failed.
    qint64 add(const AnswerRecord &record);
    // Rewrites the row that `row` names (another answer to the same problem, or
    // leaving it: all but its kind and question), or writes a new row when
    // `row` names none or the row is gone; `row` then names the row as written.
    // Each call is one transaction, committed before it returns.
    bool save(const AnswerRecord &record, WrittenRow &row);

    // A child's figures (0: the answers without a child). The twelve kinds in
    // code order.
    bool kinds(qint64 child, QList<KindProgress> &out);
    // The `count` days that end with `lastDay`, oldest first.
    bool days(qint64 child, QDate lastDay, int count, QList<DayProgress> &out);
    // Every child's line: the week from `weekStart`, the `count` days that end
    // with `today`.
    bool overview(QDate today, int count, QDate weekStart, QList<ChildOverview> &out);
    // Every row, oldest first, handed to `take`.
    bool forEachRecord(const std::function<void(const AnswerRecord &)> &take);
    // The rows of a child (-1: every row), oldest first, each column's value as
    // the file holds it, as text: a level of 7 or an answered_at of "not a
    // date" as it stands; a number of seconds with three decimals after a
    // point. Once a child is named, the child's name comes first (empty for
    // the answers without a child).
    bool forEachStoredRow(qint64 child, const std::function<void(const QStringList &)> &take);
    // Whether any child is named: the CSV then has the child's name.
    bool hasChildren();

    // The latest answers of each fact of the four operations, of a child (0:
    // the answers without a child), as FactHistories keeps them; answers kept
    // with the question as shown ("7 x 8 = ?"), whichever kind drew it.
    bool factHistories(qint64 child, FactHistories &out);
    // A child's fluency time (0: the answers without a child): 3 seconds
    // until another is chosen, and when the file cannot be read.
    FluencyTime fluencyTime(qint64 child);
    bool setFluencyTime(qint64 child, FluencyTime time);

    // Deletes every row of a child (-1: every row of every child), and wipes
    // them from the file's free pages and its log.
    bool forget(qint64 child);
    bool forgetAll() { return forget(-1); }

    // A child's record: the bytes of a file of its own (an SQLite database
    // with the child's row and answers), to be saved whole.
    bool childRecord(qint64 id, QByteArray &record);
    // A child's record read back from its bytes: a new name is added (the
    // first child named takes over the answers given before, as ever), the
    // answers of a name kept here are merged, each answer (its time and
    // question) once. Bytes that are no child's record, or of a newer
    // version, change nothing.
    bool importChild(const QByteArray &record, ChildImport &done);

signals:
    // Told once per trouble, until an answer is saved again. For CannotWrite,
    // `detail` is errorString(); for MovedAside, the name the damaged file has now.
    void troubleFound(ProgressStore::Trouble trouble, const QString &detail);
    // An answer was saved after CannotWrite was told.
    void troubleOver();
    // Rows were deleted: `child` is the child whose rows (-1: every row).
    void forgotten(qint64 child);
    // The file was found damaged after it was opened: it was moved aside and a
    // new one started. The rows written before are in the damaged file.
    void restarted();
    // The child practising, or its name, changed.
    void childChanged(qint64 id, const QString &name);
    // A child's fluency time was set.
    void fluencyTimeChanged(qint64 child, int seconds);

private:
    // Why the file cannot be used.
    enum class Fault {
        None, DriverMissing, NotRegularFile, FolderNotMade, FolderNotWritable, FileNotWritable,
        FileNotReadable, DiskFull, DiskUnreadable, DiskUnwritable, Busy, NewerVersion, UnknownVersion,
        Damaged, NewFileFailed, NameNotTaken, NoSuchChild, NotARecord, NewerRecord, Other,
    };
    enum class Access { Read, Write };

    bool ensureOpen(Access access);
    bool openFile(bool readOnly);
    bool openConnection(bool readOnly, bool immutable);
    bool hasForeignHeader(QString &why);
    bool moveAside();
    bool migrate(bool readOnly);
    bool standIns(int version);
    bool exec(QSqlQuery &query, const QString &sql);
    bool fail(Fault fault, const QString &detail = QString());
    bool failWith(const QSqlError &error);
    Fault faultOf(const QSqlError &error) const;
    static QString faultText(Fault fault);
    void tell(Trouble trouble, const QString &detail);
    void closeDatabase();
    // A statement met damage: the file goes aside and a new one is started.
    // True when the new one is open.
    bool restartAfterDamage();
    qint64 insert(const AnswerRecord &record);
    // Runs `work` on the open file, once more on a new file when it met damage.
    bool run(Access access, const std::function<bool()> &work);
    bool readChildren(QList<ChildInfo> &out);
    qint64 insertChild(const QString &clean, bool takeOver);
    // The child practising, found again in the file as it stands.
    void findChild();
    void makeCurrent(const ChildInfo &child, bool queued = false);
    void recentFigures(qint64 child, QList<KindProgress> &kinds, bool &ok);

    QString m_fileName;
    Clock &m_clock;
    QString m_connection;
    QSqlDatabase m_db;
    bool m_readOnly = false;
    std::unique_ptr<QSqlQuery> m_insert;
    std::unique_ptr<QSqlQuery> m_update;
    Fault m_fault = Fault::None;
    QString m_error;
    NameProblem m_nameProblem = NameProblem::None;
    bool m_toldCannotWrite = false;

    qint64 m_child = 0;           // -1: to be found by m_wanted when the file opens
    QString m_childName;
    QString m_wanted;             // the name asked for, until the file opens
    bool m_makeWanted = false;
};
