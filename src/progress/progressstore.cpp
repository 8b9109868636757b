// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/progressstore.h"

#include "base/clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

const char *const StoredTimeFormat = "yyyy-MM-dd'T'HH:mm:ss.zzz'Z'";

// How long a writer waits for another copy of the program to finish its commit.
constexpr int BusyTimeoutMs = 5000;

// A quarter hour, the summary's unit of time.
constexpr qint64 QuarterMs = 15 * 60 * 1000;

// SQLite's result codes, primary (the low byte) and extended.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteReadOnlyDirectory = SqliteReadOnly | (6 << 8);
constexpr int SqliteIoError = 10;
constexpr int SqliteIoErrorRead = SqliteIoError | (1 << 8);
constexpr int SqliteIoErrorShortRead = SqliteIoError | (2 << 8);
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteNotADatabase = 26;

// Every SQLite database file begins with these 16 bytes.
const QByteArray SqliteHeader("SQLite format 3\0", 16);

// The quarter hour of an answered_at, as SQL: NULL for a text that is no time.
#define QUARTER_OF(time) "CAST(strftime('%s', " time ") AS INTEGER) / 900"

// The summary tables; %1 is "" or "TEMP ", for a file read as it is.
const char *const SummaryTables[] = {
    "CREATE %1TABLE kind_totals (operation TEXT NOT NULL, level INTEGER NOT NULL, done INTEGER NOT NULL,"
    " PRIMARY KEY (operation, level)) WITHOUT ROWID",
    "CREATE %1TABLE quarter_totals (quarter INTEGER PRIMARY KEY, done INTEGER NOT NULL,"
    " right_first_time INTEGER NOT NULL)",
    "INSERT INTO kind_totals SELECT operation, level, count(*) FROM answers GROUP BY operation, level",
    "INSERT INTO quarter_totals SELECT quarter, count(*), sum(first_try_right <> 0)"
    " FROM (SELECT " QUARTER_OF("answered_at") " AS quarter, first_try_right FROM answers)"
    " WHERE quarter IS NOT NULL GROUP BY quarter",
};

// A row's share of the summaries, added or taken away.
#define ADD_KIND(row)                                                                                  \
    " INSERT INTO kind_totals VALUES (" row ".operation, " row ".level, 1)"                             \
    " ON CONFLICT (operation, level) DO UPDATE SET done = done + 1;"
#define ADD_QUARTER(row)                                                                               \
    " INSERT INTO quarter_totals SELECT quarter, 1, " row ".first_try_right <> 0"                       \
    " FROM (SELECT " QUARTER_OF(row ".answered_at") " AS quarter) WHERE quarter IS NOT NULL"            \
    " ON CONFLICT (quarter) DO UPDATE SET done = done + 1,"                                            \
    " right_first_time = right_first_time + excluded.right_first_time;"
#define TAKE_KIND(row)                                                                                 \
    " UPDATE kind_totals SET done = done - 1 WHERE operation = " row ".operation AND level = " row ".level;"
#define TAKE_QUARTER(row)                                                                              \
    " UPDATE quarter_totals SET done = done - 1, right_first_time = right_first_time - (" row           \
    ".first_try_right <> 0) WHERE quarter = " QUARTER_OF(row ".answered_at") ";"

