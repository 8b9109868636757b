// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/progressstore.h"

#include "base/clock.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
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
constexpr int SqliteForeignKey = 19 | (3 << 8);

// Every SQLite database file begins with these 16 bytes.
const QByteArray SqliteHeader("SQLite format 3\0", 16);

// The quarter hour of an answered_at, as SQL: NULL for a text that is no time.
#define QUARTER_OF(time) "CAST(strftime('%s', " time ") AS INTEGER) / 900"

// The summary as schema step 2 made it, for the whole file, before children.
const char *const SummaryTablesOfStep2[] = {
    "CREATE TABLE kind_totals (operation TEXT NOT NULL, level INTEGER NOT NULL, done INTEGER NOT NULL,"
    " PRIMARY KEY (operation, level)) WITHOUT ROWID",
    "CREATE TABLE quarter_totals (quarter INTEGER PRIMARY KEY, done INTEGER NOT NULL,"
    " right_first_time INTEGER NOT NULL)",
    "INSERT INTO kind_totals SELECT operation, level, count(*) FROM answers GROUP BY operation, level",
    "INSERT INTO quarter_totals SELECT quarter, count(*), sum(first_try_right <> 0)"
    " FROM (SELECT " QUARTER_OF("answered_at") " AS quarter, first_try_right FROM answers)"
    " WHERE quarter IS NOT NULL GROUP BY quarter",
};
#define ADD_KIND_2(row)                                                                                \
    " INSERT INTO kind_totals VALUES (" row ".operation, " row ".level, 1)"                             \
    " ON CONFLICT (operation, level) DO UPDATE SET done = done + 1;"
#define ADD_QUARTER_2(row)                                                                             \
    " INSERT INTO quarter_totals SELECT quarter, 1, " row ".first_try_right <> 0"                       \
    " FROM (SELECT " QUARTER_OF(row ".answered_at") " AS quarter) WHERE quarter IS NOT NULL"            \
    " ON CONFLICT (quarter) DO UPDATE SET done = done + 1,"                                            \
    " right_first_time = right_first_time + excluded.right_first_time;"
#define TAKE_KIND_2(row)                                                                               \
    " UPDATE kind_totals SET done = done - 1 WHERE operation = " row ".operation AND level = " row ".level;"
#define TAKE_QUARTER_2(row)                                                                            \
    " UPDATE quarter_totals SET done = done - 1, right_first_time = right_first_time - (" row           \
    ".first_try_right <> 0) WHERE quarter = " QUARTER_OF(row ".answered_at") ";"

// The summary of each child (0: the answers without a child); %1 is "" or
// "TEMP ", for a file of an older version read as it is.
const char *const SummaryTables[] = {
    "CREATE %1TABLE kind_totals (child INTEGER NOT NULL, operation TEXT NOT NULL, level INTEGER NOT NULL,"
    " done INTEGER NOT NULL, PRIMARY KEY (child, operation, level)) WITHOUT ROWID",
    "CREATE %1TABLE quarter_totals (child INTEGER NOT NULL, quarter INTEGER NOT NULL, done INTEGER NOT NULL,"
    " right_first_time INTEGER NOT NULL, PRIMARY KEY (child, quarter)) WITHOUT ROWID",
    "INSERT INTO kind_totals SELECT coalesce(child, 0), operation, level, count(*) FROM answers GROUP BY 1, 2, 3",
    "INSERT INTO quarter_totals SELECT child, quarter, count(*), sum(first_try_right <> 0)"
    " FROM (SELECT coalesce(child, 0) AS child, " QUARTER_OF("answered_at") " AS quarter, first_try_right"
    " FROM answers) WHERE quarter IS NOT NULL GROUP BY child, quarter",
};

// A row's share of its child's summary, added or taken away.
#define ADD_KIND(row)                                                                                  \
    " INSERT INTO kind_totals VALUES (coalesce(" row ".child, 0), " row ".operation, " row ".level, 1)" \
    " ON CONFLICT (child, operation, level) DO UPDATE SET done = done + 1;"
#define ADD_QUARTER(row)                                                                               \
    " INSERT INTO quarter_totals SELECT coalesce(" row ".child, 0), quarter, 1, " row                   \
    ".first_try_right <> 0 FROM (SELECT " QUARTER_OF(row ".answered_at") " AS quarter)"                 \
    " WHERE quarter IS NOT NULL ON CONFLICT (child, quarter) DO UPDATE SET done = done + 1,"           \
    " right_first_time = right_first_time + excluded.right_first_time;"
#define TAKE_KIND(row)                                                                                 \
    " UPDATE kind_totals SET done = done - 1 WHERE child = coalesce(" row ".child, 0)"                  \
    " AND operation = " row ".operation AND level = " row ".level;"
#define TAKE_QUARTER(row)                                                                              \
    " UPDATE quarter_totals SET done = done - 1, right_first_time = right_first_time - (" row           \
    ".first_try_right <> 0) WHERE child = coalesce(" row ".child, 0) AND quarter = "                    \
    QUARTER_OF(row ".answered_at") ";"