// The steps from one schema version to the next: step n makes version n + 1.
// A later version appends its step; a file is brought up to date step by step.
const QStringList SchemaSteps[] = {
    {
        QStringLiteral("CREATE TABLE IF NOT EXISTS answers ("
                       " answered_at TEXT NOT NULL,"
                       " operation TEXT NOT NULL,"
                       " level INTEGER NOT NULL,"
                       " question TEXT NOT NULL,"
                       " solved INTEGER NOT NULL,"
                       " first_try_right INTEGER NOT NULL,"
                       " tries INTEGER NOT NULL,"
                       " seconds REAL NOT NULL)"),
        // The kinds' latest rows (by rowid, the order they were written in).
        QStringLiteral("CREATE INDEX IF NOT EXISTS answers_by_kind ON answers (operation, level)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS answers_by_time ON answers (answered_at, first_try_right)"),
    },
    {
        // The days come from the summary now: the time index only cost writes.
        QStringLiteral("DROP INDEX IF EXISTS answers_by_time"),
        QString::fromLatin1(SummaryTables[0]).arg(QString()),
        QString::fromLatin1(SummaryTables[1]).arg(QString()),
        QString::fromLatin1(SummaryTables[2]),
        QString::fromLatin1(SummaryTables[3]),
        QStringLiteral("CREATE TRIGGER answers_added AFTER INSERT ON answers BEGIN" ADD_KIND("NEW") ADD_QUARTER("NEW")
                       " END"),
        // A row deleted takes its share away, and a summary row of none goes
        // too, so that forgetting leaves no time of practice behind.
        QStringLiteral("CREATE TRIGGER answers_removed AFTER DELETE ON answers BEGIN" TAKE_KIND("OLD")
                           TAKE_QUARTER("OLD") " DELETE FROM kind_totals WHERE done <= 0"
                       " AND operation = OLD.operation AND level = OLD.level;"
                       " DELETE FROM quarter_totals WHERE done <= 0 AND quarter = " QUARTER_OF("OLD.answered_at") ";"
                       " END"),
        // The recorder rewrites a row's time and first try; the kind, never.
        QStringLiteral("CREATE TRIGGER answers_rekinded AFTER UPDATE OF operation, level ON answers BEGIN"
                           TAKE_KIND("OLD") ADD_KIND("NEW") " END"),
        QStringLiteral("CREATE TRIGGER answers_retimed AFTER UPDATE OF answered_at, first_try_right ON answers"
                       " BEGIN" TAKE_QUARTER("OLD") ADD_QUARTER("NEW") " END"),
    },
};
static_assert(std::size(SchemaSteps) == ProgressStore::SchemaVersion);

ProblemKind kindOf(const QString &operation, int level)
{
    static const QString symbols[4] = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("x"),
                                       QStringLiteral(":")};
    for (int op = 0; op < 4; ++op)
        if (operation == symbols[op] && level >= 1 && level <= 3)
            return ProblemKind(Operation(op + 1), level);
    return {};
}

int codeOf(const QSqlError &error)
{
    return error.nativeErrorCode().toInt();
}

} // namespace

QString storedTime(qint64 millisecondsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch, Qt::UTC).toString(QLatin1String(StoredTimeFormat));
}

QString operationSymbol(ProblemKind kind)
{
    return QString(kind.sign()).trimmed();
}

int KindProgress::percent() const
{
    return recent > 0 ? int(std::lround(100.0 * recentRightFirstTime / recent)) : 0;
}

Grade KindProgress::grade() const
{
    if (done == 0)
        return Grade::NotStarted;
    // Compared in whole answers, so that 18 of 20 is 90 % exactly.
    if (recent >= 10 && 10 * recentRightFirstTime >= 9 * recent)
        return Grade::Mastered;
    if (10 * recentRightFirstTime >= 7 * recent)
        return Grade::Good;
    return Grade::KeepPractising;
}

ProgressStore::ProgressStore(const QString &folder, Clock &clock, QObject *parent)
    : QObject(parent),
      m_fileName(QDir(folder.isEmpty() ? defaultFolder() : folder).filePath(QStringLiteral("progress.sqlite"))),
      m_clock(clock),
      m_connection(QStringLiteral("progress-%1").arg(quintptr(this), 0, 16))
{
}

ProgressStore::~ProgressStore()
{
    closeDatabase();
}

QString ProgressStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool ProgressStore::open()
{
    return ensureOpen(Access::Read);
}

// Opens the file for reading or for writing, unless it is open for that
// already. A file that cannot be written is opened read-only to be read.
bool ProgressStore::ensureOpen(Access access)
{
    if (m_db.isOpen() && (access == Access::Read || !m_readOnly))
        return true;
    closeDatabase();
    if (openFile(false))
        return true;
    closeDatabase();
    if (access == Access::Write) {
        tell(Trouble::CannotWrite, m_error);
        return false;
    }
    const Fault writing = m_fault;
    const QString why = m_error;
    const bool cannotWrite = writing == Fault::FolderNotWritable || writing == Fault::FileNotWritable
                             || writing == Fault::DiskFull || writing == Fault::DiskUnwritable;
    if (cannotWrite && QFileInfo(m_fileName).isFile()) {
        if (openFile(true))
            return true;
        closeDatabase();
        if (m_fault != Fault::NewerVersion && m_fault != Fault::UnknownVersion && m_fault != Fault::Damaged) {
            m_fault = writing;
            m_error = why;
        }
    }
    return false;
}

bool ProgressStore::fail(Fault fault, const QString &detail)
{
    m_fault = fault;
    m_error = faultText(fault);
    if (!detail.isEmpty())
        qWarning("Progress file %s: %s", qPrintable(QDir::toNativeSeparators(m_fileName)), qPrintable(detail));
    return false;
}

bool ProgressStore::failWith(const QSqlError &error)
{
    return fail(faultOf(error), error.text());
}

ProgressStore::Fault ProgressStore::faultOf(const QSqlError &error) const
{
    const int code = codeOf(error);
    switch (code & 0xff) {
    case SqliteCorrupt:
    case SqliteNotADatabase:
        return Fault::Damaged;
    case SqliteFull:
        return Fault::DiskFull;
    case SqliteBusy:
    case SqliteLocked:
        return Fault::Busy;
    case SqliteReadOnly:
        return code == SqliteReadOnlyDirectory ? Fault::FolderNotWritable : Fault::FileNotWritable;
    case SqliteCantOpen:
        return QFileInfo(QFileInfo(m_fileName).absolutePath()).isWritable() ? Fault::FileNotReadable
                                                                            : Fault::FolderNotWritable;
    case SqliteIoError:
        return code == SqliteIoErrorRead || code == SqliteIoErrorShortRead ? Fault::DiskUnreadable
                                                                           : Fault::DiskUnwritable;
    }
    return Fault::Other;
}

QString ProgressStore::faultText(Fault fault)
{
    switch (fault) {
    case Fault::None:
        break;
    case Fault::DriverMissing:
        //: Why the progress cannot be kept: Qt's SQLite plugin is not installed. A whole sentence.
        return QCoreApplication::translate("ProgressStore", "Qt's SQLite driver is missing.");
    case Fault::NotRegularFile:
        //: Why the progress cannot be kept: a folder or another odd file stands in the file's place.
        return QCoreApplication::translate("ProgressStore", "It is not a regular file.");
    case Fault::FolderNotMade:
        //: Why the progress cannot be kept: the folder of the file cannot be made (a file has its name, say).
        return QCoreApplication::translate("ProgressStore", "The folder cannot be made.");
    case Fault::FolderNotWritable:
        //: Why the progress cannot be kept: the user may not write in the file's folder.
        return QCoreApplication::translate("ProgressStore", "The folder cannot be written.");
    case Fault::FileNotWritable:
        //: Why the progress cannot be kept: the user may not write the file.
        return QCoreApplication::translate("ProgressStore", "The file cannot be written.");
    case Fault::FileNotReadable:
        //: Why the progress cannot be read: the user may not read the file.
        return QCoreApplication::translate("ProgressStore", "The file cannot be read.");
    case Fault::DiskFull:
        //: Why the progress cannot be kept: no room is left on the disk.
        return QCoreApplication::translate("ProgressStore", "The disk is full.");
    case Fault::DiskUnreadable:
        //: Why the progress cannot be read: the disk reported an error while reading.
        return QCoreApplication::translate("ProgressStore", "The disk could not be read.");
    case Fault::DiskUnwritable:
        //: Why the progress cannot be kept: the disk reported an error while writing.
        return QCoreApplication::translate("ProgressStore", "The disk could not be written.");
    case Fault::Busy:
        //: Why the progress cannot be kept this time: another copy of the program held the file for long.
        return QCoreApplication::translate("ProgressStore", "Another copy of Numora kept the file busy.");
    case Fault::NewerVersion:
        //: Why the progress cannot be kept: a later version of the program made the file.
        return QCoreApplication::translate("ProgressStore", "The file was made by a newer version of Numora.");
    case Fault::UnknownVersion:
        //: Why the progress cannot be kept: the file's version number is one no version of the program writes.
        return QCoreApplication::translate("ProgressStore", "The file has a version that Numora does not know.");
    case Fault::Damaged:
        //: Why the progress cannot be read: the file is damaged (and could not be set aside, or was set aside just now).
        return QCoreApplication::translate("ProgressStore", "The file is damaged.");
    case Fault::NewFileFailed:
        //: Why the progress cannot be kept: a damaged file was moved aside, but the new one is no better.
        return QCoreApplication::translate("ProgressStore", "A new file could not be started.");
    case Fault::Other:
        break;
    }
    //: Why the progress cannot be kept, when nothing more precise is known; the log holds the details.
    return QCoreApplication::translate("ProgressStore", "The file could not be used.");
}