// The facts' index and the fluency times; %1 is "" or "TEMP "/"temp.", for a
// file of an older version read as it is.
const char *const FactTables[] = {
    "CREATE INDEX %1answers_by_question ON answers (child, question, answered_at)",
    "CREATE %1TABLE fluency_times (child INTEGER PRIMARY KEY, seconds INTEGER NOT NULL)",
};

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
        QString::fromLatin1(SummaryTablesOfStep2[0]),
        QString::fromLatin1(SummaryTablesOfStep2[1]),
        QString::fromLatin1(SummaryTablesOfStep2[2]),
        QString::fromLatin1(SummaryTablesOfStep2[3]),
        QStringLiteral("CREATE TRIGGER answers_added AFTER INSERT ON answers BEGIN" ADD_KIND_2("NEW")
                           ADD_QUARTER_2("NEW") " END"),
        QStringLiteral("CREATE TRIGGER answers_removed AFTER DELETE ON answers BEGIN" TAKE_KIND_2("OLD")
                           TAKE_QUARTER_2("OLD") " DELETE FROM kind_totals WHERE done <= 0"
                       " AND operation = OLD.operation AND level = OLD.level;"
                       " DELETE FROM quarter_totals WHERE done <= 0 AND quarter = " QUARTER_OF("OLD.answered_at") ";"
                       " END"),
        QStringLiteral("CREATE TRIGGER answers_rekinded AFTER UPDATE OF operation, level ON answers BEGIN"
                           TAKE_KIND_2("OLD") ADD_KIND_2("NEW") " END"),
        QStringLiteral("CREATE TRIGGER answers_retimed AFTER UPDATE OF answered_at, first_try_right ON answers"
                       " BEGIN" TAKE_QUARTER_2("OLD") ADD_QUARTER_2("NEW") " END"),
    },
    {
        // Children: each answer knows its child, and the summary is each child's.
        QStringLiteral("CREATE TABLE children (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
                       " created_at TEXT NOT NULL)"),
        QStringLiteral("ALTER TABLE answers ADD COLUMN child INTEGER REFERENCES children(id)"),
        QStringLiteral("DROP TRIGGER answers_added"),
        QStringLiteral("DROP TRIGGER answers_removed"),
        QStringLiteral("DROP TRIGGER answers_rekinded"),
        QStringLiteral("DROP TRIGGER answers_retimed"),
        QStringLiteral("DROP TABLE kind_totals"),
        QStringLiteral("DROP TABLE quarter_totals"),
        // A child's latest rows of a kind (by rowid, the order they were written in).
        QStringLiteral("DROP INDEX answers_by_kind"),
        QStringLiteral("CREATE INDEX answers_by_child ON answers (child, operation, level)"),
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
                       " AND child = coalesce(OLD.child, 0) AND operation = OLD.operation AND level = OLD.level;"
                       " DELETE FROM quarter_totals WHERE done <= 0 AND child = coalesce(OLD.child, 0)"
                       " AND quarter = " QUARTER_OF("OLD.answered_at") ";"
                       " END"),
        // The recorder rewrites a row's time and first try, mostly within the
        // same quarter hour, and never its kind: a rewrite that moves nothing
        // costs nothing.
        QStringLiteral("CREATE TRIGGER answers_rekinded AFTER UPDATE OF child, operation, level ON answers"
                       " WHEN OLD.child IS NOT NEW.child OR OLD.operation IS NOT NEW.operation"
                       " OR OLD.level IS NOT NEW.level BEGIN" TAKE_KIND("OLD") ADD_KIND("NEW")
                       " DELETE FROM kind_totals WHERE done <= 0 AND child = coalesce(OLD.child, 0)"
                       " AND operation = OLD.operation AND level = OLD.level; END"),
        QStringLiteral("CREATE TRIGGER answers_retimed AFTER UPDATE OF child, answered_at, first_try_right ON answers"
                       " WHEN OLD.child IS NOT NEW.child OR (OLD.first_try_right <> 0) IS NOT (NEW.first_try_right <> 0)"
                       " OR " QUARTER_OF("OLD.answered_at") " IS NOT " QUARTER_OF("NEW.answered_at")
                       " BEGIN" TAKE_QUARTER("OLD") ADD_QUARTER("NEW")
                       " DELETE FROM quarter_totals WHERE done <= 0 AND child = coalesce(OLD.child, 0)"
                       " AND quarter = " QUARTER_OF("OLD.answered_at") "; END"),
    },
    {
        // Facts: a child's latest answers to a question come from an index,
        // and each child (0: the answers without a child) has a fluency time.
        QString::fromLatin1(FactTables[0]).arg(QString()),
        QString::fromLatin1(FactTables[1]).arg(QString()),
        QStringLiteral("CREATE TRIGGER children_removed AFTER DELETE ON children BEGIN"
                       " DELETE FROM fluency_times WHERE child = OLD.id; END"),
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

int ChildOverview::percent() const
{
    return lastDays > 0 ? int(std::lround(100.0 * lastDaysRightFirstTime / lastDays)) : 0;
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
    if (openFile(false)) {
        findChild();
        return true;
    }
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
        if (openFile(true)) {
            findChild();
            return true;
        }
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
    if (code == SqliteForeignKey)
        return Fault::NoSuchChild;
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
    case Fault::NameNotTaken:
        break;   // the name's own problem says why
    case Fault::NoSuchChild:
        //: Why a child could not be chosen, renamed or removed: another copy of the program removed it meanwhile.
        return QCoreApplication::translate("ProgressStore", "That child is no longer on this computer.");
    case Fault::NotARecord:
        //: Why a file could not be imported: it is not a file that Export Child... wrote.
        return QCoreApplication::translate("ProgressStore", "This file is not a child's record from Numora.");
    case Fault::NewerRecord:
        //: Why a child's record could not be imported: a later version of the program wrote it.
        return QCoreApplication::translate("ProgressStore", "This record was made by a newer version of Numora.");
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
                                          " first_try_right, tries, seconds, child) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")))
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
        // A child's record is attached by its URI, read-only.
        options += QStringLiteral(";QSQLITE_OPEN_URI");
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
    // An answer never names a child that is not there (another copy of the
    // program removed it): the store then finds the child anew.
    exec(query, QStringLiteral("PRAGMA foreign_keys = ON"));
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
// made from its rows; they go with the connection.
bool ProgressStore::standIns(int version)
{
    if (version == SchemaVersion)
        return true;
    QSqlQuery query(m_db);
    QStringList sql;
    if (version == 0) {
        sql << QString(SchemaSteps[0][0])
                   .replace(QLatin1String("CREATE TABLE IF NOT EXISTS"), QLatin1String("CREATE TEMP TABLE"))
                   .replace(QLatin1String("seconds REAL NOT NULL)"), QLatin1String("seconds REAL NOT NULL, child INTEGER)"));
    } else if (version < 3) {
        // The rows in the order they were written, none of them a child's yet.
        sql << QStringLiteral("CREATE TEMP TABLE answers AS SELECT *, NULL AS child FROM main.answers ORDER BY rowid");
    } else {
        // The children's rows as they are, with the indexes that came later.
        sql << QStringLiteral("CREATE TEMP TABLE answers AS SELECT * FROM main.answers ORDER BY rowid");
    }
    sql << QStringLiteral("CREATE INDEX temp.answers_by_child ON answers (child, operation, level)");
    if (version < 3)
        sql << QString(SchemaSteps[2][0]).replace(QLatin1String("CREATE TABLE"), QLatin1String("CREATE TEMP TABLE"));
    else
        sql << QStringLiteral("CREATE TEMP TABLE children AS SELECT * FROM main.children");
    for (const char *summary : SummaryTables)
        sql << QString::fromLatin1(summary).arg(QStringLiteral("TEMP "));
    sql << QString::fromLatin1(FactTables[0]).arg(QStringLiteral("temp."))
        << QString::fromLatin1(FactTables[1]).arg(QStringLiteral("TEMP "));
    for (const QString &statement : std::as_const(sql))
        if (!exec(query, statement))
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

// Runs `work` on the open file; when it meets damage, the file goes aside
// and `work` runs once more, on the new file.
bool ProgressStore::run(Access access, const std::function<bool()> &work)
{
    for (int attempt = 0;; ++attempt) {
        if (!ensureOpen(access))
            return false;
        if (work())
            return true;
        if (m_fault != Fault::Damaged || attempt > 0 || !restartAfterDamage())
            return false;
    }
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
    query.addBindValue(m_child > 0 ? QVariant(m_child) : QVariant());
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
    bool restarted = false;
    bool childFound = false;
    while (!saved) {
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
            // Another copy of the program named the first child meanwhile: the
            // answers are that child's from now on.
            if (m_child == 0)
                findChild();
            const qint64 id = insert(record);
            if (id >= 0) {
                row = {id, record.answeredAt};
                saved = true;
            }
        }
        if (saved)
            break;
        // The child practising was removed in another copy of the program:
        // another one practises, and the answer is theirs.
        if (m_fault == Fault::NoSuchChild && !childFound) {
            childFound = true;
            findChild();
            continue;
        }
        // SQLite found the file damaged before anything else did: it is moved
        // aside, and the answer goes into the new file as a row of its own.
        if (m_fault != Fault::Damaged || restarted || !restartAfterDamage())
            break;
        restarted = true;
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

// The latest rows of each kind of a child, from the children's index, in one
// statement: each kind's count of right first time among them.
void ProgressStore::recentFigures(qint64 child, QList<KindProgress> &kinds, bool &ok)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    ok = ok
         && (query.prepare(QStringLiteral("SELECT k.operation, k.level, k.done, (SELECT total(f) FROM (SELECT"
                                          " a.first_try_right <> 0 AS f FROM answers a WHERE a.child IS ?"
                                          " AND a.operation = k.operation AND a.level = k.level"
                                          " ORDER BY a.rowid DESC LIMIT %1)) FROM kind_totals k WHERE k.child = ?")
                                 .arg(KindProgress::RecentCount))
             || failWith(query.lastError()));
    if (!ok)
        return;
    query.addBindValue(child > 0 ? QVariant(child) : QVariant());
    query.addBindValue(std::max<qint64>(child, 0));
    ok = query.exec() || failWith(query.lastError());
    while (ok && query.next()) {
        const ProblemKind kind = kindOf(query.value(0).toString(), query.value(1).toInt());
        if (!kind.isValid())
            continue;
        KindProgress &figures = kinds[kind.code() - 1];
        figures.done += query.value(2).toInt();
        figures.recent = std::min(figures.done, KindProgress::RecentCount);
        figures.recentRightFirstTime = query.value(3).toInt();
    }
    ok = ok && (!query.lastError().isValid() || failWith(query.lastError()));
}

bool ProgressStore::kinds(qint64 child, QList<KindProgress> &out)
{
    out.clear();
    for (const ProblemKind kind : ProblemKind::all())
        out.append(KindProgress{kind});
    return run(Access::Read, [&] {
        out.clear();
        for (const ProblemKind kind : ProblemKind::all())
            out.append(KindProgress{kind});
        bool ok = true;
        recentFigures(child, out, ok);
        return ok;
    });
}

bool ProgressStore::days(qint64 child, QDate lastDay, int count, QList<DayProgress> &out)
{
    out.clear();
    for (int i = count - 1; i >= 0; --i)
        out.append(DayProgress{lastDay.addDays(-i)});
    // Each day runs from the local midnight that starts it to the next one, so
    // that a day is the child's day whatever the time zone and its changes.
    QList<qint64> starts;
    for (int i = count - 1; i >= -1; --i)
        starts.append(lastDay.addDays(-i).startOfDay().toMSecsSinceEpoch());
    return run(Access::Read, [&] {
        out.clear();
        for (int i = count - 1; i >= 0; --i)
            out.append(DayProgress{lastDay.addDays(-i)});
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        bool ok = query.prepare(QStringLiteral("SELECT quarter, done, right_first_time FROM quarter_totals"
                                               " WHERE child = ? AND quarter >= ? AND quarter < ?"))
                  || failWith(query.lastError());
        if (ok) {
            query.addBindValue(std::max<qint64>(child, 0));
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
        return ok && (!query.lastError().isValid() || failWith(query.lastError()));
    });
}

bool ProgressStore::overview(QDate today, int count, QDate weekStart, QList<ChildOverview> &out)
{
    const qint64 first = today.addDays(1 - count).startOfDay().toMSecsSinceEpoch() / QuarterMs;
    const qint64 week = weekStart.startOfDay().toMSecsSinceEpoch() / QuarterMs;
    const qint64 end = today.addDays(1).startOfDay().toMSecsSinceEpoch() / QuarterMs;
    return run(Access::Read, [&] {
        out.clear();
        QList<ChildInfo> all;
        if (!readChildren(all))
            return false;
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        bool ok = query.prepare(QStringLiteral(
                      "SELECT (SELECT total(done) FROM quarter_totals WHERE child = ? AND quarter >= ? AND quarter < ?),"
                      " (SELECT total(done) FROM quarter_totals WHERE child = ? AND quarter >= ? AND quarter < ?),"
                      " (SELECT total(right_first_time) FROM quarter_totals WHERE child = ? AND quarter >= ?"
                      " AND quarter < ?),"
                      " (SELECT max(quarter) FROM quarter_totals WHERE child = ?)"))
                  || failWith(query.lastError());
        for (const ChildInfo &child : std::as_const(all)) {
            if (!ok)
                break;
            ChildOverview line;
            line.child = child;
            for (const qint64 value : {child.id, week, end, child.id, first, end, child.id, first, end, child.id})
                query.addBindValue(value);
            ok = (query.exec() && query.next()) || failWith(query.lastError());
            if (!ok)
                break;
            line.thisWeek = query.value(0).toInt();
            line.lastDays = query.value(1).toInt();
            line.lastDaysRightFirstTime = query.value(2).toInt();
            if (!query.value(3).isNull())
                line.lastPractised = QDateTime::fromMSecsSinceEpoch(query.value(3).toLongLong() * QuarterMs, Qt::UTC)
                                         .toLocalTime()
                                         .date();
            query.finish();
            QList<KindProgress> kinds;
            for (const ProblemKind kind : ProblemKind::all())
                kinds.append(KindProgress{kind});
            recentFigures(child.id, kinds, ok);
            line.kindsMastered = int(std::count_if(kinds.cbegin(), kinds.cend(), [](const KindProgress &k) {
                return k.grade() == Grade::Mastered;
            }));
            out.append(line);
        }
        return ok;
    });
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

// Each fact's latest answers in one statement: for every fact's question,
// its child's latest rows from the index of questions, latest first overall,
// and so latest first for each fact.
bool ProgressStore::factHistories(qint64 child, FactHistories &out)
{
    out = FactHistories();
    static const QString sql = [] {
        QStringList values;
        for (int i = 0; i < 4 * Fact::PerOperation; ++i)
            values << QStringLiteral("(?)");
        return QStringLiteral("WITH facts(question) AS (VALUES %1)"
                              " SELECT a.question, a.first_try_right, a.seconds,"
                              " CAST(round((julianday(a.answered_at) - 2440587.5) * 86400000.0) AS INTEGER)"
                              " FROM facts f JOIN answers a ON a.rowid IN (SELECT rowid FROM answers"
                              " WHERE child IS ? AND question = f.question"
                              " ORDER BY answered_at DESC, rowid DESC LIMIT %2)"
                              " ORDER BY a.answered_at DESC, a.rowid DESC")
            .arg(values.join(QLatin1String(", ")))
            .arg(FactHistory::Length);
    }();
    static const QStringList questions = [] {
        QStringList texts;
        for (Operation operation : {Operation::Addition, Operation::Subtraction, Operation::Multiplication,
                                    Operation::Division})
            for (const Fact &fact : Fact::allOf(operation))
                texts << fact.questionText();
        return texts;
    }();
    return run(Access::Read, [&] {
        out = FactHistories();
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            return failWith(query.lastError());
        for (const QString &question : questions)
            query.addBindValue(question);
        query.addBindValue(child > 0 ? QVariant(child) : QVariant());
        if (!query.exec())
            return failWith(query.lastError());
        while (query.next()) {
            out.addOlder(query.value(0).toString(),
                         FactAnswer{query.value(1).toInt() != 0, query.value(2).toDouble(), query.value(3).toLongLong()});
        }
        return !query.lastError().isValid() || failWith(query.lastError());
    });
}

FluencyTime ProgressStore::fluencyTime(qint64 child)
{
    FluencyTime time;
    run(Access::Read, [&] {
        QSqlQuery query(m_db);
        if (!query.prepare(QStringLiteral("SELECT seconds FROM fluency_times WHERE child = ?")))
            return failWith(query.lastError());
        query.addBindValue(std::max<qint64>(child, 0));
        if (!query.exec())
            return failWith(query.lastError());
        if (query.next())
            time = FluencyTime::ofSeconds(query.value(0).toInt());
        return !query.lastError().isValid() || failWith(query.lastError());
    });
    return time;
}

bool ProgressStore::setFluencyTime(qint64 child, FluencyTime time)
{
    const bool saved = run(Access::Write, [&] {
        QSqlQuery query(m_db);
        if (!query.prepare(QStringLiteral("INSERT INTO fluency_times VALUES (?, ?)"
                                          " ON CONFLICT (child) DO UPDATE SET seconds = excluded.seconds")))
            return failWith(query.lastError());
        query.addBindValue(std::max<qint64>(child, 0));
        query.addBindValue(time.seconds());
        return query.exec() || failWith(query.lastError());
    });
    if (saved)
        emit fluencyTimeChanged(std::max<qint64>(child, 0), time.seconds());
    return saved;
}

bool ProgressStore::hasChildren()
{
    QList<ChildInfo> all;
    return ensureOpen(Access::Read) && readChildren(all) && !all.isEmpty();
}

bool ProgressStore::forEachStoredRow(qint64 child, const std::function<void(const QStringList &)> &take)
{
    if (!ensureOpen(Access::Read))
        return false;
    QList<ChildInfo> all;
    if (!readChildren(all)) {
        if (m_fault == Fault::Damaged)
            restartAfterDamage();
        return false;
    }
    const bool named = !all.isEmpty();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    bool ok = query.prepare(QStringLiteral("SELECT coalesce(c.name, ''), a.answered_at, a.operation, a.level,"
                                           " a.question, a.solved, a.first_try_right, a.tries,"
                                           " CASE WHEN typeof(a.seconds) IN ('integer', 'real')"
                                           " THEN printf('%.3f', a.seconds) ELSE a.seconds END"
                                           " FROM answers a LEFT JOIN children c ON c.id = a.child%1"
                                           " ORDER BY a.rowid")
                                .arg(child < 0 ? QString() : QStringLiteral(" WHERE a.child IS ?")))
              || failWith(query.lastError());
    if (ok && child >= 0)
        query.addBindValue(child > 0 ? QVariant(child) : QVariant());
    ok = ok && (query.exec() || failWith(query.lastError()));
    QStringList values;
    while (ok && query.next()) {
        values.clear();
        for (int column = named ? 0 : 1; column < 9; ++column)
            values << query.value(column).toString();
        take(values);
    }
    ok = ok && (!query.lastError().isValid() || failWith(query.lastError()));
    query.finish();
    if (!ok && m_fault == Fault::Damaged)
        restartAfterDamage();
    return ok;
}

bool ProgressStore::forget(qint64 child)
{
    const bool deleted = run(Access::Write, [&] {
        QSqlQuery query(m_db);
        // The deleted rows are overwritten, not only unlinked; the log is
        // emptied and the file shrunk, so that nothing of them stays in the file.
        bool ok = exec(query, QStringLiteral("PRAGMA secure_delete = ON"));
        if (ok && child < 0) {
            ok = exec(query, QStringLiteral("DELETE FROM answers"));
        } else if (ok) {
            ok = (query.prepare(QStringLiteral("DELETE FROM answers WHERE child IS ?"))
                  || failWith(query.lastError()));
            query.addBindValue(child > 0 ? QVariant(child) : QVariant());
            ok = ok && (query.exec() || failWith(query.lastError()));
        }
        query.exec(QStringLiteral("PRAGMA secure_delete = OFF"));
        return ok;
    });
    if (!deleted)
        return false;
    emit forgotten(child);
    // Shrinking the file can wait for another copy of the program to stop
    // reading it; the rows are gone already.
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("VACUUM"));
    query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return true;
}

bool ProgressStore::readChildren(QList<ChildInfo> &out)
{
    out.clear();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    bool ok = exec(query, QStringLiteral("SELECT id, name FROM children"));
    while (ok && query.next())
        out.append({query.value(0).toLongLong(), query.value(1).toString()});
    ok = ok && (!query.lastError().isValid() || failWith(query.lastError()));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(out.begin(), out.end(), [&](const ChildInfo &a, const ChildInfo &b) {
        const int order = collator.compare(a.name, b.name);
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return ok;
}

bool ProgressStore::children(QList<ChildInfo> &out)
{
    return run(Access::Read, [&] { return readChildren(out); });
}

// Names a child in a transaction of its own: the name is checked against the
// children as they are then, also those another copy of the program named.
qint64 ProgressStore::insertChild(const QString &clean, bool takeOver)
{
    QSqlQuery query(m_db);
    if (!exec(query, QStringLiteral("BEGIN IMMEDIATE")))
        return -1;
    QList<ChildInfo> all;
    bool ok = readChildren(all);
    QStringList names;
    for (const ChildInfo &child : std::as_const(all))
        names << child.name;
    m_nameProblem = ok ? childNameProblem(clean, names) : NameProblem::None;
    if (m_nameProblem != NameProblem::None) {
        query.exec(QStringLiteral("ROLLBACK"));
        fail(Fault::NameNotTaken);
        m_error = childNameProblemText(m_nameProblem, clean);
        return -1;
    }
    qint64 id = -1;
    ok = ok
         && (query.prepare(QStringLiteral("INSERT INTO children (name, created_at) VALUES (?, ?)"))
             || failWith(query.lastError()));
    if (ok) {
        query.addBindValue(clean);
        query.addBindValue(storedTime(m_clock.millisecondsSinceEpoch()));
        ok = query.exec() || failWith(query.lastError());
        id = query.lastInsertId().toLongLong();
    }
    // The first child named takes over the answers given before any was.
    if (ok && takeOver && all.isEmpty()) {
        ok = (query.prepare(QStringLiteral("UPDATE answers SET child = ? WHERE child IS NULL"))
              || failWith(query.lastError()));
        query.addBindValue(id);
        ok = ok && (query.exec() || failWith(query.lastError()));
        // And the fluency time chosen for them.
        ok = ok
             && (query.prepare(QStringLiteral("UPDATE fluency_times SET child = ? WHERE child = 0"))
                 || failWith(query.lastError()));
        query.addBindValue(id);
        ok = ok && (query.exec() || failWith(query.lastError()));
    }
    ok = ok && exec(query, QStringLiteral("COMMIT"));
    if (!ok) {
        const Fault fault = m_fault;
        const QString error = m_error;
        query.exec(QStringLiteral("ROLLBACK"));
        m_fault = fault;
        m_error = error;
        return -1;
    }
    return id;
}

qint64 ProgressStore::addChild(const QString &typedName)
{
    const QString clean = cleanChildName(typedName);
    m_nameProblem = NameProblem::None;
    qint64 id = -1;
    if (!run(Access::Write, [&] { return (id = insertChild(clean, true)) >= 0; }))
        return -1;
    if (m_child <= 0)
        makeCurrent({id, clean});
    return id;
}

bool ProgressStore::renameChild(qint64 id, const QString &typedName)
{
    const QString clean = cleanChildName(typedName);
    m_nameProblem = NameProblem::None;
    const bool renamed = run(Access::Write, [&] {
        QList<ChildInfo> all;
        if (!readChildren(all))
            return false;
        QStringList names;
        QString before;
        for (const ChildInfo &child : std::as_const(all)) {
            names << child.name;
            if (child.id == id)
                before = child.name;
        }
        if (before.isEmpty())
            return fail(Fault::NoSuchChild);
        m_nameProblem = childNameProblem(clean, names, before);
        if (m_nameProblem != NameProblem::None) {
            fail(Fault::NameNotTaken);
            m_error = childNameProblemText(m_nameProblem, clean);
            return false;
        }
        QSqlQuery query(m_db);
        if (!query.prepare(QStringLiteral("UPDATE children SET name = ? WHERE id = ?")))
            return failWith(query.lastError());
        query.addBindValue(clean);
        query.addBindValue(id);
        return query.exec() || failWith(query.lastError());
    });
    if (renamed && id == m_child)
        makeCurrent({id, clean});
    return renamed;
}

bool ProgressStore::removeChild(qint64 id)
{
    const bool removed = run(Access::Write, [&] {
        QSqlQuery query(m_db);
        bool ok = exec(query, QStringLiteral("BEGIN IMMEDIATE")) && exec(query, QStringLiteral("PRAGMA secure_delete = ON"));
        for (const QString &sql : {QStringLiteral("DELETE FROM answers WHERE child = ?"),
                                   QStringLiteral("DELETE FROM children WHERE id = ?")}) {
            ok = ok && (query.prepare(sql) || failWith(query.lastError()));
            if (ok) {
                query.addBindValue(id);
                ok = query.exec() || failWith(query.lastError());
            }
        }
        ok = ok && exec(query, QStringLiteral("COMMIT"));
        if (!ok) {
            const Fault fault = m_fault;
            const QString error = m_error;
            query.exec(QStringLiteral("ROLLBACK"));
            m_fault = fault;
            m_error = error;
        }
        query.exec(QStringLiteral("PRAGMA secure_delete = OFF"));
        return ok;
    });
    if (!removed)
        return false;
    emit forgotten(id);
    if (id == m_child)
        findChild();
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("VACUUM"));
    query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return true;
}

int ProgressStore::answerCount(qint64 child)
{
    int count = 0;
    run(Access::Read, [&] {
        QSqlQuery query(m_db);
        if (!query.prepare(QStringLiteral("SELECT total(done) FROM kind_totals WHERE child = ?")))
            return failWith(query.lastError());
        query.addBindValue(std::max<qint64>(child, 0));
        if (!query.exec() || !query.next())
            return failWith(query.lastError());
        count = query.value(0).toInt();
        return true;
    });
    return count;
}

void ProgressStore::chooseChild(const QString &name, bool make)
{
    const QString clean = cleanChildName(name);
    m_wanted = clean;
    m_makeWanted = make;
    if (m_db.isOpen()) {
        findChild();
        return;
    }
    m_child = clean.isEmpty() ? 0 : -1;
    if (m_childName != clean) {
        m_childName = clean;
        emit childChanged(m_child, m_childName);
    }
}

bool ProgressStore::setChild(qint64 id)
{
    QList<ChildInfo> all;
    if (!run(Access::Read, [&] { return readChildren(all); }))
        return false;
    for (const ChildInfo &child : std::as_const(all)) {
        if (child.id == id) {
            makeCurrent(child);
            return true;
        }
    }
    return fail(Fault::NoSuchChild);
}

// The child practising, as the file has it now: the one asked for by name
// (made, if so asked and the file can be written), or the one practising
// before, or else the first child by name; none before any child is named.
void ProgressStore::findChild()
{
    QList<ChildInfo> all;
    if (!readChildren(all))
        return;
    ChildInfo found;
    const QString wanted = m_wanted;
    const bool make = m_makeWanted;
    m_wanted.clear();
    m_makeWanted = false;
    for (const ChildInfo &child : std::as_const(all))
        if (wanted.isEmpty() ? child.id == m_child : sameChildName(child.name, wanted))
            found = child;
    if (found.id == 0 && make && !m_readOnly && childNameProblem(wanted, {}) == NameProblem::None) {
        const qint64 id = insertChild(wanted, true);
        if (id > 0)
            found = {id, wanted};
    }
    if (found.id == 0 && !all.isEmpty())
        found = all.first();
    // Found while an answer is written: told once the answer is written.
    makeCurrent(found, true);
}

void ProgressStore::makeCurrent(const ChildInfo &child, bool queued)
{
    if (child.id == m_child && child.name == m_childName)
        return;
    m_child = child.id;
    m_childName = child.name;
    if (queued)
        QMetaObject::invokeMethod(this, [this] { emit childChanged(m_child, m_childName); }, Qt::QueuedConnection);
    else
        emit childChanged(m_child, m_childName);
}

namespace {

// A connection of its own to a child's record in a temporary file, closed
// and forgotten when it goes.
class RecordConnection
{
public:
    RecordConnection(const QString &fileName, bool readOnly)
        : m_name(QStringLiteral("record-%1").arg(quintptr(this), 0, 16))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(fileName);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_open = db.open();
        if (!m_open)
            m_error = db.lastError();
    }
    ~RecordConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    QSqlError openError() const { return m_error; }

private:
    QString m_name;
    bool m_open = false;
    QSqlError m_error;
};

const QString AnswerColumns = QStringLiteral("answered_at, operation, level, question, solved, first_try_right,"
                                             " tries, seconds");

} // namespace

bool ProgressStore::childRecord(qint64 id, QByteArray &record)
{
    record.clear();
    QTemporaryDir work;
    if (!work.isValid())
        return fail(Fault::Other, QStringLiteral("no temporary folder: ") + work.errorString());
    const QString fileName = work.filePath(QStringLiteral("record.") + childRecordSuffix());
    return run(Access::Read, [&] {
        QSqlQuery child(m_db);
        if (!child.prepare(QStringLiteral("SELECT name, created_at FROM children WHERE id = ?")))
            return failWith(child.lastError());
        child.addBindValue(id);
        if (!child.exec())
            return failWith(child.lastError());
        if (!child.next())
            return fail(Fault::NoSuchChild);
        RecordConnection out(fileName, false);
        if (!out.isOpen())
            return failWith(out.openError());
        QSqlQuery write(out.database());
        QStringList sql{QStringLiteral("PRAGMA application_id = %1").arg(ChildRecordMark),
                        QStringLiteral("PRAGMA user_version = %1").arg(ChildRecordVersion),
                        QStringLiteral("BEGIN"),
                        QString(SchemaSteps[2][0]).remove(QLatin1String(" UNIQUE COLLATE NOCASE")),
                        QString(SchemaSteps[0][0])
                            .remove(QLatin1String(" IF NOT EXISTS"))
                            .replace(QLatin1String("seconds REAL NOT NULL)"),
                                     QLatin1String("seconds REAL NOT NULL, child INTEGER REFERENCES children(id))"))};
        for (const QString &statement : std::as_const(sql))
            if (!exec(write, statement))
                return false;
        if (!write.prepare(QStringLiteral("INSERT INTO children VALUES (1, ?, ?)")))
            return failWith(write.lastError());
        write.addBindValue(child.value(0));
        write.addBindValue(child.value(1));
        if (!write.exec())
            return failWith(write.lastError());
        child.finish();
        QSqlQuery rows(m_db);
        rows.setForwardOnly(true);
        if (!rows.prepare(QStringLiteral("SELECT %1 FROM answers WHERE child = ? ORDER BY rowid").arg(AnswerColumns)))
            return failWith(rows.lastError());
        rows.addBindValue(id);
        if (!rows.exec())
            return failWith(rows.lastError());
        if (!write.prepare(QStringLiteral("INSERT INTO answers VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)")))
            return failWith(write.lastError());
        while (rows.next()) {
            for (int column = 0; column < 8; ++column)
                write.addBindValue(rows.value(column));
            if (!write.exec())
                return failWith(write.lastError());
        }
        if (rows.lastError().isValid())
            return failWith(rows.lastError());
        if (!exec(write, QStringLiteral("COMMIT")))
            return false;
        write.finish();
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return fail(Fault::Other, file.errorString());
        record = file.readAll();
        return true;
    });
}

bool ProgressStore::importChild(const QByteArray &record, ChildImport &done)
{
    done = {};
    if (!record.startsWith(SqliteHeader))
        return fail(Fault::NotARecord);
    QTemporaryDir work;
    if (!work.isValid())
        return fail(Fault::Other, QStringLiteral("no temporary folder: ") + work.errorString());
    const QString fileName = work.filePath(QStringLiteral("record.") + childRecordSuffix());
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(record) != record.size() || !file.flush())
            return fail(Fault::Other, file.errorString());
    }
    // Read whole before anything is written here; anything amiss in it is
    // no record of a child.
    QString name;
    QString createdAt;
    QList<QVariantList> answers;
    {
        RecordConnection in(fileName, true);
        if (!in.isOpen())
            return fail(Fault::NotARecord, in.openError().text());
        QSqlQuery query(in.database());
        query.setForwardOnly(true);
        auto value = [&](const QString &sql) {
            return query.exec(sql) && query.next() ? query.value(0) : QVariant();
        };
        if (value(QStringLiteral("PRAGMA application_id")).toInt() != ChildRecordMark)
            return fail(Fault::NotARecord, query.lastError().text());
        const int version = value(QStringLiteral("PRAGMA user_version")).toInt();
        if (version > ChildRecordVersion)
            return fail(Fault::NewerRecord, QStringLiteral("record version %1").arg(version));
        if (version < 1)
            return fail(Fault::NotARecord, QStringLiteral("record version %1").arg(version));
        if (value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                                 " AND name IN ('children', 'answers')"))
                .toInt()
            != 2)
            return fail(Fault::NotARecord, QStringLiteral("no tables children and answers"));
        if (!query.exec(QStringLiteral("SELECT id, name, created_at FROM children")) || !query.next())
            return fail(Fault::NotARecord, query.lastError().text());
        const qint64 id = query.value(0).toLongLong();
        name = cleanChildName(query.value(1).toString());
        createdAt = query.value(2).toString();
        if (query.next() || childNameProblem(name, {}) != NameProblem::None)
            return fail(Fault::NotARecord, QStringLiteral("not one child of a good name"));
        if (!query.prepare(QStringLiteral("SELECT %1 FROM answers WHERE child = ? ORDER BY rowid").arg(AnswerColumns)))
            return fail(Fault::NotARecord, query.lastError().text());
        query.addBindValue(id);
        if (!query.exec())
            return fail(Fault::NotARecord, query.lastError().text());
        while (query.next()) {
            QVariantList row;
            for (int column = 0; column < 8; ++column)
                row << query.value(column);
            answers << row;
        }
        if (query.lastError().isValid())
            return fail(Fault::NotARecord, query.lastError().text());
    }

    const bool imported = run(Access::Write, [&] {
        done = {};
        QSqlQuery query(m_db);
        if (!exec(query, QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        auto rollBack = [&] {
            const Fault fault = m_fault;
            const QString error = m_error;
            query.exec(QStringLiteral("ROLLBACK"));
            m_fault = fault;
            m_error = error;
            return false;
        };
        auto failed = [&](const QSqlError &error) {
            failWith(error);
            return rollBack();
        };
        QList<ChildInfo> all;
        if (!readChildren(all))
            return rollBack();
        for (const ChildInfo &child : std::as_const(all))
            if (sameChildName(child.name, name))
                done.child = child;
        if (done.child.id == 0) {
            if (!query.prepare(QStringLiteral("INSERT INTO children (name, created_at) VALUES (?, ?)")))
                return failed(query.lastError());
            query.addBindValue(name);
            query.addBindValue(createdAt);
            if (!query.exec())
                return failed(query.lastError());
            done.child = {query.lastInsertId().toLongLong(), name};
            done.added = true;
            // The first child named takes over the answers given before.
            if (all.isEmpty()) {
                if (!query.prepare(QStringLiteral("UPDATE answers SET child = ? WHERE child IS NULL")))
                    return failed(query.lastError());
                query.addBindValue(done.child.id);
                if (!query.exec())
                    return failed(query.lastError());
            }
        }
        // An answer is the same answer when its time and its question are.
        QSet<QString> kept;
        if (!query.prepare(QStringLiteral("SELECT answered_at, question FROM answers WHERE child = ?")))
            return failed(query.lastError());
        query.addBindValue(done.child.id);
        if (!query.exec())
            return failed(query.lastError());
        while (query.next())
            kept.insert(query.value(0).toString() + QLatin1Char('\n') + query.value(1).toString());
        if (query.lastError().isValid())
            return failed(query.lastError());
        if (!query.prepare(QStringLiteral("INSERT INTO answers (%1, child) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(AnswerColumns)))
            return failed(query.lastError());
        for (const QVariantList &row : std::as_const(answers)) {
            const QString key = row[0].toString() + QLatin1Char('\n') + row[3].toString();
            if (kept.contains(key)) {
                ++done.known;
                continue;
            }
            kept.insert(key);
            for (const QVariant &value : row)
                query.addBindValue(value);
            query.addBindValue(done.child.id);
            if (!query.exec()) {
                failWith(query.lastError());
                // A row the table does not take (a NULL where it wants a value)
                // is no answer of a record this program wrote.
                if (m_fault == Fault::Other)
                    fail(Fault::NotARecord, query.lastError().text());
                return rollBack();
            }
            ++done.answers;
        }
        return exec(query, QStringLiteral("COMMIT")) || rollBack();
    });
    if (!imported)
        return false;
    if (m_child <= 0)
        makeCurrent(done.child);
    else if (done.child.id == m_child)
        makeCurrent(done.child);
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