bool ProgressStore::exec(QSqlQuery &query, const QString &sql)
{
    return query.exec(sql) || failWith(query.lastError());
}

bool ProgressStore::openFile(bool readOnly)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return fail(Fault::DriverMissing);
    const QFileInfo file(m_fileName);
    const QString folder = file.absolutePath();
    if (!readOnly) {
        std::error_code made;
        std::filesystem::create_directories(std::filesystem::path(folder.toStdString()), made);
        if (made) {
            const Fault fault = made == std::errc::no_space_on_device       ? Fault::DiskFull
                                : made == std::errc::permission_denied
                                        || made == std::errc::read_only_file_system ? Fault::FolderNotWritable
                                                                                   : Fault::FolderNotMade;
            return fail(fault, QString::fromLocal8Bit(made.message()));
        }
    }
    // Anything but a regular file (a folder, a FIFO that would block the
    // program) is left alone.
    if (file.exists() && !file.isFile())
        return fail(Fault::NotRegularFile);
    if (!readOnly && !QFileInfo(folder).isWritable())
        return fail(Fault::FolderNotWritable);
    if (!readOnly && file.exists() && !file.isWritable())
        return fail(Fault::FileNotWritable);

    const QString parts[] = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
    bool existed[std::size(parts)];
    for (size_t i = 0; i < std::size(parts); ++i)
        existed[i] = QFileInfo::exists(m_fileName + parts[i]);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A file that does not begin as a database is damaged before SQLite
        // opens it; one that SQLite finds damaged while it is brought up to
        // date is too. Damage elsewhere is found by the statement that meets it.
        QString why;
        const bool foreign = hasForeignHeader(why);
        if (!why.isEmpty())
            return fail(Fault::FileNotReadable, why);   // unreadable, rather than damaged: left as it is
        if (!foreign) {
            if (openConnection(readOnly, false) && migrate(readOnly))
                break;
            // A read-only folder without the log's index beside the file: read
            // the file alone, which holds everything when no log is beside it.
            const QFileInfo log(m_fileName + QStringLiteral("-wal"));
            if (readOnly && m_fault != Fault::Damaged && (!log.exists() || log.size() == 0)) {
                closeDatabase();
                if (openConnection(true, true) && migrate(true))
                    break;
            }
            if (m_fault != Fault::Damaged) {
                closeDatabase();
                // A file that could not even be started (a full disk) is not
                // left behind empty.
                if (!existed[0] && QFileInfo(m_fileName).size() == 0 && QFile::remove(m_fileName))
                    for (size_t i = 1; i < std::size(parts); ++i)
                        if (!existed[i])
                            QFile::remove(m_fileName + parts[i]);
                return false;
            }
        }
        if (readOnly)
            return fail(Fault::Damaged);   // not to be moved aside from here
        if (attempt > 0)
            return fail(Fault::NewFileFailed);
        if (!moveAside())
            return false;
    }
    if (readOnly)
        return true;

    m_insert = std::make_unique<QSqlQuery>(m_db);
    m_update = std::make_unique<QSqlQuery>(m_db);
    if (!m_insert->prepare(QStringLiteral("INSERT INTO answers (answered_at, operation, level, question, solved,"
                                          " first_try_right, tries, seconds) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
        return failWith(m_insert->lastError());
    // The row as the recorder last wrote it: its rowid and its time.
    if (!m_update->prepare(QStringLiteral("UPDATE answers SET answered_at = ?, solved = ?, first_try_right = ?,"
                                          " tries = ?, seconds = ? WHERE rowid = ? AND answered_at = ?"
                                          " AND operation = ? AND level = ? AND question = ?")))
        return failWith(m_update->lastError());
    return true;
}

// Connects to the file: read-write (SQLite opens a file it may not write
// read-only), or read-only; `immutable`, for a read-only folder, reads the file
// without the log's index, which cannot be made there.
bool ProgressStore::openConnection(bool readOnly, bool immutable)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_readOnly = readOnly;
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
    if (readOnly) {
        QString uri = QUrl::fromLocalFile(m_fileName).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
        if (immutable)
            uri += QStringLiteral("&immutable=1");
        m_db.setDatabaseName(uri);
        options += QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");
    } else {
        m_db.setDatabaseName(m_fileName);
    }
    m_db.setConnectOptions(options);
    return m_db.open() || failWith(m_db.lastError());
}

// True when the file is there but does not begin as an SQLite database does.
// It is read before SQLite opens it, through a descriptor closed at once: SQLite
// holds POSIX locks on the file, and closing any other descriptor of it would
// drop them, after which another program could delete the log under it. `why`
// is set instead when the file cannot be read at all, which is no sign of damage.
bool ProgressStore::hasForeignHeader(QString &why)
{
    QFile file(m_fileName);
    if (file.size() == 0)
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return false;
    }
    return file.read(SqliteHeader.size()) != SqliteHeader;
}

// Renames the damaged file, with its log, beside itself, as they are; a new
// file is made in its place. Nothing is deleted.
bool ProgressStore::moveAside()
{
    const QString stamp = QDateTime::fromMSecsSinceEpoch(m_clock.millisecondsSinceEpoch(), Qt::UTC)
                              .toLocalTime()
                              .toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = m_fileName + QStringLiteral(".damaged-") + stamp;
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo::exists(aside + QStringLiteral("-wal")); ++n)
        aside = base + QStringLiteral("-%1").arg(n);

    // The last connection to a file in WAL mode that closes copies the log into
    // the file and deletes the log. A read-only connection of the store's own
    // keeps the file open while the store's closes, and itself writes nothing
    // as it closes: the file and its log go aside as they were found.
    const QString guardName = m_connection + QStringLiteral("-guard");
    bool moved = true;
    QString why;
    {
        QSqlDatabase guard = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), guardName);
        if (m_db.isOpen()) {
            guard.setDatabaseName(m_fileName);
            guard.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (guard.open())
                QSqlQuery(guard).exec(QStringLiteral("PRAGMA schema_version"));
        }
        closeDatabase();
        QFile damaged(m_fileName);
        if (!damaged.rename(aside)) {
            moved = false;
            why = damaged.errorString();
        }
        // The log and the journal belong to the damaged file: one left behind
        // would be played into the new file.
        for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-journal"), QStringLiteral("-shm")}) {
            QFile part(m_fileName + suffix);
            if (moved && part.exists() && !part.rename(aside + suffix)) {
                moved = false;
                why = part.errorString();
            }
        }
        guard.close();
    }
    QSqlDatabase::removeDatabase(guardName);
    if (!moved)
        return fail(Fault::Damaged, why);
    tell(Trouble::MovedAside, aside);
    return true;
}

bool ProgressStore::migrate(bool readOnly)
{
    QSqlQuery query(m_db);
    auto version = [&](int &found) {
        if (!exec(query, QStringLiteral("PRAGMA user_version")) || !query.next())
            return false;
        found = query.value(0).toInt();
        query.finish();
        return true;
    };
    int found = 0;
    if (!version(found))
        return false;
    if (found < 0)
        return fail(Fault::UnknownVersion, QStringLiteral("user_version %1").arg(found));
    // A later version's file is left as it is.
    if (found > SchemaVersion)
        return fail(Fault::NewerVersion, QStringLiteral("user_version %1").arg(found));
    if (readOnly)
        return standIns(found);
    // A commit is written to the log before it returns, so that a crash or a
    // kill right after it loses nothing.
    if (!exec(query, QStringLiteral("PRAGMA journal_mode = WAL")) && m_fault == Fault::Damaged)
        return false;
    exec(query, QStringLiteral("PRAGMA synchronous = NORMAL"));
    if (found == SchemaVersion)
        return true;

    // One writer brings the file up to date; another copy that started at the
    // same time waits, then finds it done.
    if (!exec(query, QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    bool ok = version(found);
    for (int step = found; ok && step < SchemaVersion; ++step)
        for (const QString &sql : SchemaSteps[step])
            ok = ok && exec(query, sql);
    ok = ok && exec(query, QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion))
         && exec(query, QStringLiteral("COMMIT"));
    if (!ok) {
        const Fault fault = m_fault;
        const QString error = m_error;
        query.exec(QStringLiteral("ROLLBACK"));
        m_fault = fault;
        m_error = error;
        return false;
    }
    return true;
}

// A file of an older version that cannot be brought up to date here (it is
// read-only) is read through temporary tables in the current schema's shape,
// made from its rows; they live in memory and go with the connection.
bool ProgressStore::standIns(int version)
{
    if (version == SchemaVersion)
        return true;
    QSqlQuery query(m_db);
    if (version == 0
        && !exec(query, QString(SchemaSteps[0][0]).replace(QLatin1String("CREATE TABLE IF NOT EXISTS"),
                                                           QLatin1String("CREATE TEMP TABLE"))))
        return false;
    for (const char *sql : SummaryTables)
        if (!exec(query, QString::fromLatin1(sql).arg(QStringLiteral("TEMP "))))
            return false;
    return true;
}

bool ProgressStore::restartAfterDamage()
{
    if (!moveAside()) {
        closeDatabase();
        return false;
    }
    const bool opened = openFile(false);
    if (!opened) {
        closeDatabase();
        tell(Trouble::CannotWrite, m_error);
    } else {
        fail(Fault::Damaged);
    }
    emit restarted();
    return opened;
}

qint64 ProgressStore::insert(const AnswerRecord &record)
{
    QSqlQuery &query = *m_insert;
    query.addBindValue(storedTime(record.answeredAt));
    query.addBindValue(operationSymbol(record.kind));
    query.addBindValue(record.kind.level());
    query.addBindValue(record.question);
    query.addBindValue(int(record.solved));
    query.addBindValue(int(record.firstTryRight));
    query.addBindValue(record.tries);
    query.addBindValue(record.seconds);
    if (!query.exec()) {
        failWith(query.lastError());
        return -1;
    }
    return query.lastInsertId().toLongLong();
}

qint64 ProgressStore::add(const AnswerRecord &record)
{
    WrittenRow row;
    return save(record, row) ? row.id : -1;
}

bool ProgressStore::save(const AnswerRecord &record, WrittenRow &row)
{
    bool saved = false;
    // SQLite may find the file damaged before anything else does: it is moved
    // aside then, and the answer goes into the new file as a row of its own.
    for (int attempt = 0; attempt < 2 && !saved; ++attempt) {
        if (!ensureOpen(Access::Write))
            return false;
        if (row.id >= 0) {
            QSqlQuery &query = *m_update;
            query.addBindValue(storedTime(record.answeredAt));
            query.addBindValue(int(record.solved));
            query.addBindValue(int(record.firstTryRight));
            query.addBindValue(record.tries);
            query.addBindValue(record.seconds);
            query.addBindValue(row.id);
            query.addBindValue(storedTime(row.answeredAt));
            query.addBindValue(operationSymbol(record.kind));
            query.addBindValue(record.kind.level());
            query.addBindValue(record.question);
            if (!query.exec()) {
                failWith(query.lastError());
            } else if (query.numRowsAffected() > 0) {
                row.answeredAt = record.answeredAt;
                saved = true;
            } else {
                row.id = -1;   // the row is gone: the answer goes into a new one
            }
        }
        if (!saved && row.id < 0) {
            const qint64 id = insert(record);
            if (id >= 0) {
                row = {id, record.answeredAt};
                saved = true;
            }
        }
        if (!saved && (m_fault != Fault::Damaged || attempt > 0 || !restartAfterDamage()))
            break;
    }
    if (!saved) {
        tell(Trouble::CannotWrite, m_error);
        return false;
    }
    if (m_toldCannotWrite) {
        m_toldCannotWrite = false;
        emit troubleOver();
    }
    return true;
}

bool ProgressStore::kinds(QList<KindProgress> &out)
{
    for (int attempt = 0;; ++attempt) {
        out.clear();
        for (const ProblemKind kind : ProblemKind::all())
            out.append(KindProgress{kind});
        if (!ensureOpen(Access::Read))
            return false;
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        bool ok = exec(query, QStringLiteral("SELECT operation, level, done FROM kind_totals"));
        while (ok && query.next()) {
            const ProblemKind kind = kindOf(query.value(0).toString(), query.value(1).toInt());
            if (kind.isValid())
                out[kind.code() - 1].done += query.value(2).toInt();
        }
        ok = ok && (!query.lastError().isValid() || failWith(query.lastError()));
        query.finish();
        // The latest rows of each kind, from the kinds' index.
        QSqlQuery recent(m_db);
        recent.setForwardOnly(true);
        ok = ok
             && (recent.prepare(QStringLiteral("SELECT first_try_right FROM answers WHERE operation = ? AND level = ?"
                                               " ORDER BY rowid DESC LIMIT %1")
                                    .arg(KindProgress::RecentCount))
                 || failWith(recent.lastError()));
        for (KindProgress &figures : out) {
            if (!ok || figures.done == 0)
                continue;
            recent.addBindValue(operationSymbol(figures.kind));
            recent.addBindValue(figures.kind.level());
            ok = recent.exec() || failWith(recent.lastError());
            while (ok && recent.next()) {
                ++figures.recent;
                figures.recentRightFirstTime += recent.value(0).toInt() != 0;
            }
            ok = ok && (!recent.lastError().isValid() || failWith(recent.lastError()));
        }
        if (ok)
            return true;
        if (m_fault != Fault::Damaged || attempt > 0 || !restartAfterDamage())
            return false;
    }
}

bool ProgressStore::days(QDate lastDay, int count, QList<DayProgress> &out)
{
    // Each day runs from the local midnight that starts it to the next one, so
    // that a day is the child's day whatever the time zone and its changes.
    QList<qint64> starts;
    for (int i = count - 1; i >= -1; --i)
        starts.append(lastDay.addDays(-i).startOfDay().toMSecsSinceEpoch());
    for (int attempt = 0;; ++attempt) {
        out.clear();
        for (int i = count - 1; i >= 0; --i)
            out.append(DayProgress{lastDay.addDays(-i)});
        if (!ensureOpen(Access::Read))
            return false;
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        bool ok = query.prepare(QStringLiteral("SELECT quarter, done, right_first_time FROM quarter_totals"
                                               " WHERE quarter >= ? AND quarter < ?"))
                  || failWith(query.lastError());
        if (ok) {
            query.addBindValue(starts.first() / QuarterMs);
            query.addBindValue(starts.last() / QuarterMs);
            ok = query.exec() || failWith(query.lastError());
        }
        while (ok && query.next()) {
            const qint64 at = query.value(0).toLongLong() * QuarterMs;
            const qsizetype day = std::upper_bound(starts.cbegin(), starts.cend(), at) - starts.cbegin() - 1;
            if (day >= 0 && day < out.size()) {
                out[day].done += query.value(1).toInt();
                out[day].rightFirstTime += query.value(2).toInt();
            }
        }
        ok = ok && (!query.lastError().isValid() || failWith(query.lastError()));
        if (ok)
            return true;
        if (m_fault != Fault::Damaged || attempt > 0 || !restartAfterDamage())
            return false;
    }
}

bool ProgressStore::forEachRecord(const std::function<void(const AnswerRecord &)> &take)
{
    if (!ensureOpen(Access::Read))
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    bool ok = exec(query, QStringLiteral("SELECT answered_at, operation, level, question, solved, first_try_right,"
                                         " tries, seconds FROM answers ORDER BY rowid"));
    while (ok && query.next()) {
        AnswerRecord record;
        record.answeredAt = QDateTime::fromString(query.value(0).toString(), Qt::ISODateWithMs).toMSecsSinceEpoch();
        record.kind = kindOf(query.value(1).toString(), query.value(2).toInt());
        record.question = query.value(3).toString();
        record.solved = query.value(4).toInt() != 0;
        record.firstTryRight = query.value(5).toInt() != 0;
        record.tries = query.value(6).toInt();
        record.seconds = query.value(7).toDouble();
        take(record);
    }
    ok = ok && (!query.lastError().isValid() || failWith(query.lastError()));
    query.finish();
    if (!ok && m_fault == Fault::Damaged)
        restartAfterDamage();
    return ok;
}

bool ProgressStore::forEachStoredRow(const std::function<void(const QStringList &)> &take)
{
    if (!ensureOpen(Access::Read))
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    bool ok = exec(query, QStringLiteral("SELECT answered_at, operation, level, question, solved, first_try_right,"
                                         " tries, CASE WHEN typeof(seconds) IN ('integer', 'real')"
                                         " THEN printf('%.3f', seconds) ELSE seconds END"
                                         " FROM answers ORDER BY rowid"));
    QStringList values;
    while (ok && query.next()) {
        values.clear();
        for (int column = 0; column < 8; ++column)
            values << query.value(column).toString();
        take(values);
    }
    ok = ok && (!query.lastError().isValid() || failWith(query.lastError()));
    query.finish();
    if (!ok && m_fault == Fault::Damaged)
        restartAfterDamage();
    return ok;
}

bool ProgressStore::forgetAll()
{
    if (!ensureOpen(Access::Write))
        return false;
    QSqlQuery query(m_db);
    // The deleted rows are overwritten, not only unlinked; the log is emptied
    // and the file shrunk, so that nothing of them stays in the file.
    const bool deleted = exec(query, QStringLiteral("PRAGMA secure_delete = ON"))
                         && exec(query, QStringLiteral("DELETE FROM answers"));
    query.exec(QStringLiteral("PRAGMA secure_delete = OFF"));
    if (!deleted) {
        if (m_fault == Fault::Damaged)
            restartAfterDamage();
        return false;
    }
    emit forgotten();
    // Shrinking the file can wait for another copy of the program to stop
    // reading it; the rows are gone already.
    query.exec(QStringLiteral("VACUUM"));
    query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return true;
}

void ProgressStore::tell(Trouble trouble, const QString &detail)
{
    if (trouble == Trouble::CannotWrite) {
        if (m_toldCannotWrite)
            return;
        m_toldCannotWrite = true;
    }
    emit troubleFound(trouble, detail);
}

void ProgressStore::closeDatabase()
{
    m_insert.reset();
    m_update.reset();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_readOnly = false;
}
