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
#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

const char *const StoredTimeFormat = "yyyy-MM-dd'T'HH:mm:ss.zzz'Z'";

// How long a writer waits for another copy of the program to finish its commit.
constexpr int BusyTimeoutMs = 5000;

// SQLite's result codes for a file that is not a database, or is corrupt.
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

// The local days counted in memory: the chart's 30 to today, and a few to
// spare for a run that lasts past midnight.
constexpr int TallyDaysBefore = 31;
constexpr int TallyDaysAfter = 3;

// Every SQLite database file begins with these 16 bytes.
const QByteArray SqliteHeader("SQLite format 3\0", 16);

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
        // The kinds' table: each kind's count, and its latest rows (by rowid, the
        // order they were written in), from a compact index.
        QStringLiteral("CREATE INDEX IF NOT EXISTS answers_by_kind ON answers (operation, level)"),
        // The chart: each day's answers, read from the index alone.
        QStringLiteral("CREATE INDEX IF NOT EXISTS answers_by_time ON answers (answered_at, first_try_right)"),
    },
};
static_assert(std::size(SchemaSteps) == ProgressStore::SchemaVersion);

bool isDamageCode(const QSqlError &error)
{
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == SqliteCorrupt || code == SqliteNotADatabase;
}

ProblemKind kindOf(const QString &operation, int level)
{
    static const QString symbols[4] = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("x"),
                                       QStringLiteral(":")};
    for (int op = 0; op < 4; ++op)
        if (operation == symbols[op] && level >= 1 && level <= 3)
            return ProblemKind(Operation(op + 1), level);
    return {};
}

} // namespace

// What My Progress reads, counted once and then kept up to date by every write.
// The days are the user's local days as they stood when counted; a day asked
// for with other bounds (the time zone changed since) is read from the file.
struct ProgressStore::Tally {
    std::array<int, KindCount> done{};
    QList<qint64> bounds;            // local midnights: day i runs from bounds[i] to bounds[i + 1]
    QList<QPair<int, int>> days;     // each day's answers, and those right first time
    qint64 dataVersion = 0;          // the file as it stood when counted

    void add(qint64 answeredAt, bool firstTryRight, int sign)
    {
        const auto after = std::upper_bound(bounds.cbegin(), bounds.cend(), answeredAt);
        const qsizetype day = after - bounds.cbegin() - 1;
        if (day < 0 || day >= days.size())
            return;
        days[day].first += sign;
        days[day].second += sign * int(firstTryRight);
    }

    const QPair<int, int> *find(qint64 start, qint64 end) const
    {
        const auto at = std::lower_bound(bounds.cbegin(), bounds.cend(), start);
        const qsizetype day = at - bounds.cbegin();
        if (at == bounds.cend() || *at != start || day + 1 >= bounds.size() || bounds[day + 1] != end)
            return nullptr;
        return &days[day];
    }
};

// One run of the check on its thread: what it is asked, and what it found.
struct ProgressStore::Check {
    QString fileName;
    bool integrity = false;    // the whole file's integrity check, after the count
    QList<qint64> bounds;      // the local midnights of the days to count
    int epoch = 0;
    qint64 writes = 0;
    qint64 dataVersion = 0;

    bool counted = false;
    bool damaged = false;
    std::array<int, KindCount> done{};
    QList<QPair<int, int>> days;

    // Counts, tells `countDone` by calling it, then checks the file when asked.
    void run(const std::function<void()> &countDone);
    bool count(QSqlQuery &query);
};

// Counts the figures, in one read transaction so that they belong together,
// then checks the whole file when asked. A file that SQLite finds damaged on
// the way is damaged; any other failure (the file is busy, say) leaves the
// figures uncounted, to be read from the file.
void ProgressStore::Check::run(const std::function<void()> &countDone)
{
    const QString name = QStringLiteral("progress-check-%1").arg(quintptr(this), 0, 16);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fileName);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        if (db.open()) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            if (query.exec(QStringLiteral("BEGIN"))) {
                counted = count(query);
                damaged = !counted && isDamageCode(query.lastError());
                query.exec(QStringLiteral("COMMIT"));
            }
            // My Progress may use the figures while the rest of the file is checked.
            if (counted)
                countDone();
            if (integrity && !damaged) {
                if (query.exec(QStringLiteral("PRAGMA integrity_check(1)")))
                    damaged = !query.next() || query.value(0).toString() != QLatin1String("ok");
                else
                    damaged = isDamageCode(query.lastError());
            }
            query.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool ProgressStore::Check::count(QSqlQuery &query)
{
    if (!query.exec(QStringLiteral("SELECT operation, level, count(*) FROM answers GROUP BY operation, level")))
        return false;
    while (query.next()) {
        const ProblemKind kind = kindOf(query.value(0).toString(), query.value(1).toInt());
        if (kind.isValid())
            done[kind.code() - 1] += query.value(2).toInt();
    }
    if (query.lastError().isValid())
        return false;
    // Each day's answers, from the time index.
    if (!query.prepare(QStringLiteral("SELECT count(*), total(first_try_right) FROM answers"
                                      " WHERE answered_at >= ? AND answered_at < ?")))
        return false;
    for (qsizetype day = 0; day + 1 < bounds.size(); ++day) {
        query.addBindValue(storedTime(bounds[day]));
        query.addBindValue(storedTime(bounds[day + 1]));
        if (!query.exec() || !query.next())
            return false;
        days.append({query.value(0).toInt(), query.value(1).toInt()});
    }
    return !query.lastError().isValid();
}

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
    stopCheck();
    closeDatabase();
}

QString ProgressStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool ProgressStore::open()
{
    if (m_state == State::Closed) {
        if (openFile()) {
            m_state = State::Open;
        } else {
            closeDatabase();
            m_state = State::Failed;
            tell(Trouble::CannotWrite, m_error);
        }
    }
    return m_state == State::Open;
}

bool ProgressStore::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool ProgressStore::exec(QSqlQuery &query, const QString &sql)
{
    if (query.exec(sql))
        return true;
    m_lastErrorDamaged = isDamageCode(query.lastError());
    return fail(query.lastError().text());
}

bool ProgressStore::openFile()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        //: Why the progress cannot be kept: Qt's SQLite plugin is not installed.
        return fail(QCoreApplication::translate("ProgressStore", "Qt's SQLite driver is missing."));
    const QFileInfo file(m_fileName);
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(file.absolutePath().toStdString()), made);
    if (made)
        return fail(QString::fromLocal8Bit(made.message()));
    // Anything but a regular file (a folder, a FIFO that would block the
    // program) is left alone.
    if (file.exists() && !file.isFile())
        //: Why the progress cannot be kept: a folder or another odd file stands in the file's place.
        return fail(QCoreApplication::translate("ProgressStore", "It is not a regular file."));

    for (int attempt = 0; attempt < 2; ++attempt) {
        // A file that does not begin as a database is damaged before SQLite
        // opens it; one that SQLite finds damaged while bringing it up to date
        // is too. The rest of the file is checked on the check's thread.
        QString why;
        bool damaged = hasForeignHeader(why);
        if (!why.isEmpty())
            return fail(why);   // unreadable, rather than damaged: left as it is
        if (!damaged) {
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
            m_db.setDatabaseName(m_fileName);
            m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
            if (!m_db.open())
                return fail(m_db.lastError().text());
            m_lastErrorDamaged = false;
            if (migrate())
                break;
            if (!m_lastErrorDamaged)
                return false;
            closeDatabase();
        }
        if (attempt > 0)
            //: Why the progress cannot be kept: a damaged file was moved aside, but the new one is no better.
            return fail(QCoreApplication::translate("ProgressStore", "A new file could not be started."));
        if (!moveAside())
            return false;
    }

    m_insert = std::make_unique<QSqlQuery>(m_db);
    m_update = std::make_unique<QSqlQuery>(m_db);
    if (!m_insert->prepare(QStringLiteral("INSERT INTO answers (answered_at, operation, level, question, solved,"
                                          " first_try_right, tries, seconds) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
        return fail(m_insert->lastError().text());
    if (!m_update->prepare(QStringLiteral("UPDATE answers SET answered_at = ?, solved = ?, first_try_right = ?,"
                                          " tries = ?, seconds = ? WHERE rowid = ?")))
        return fail(m_update->lastError().text());
    startCheck(true);
    return true;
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

// Renames the damaged file, with its log, beside itself; a new file is made in
// its place. Nothing is deleted.
bool ProgressStore::moveAside()
{
    const QString stamp = QDateTime::fromMSecsSinceEpoch(m_clock.millisecondsSinceEpoch(), Qt::UTC)
                              .toLocalTime()
                              .toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = m_fileName + QStringLiteral(".damaged-") + stamp;
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo::exists(aside + QStringLiteral("-wal")); ++n)
        aside = base + QStringLiteral("-%1").arg(n);

    QFile damaged(m_fileName);
    if (!damaged.rename(aside))
        return fail(damaged.errorString());
    // The log and the journal belong to the damaged file: one left behind would
    // be played into the new file.
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-journal"), QStringLiteral("-shm")}) {
        QFile part(m_fileName + suffix);
        if (part.exists() && !part.rename(aside + suffix))
            return fail(part.errorString());
    }
    tell(Trouble::MovedAside, aside);
    return true;
}

bool ProgressStore::migrate()
{
    QSqlQuery query(m_db);
    auto version = [&]() -> int {
        if (!exec(query, QStringLiteral("PRAGMA user_version")) || !query.next())
            return -1;
        return query.value(0).toInt();
    };
    int found = version();
    if (found < 0)
        return false;
    // A later version's file is left as it is.
    if (found > SchemaVersion)
        //: Why the progress cannot be kept: a later version of the program made the file.
        return fail(QCoreApplication::translate("ProgressStore", "The file was made by a newer version of Numora."));
    // A commit is written to the log before it returns, so that a crash or a
    // kill right after it loses nothing; a folder where the log cannot be
    // made keeps the old journal, and writing then fails as it would anyway.
    exec(query, QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(query, QStringLiteral("PRAGMA synchronous = NORMAL"));
    if (found == SchemaVersion)
        return true;

    // One writer brings the file up to date; another copy that started at the
    // same time waits, then finds it done.
    if (!exec(query, QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    found = version();
    bool ok = found >= 0;
    for (int step = found; ok && step < SchemaVersion; ++step)
        for (const QString &sql : SchemaSteps[step])
            ok = ok && exec(query, sql);
    ok = ok && exec(query, QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion))
         && exec(query, QStringLiteral("COMMIT"));
    if (!ok) {
        const QString error = m_error;
        query.exec(QStringLiteral("ROLLBACK"));
        return fail(error);
    }
    return true;
}

qint64 ProgressStore::save(const AnswerRecord &record, qint64 id)
{
    if (!open())
        return -1;
    for (int attempt = 0;; ++attempt) {
        const bool inserting = id < 0;
        QSqlQuery &query = inserting ? *m_insert : *m_update;
        query.addBindValue(storedTime(record.answeredAt));
        if (inserting) {
            query.addBindValue(operationSymbol(record.kind));
            query.addBindValue(record.kind.level());
            query.addBindValue(record.question);
        }
        query.addBindValue(int(record.solved));
        query.addBindValue(int(record.firstTryRight));
        query.addBindValue(record.tries);
        query.addBindValue(record.seconds);
        if (!inserting)
            query.addBindValue(id);
        if (query.exec()) {
            if (inserting)
                id = query.lastInsertId().toLongLong();
            ++m_writes;
            tallySaved(record, id, inserting);
            return id;
        }
        const QSqlError error = query.lastError();
        // SQLite finds the file damaged before the check does: it is moved
        // aside now, and the answer goes into the new file as a row of its own.
        if (attempt == 0 && isDamageCode(error)) {
            restartAfterDamage();
            if (m_state != State::Open)
                return -1;
            id = -1;
            continue;
        }
        m_error = error.text();
        tell(Trouble::CannotWrite, m_error);
        return -1;
    }
}

bool ProgressStore::kinds(QList<KindProgress> &out)
{
    out.clear();
    for (const ProblemKind kind : ProblemKind::all())
        out.append(KindProgress{kind});
    if (!open())
        return false;
    const Tally *tally = currentTally();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!tally && !query.prepare(QStringLiteral("SELECT count(*) FROM answers WHERE operation = ? AND level = ?")))
        return fail(query.lastError().text());
    QSqlQuery recent(m_db);
    recent.setForwardOnly(true);
    if (!recent.prepare(QStringLiteral("SELECT first_try_right FROM answers WHERE operation = ? AND level = ?"
                                       " ORDER BY rowid DESC LIMIT %1")
                            .arg(KindProgress::RecentCount)))
        return fail(recent.lastError().text());
    for (KindProgress &figures : out) {
        if (tally) {
            figures.done = tally->done[figures.kind.code() - 1];
        } else {
            query.addBindValue(operationSymbol(figures.kind));
            query.addBindValue(figures.kind.level());
            if (!query.exec() || !query.next())
                return fail(query.lastError().text());
            figures.done = query.value(0).toInt();
        }
        if (figures.done == 0)
            continue;
        recent.addBindValue(operationSymbol(figures.kind));
        recent.addBindValue(figures.kind.level());
        if (!recent.exec())
            return fail(recent.lastError().text());
        while (recent.next()) {
            ++figures.recent;
            figures.recentRightFirstTime += recent.value(0).toInt() != 0;
        }
    }
    return true;
}

bool ProgressStore::days(QDate lastDay, int count, QList<DayProgress> &out)
{
    out.clear();
    for (int i = count - 1; i >= 0; --i)
        out.append(DayProgress{lastDay.addDays(-i)});
    if (!open())
        return false;
    const Tally *tally = currentTally();
    // Each day runs from the local midnight that starts it to the next one, so
    // that a day is the child's day whatever the time zone and its changes.
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT count(*), total(first_try_right) FROM answers"
                                      " WHERE answered_at >= ? AND answered_at < ?")))
        return fail(query.lastError().text());
    for (DayProgress &day : out) {
        const qint64 start = day.day.startOfDay().toMSecsSinceEpoch();
        const qint64 end = day.day.addDays(1).startOfDay().toMSecsSinceEpoch();
        if (const QPair<int, int> *counted = tally ? tally->find(start, end) : nullptr) {
            day.done = counted->first;
            day.rightFirstTime = counted->second;
            continue;
        }
        query.addBindValue(storedTime(start));
        query.addBindValue(storedTime(end));
        if (!query.exec() || !query.next())
            return fail(query.lastError().text());
        day.done = query.value(0).toInt();
        day.rightFirstTime = query.value(1).toInt();
    }
    return true;
}

bool ProgressStore::forEachRecord(const std::function<void(const AnswerRecord &)> &take)
{
    if (!open())
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!exec(query, QStringLiteral("SELECT answered_at, operation, level, question, solved, first_try_right,"
                                    " tries, seconds FROM answers ORDER BY rowid")))
        return false;
    while (query.next()) {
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
    if (query.lastError().isValid())
        return fail(query.lastError().text());
    return true;
}

bool ProgressStore::forgetAll()
{
    if (!open())
        return false;
    QSqlQuery query(m_db);
    // The deleted rows are overwritten, not only unlinked; the log is emptied
    // and the file shrunk, so that nothing of them stays in the file.
    const bool deleted = exec(query, QStringLiteral("PRAGMA secure_delete = ON"))
                         && exec(query, QStringLiteral("DELETE FROM answers"));
    query.exec(QStringLiteral("PRAGMA secure_delete = OFF"));
    if (!deleted)
        return false;
    ++m_writes;
    m_written.clear();
    if (m_tally) {
        m_tally->done.fill(0);
        std::fill(m_tally->days.begin(), m_tally->days.end(), QPair<int, int>());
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
}

void ProgressStore::startCheck(bool integrity)
{
    // One at a time: a count asked for meanwhile follows this one.
    if (m_running) {
        m_checkAgain = true;
        return;
    }
    auto check = std::make_shared<Check>();
    check->fileName = m_fileName;
    check->integrity = integrity;
    const QDate today =
        QDateTime::fromMSecsSinceEpoch(m_clock.millisecondsSinceEpoch(), Qt::UTC).toLocalTime().date();
    for (int day = -TallyDaysBefore; day <= TallyDaysAfter + 1; ++day)
        check->bounds.append(today.addDays(day).startOfDay().toMSecsSinceEpoch());
    check->epoch = m_epoch;
    check->writes = m_writes;
    check->dataVersion = dataVersion();
    m_running = check;
    // The store outlives the thread: its destructor waits for it.
    m_checker = std::thread([this, check] {
        check->run([this, check] {
            QMetaObject::invokeMethod(this, [this, check] { takeCount(*check); }, Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(this, [this, check] { takeCheck(check); }, Qt::QueuedConnection);
    });
}

// The figures are counted: kept, unless a write overtook them.
void ProgressStore::takeCount(Check &check)
{
    if (&check != m_running.get())
        return;   // a count of a file that was moved aside since
    if (check.writes != m_writes) {
        m_checkAgain = true;
        return;
    }
    m_tally = std::make_unique<Tally>();
    m_tally->done = check.done;
    m_tally->bounds = std::move(check.bounds);
    m_tally->days = std::move(check.days);
    m_tally->dataVersion = check.dataVersion;
    emit checked();
}

void ProgressStore::takeCheck(std::shared_ptr<Check> check)
{
    if (check != m_running)
        return;   // a check of a file that was moved aside since
    m_checker.join();
    m_running.reset();
    if (check->damaged) {
        restartAfterDamage();
        emit checked();
        return;
    }
    // A count that a write overtook is taken again.
    if (m_checkAgain && m_state == State::Open) {
        m_checkAgain = false;
        startCheck(false);
    }
    emit checked();
}

void ProgressStore::stopCheck()
{
    if (m_checker.joinable())
        m_checker.join();
    m_running.reset();
    m_checkAgain = false;
}

// The file is damaged: it goes aside with its log, a new one is started, and
// whatever was counted or handed out for the old one is void.
void ProgressStore::restartAfterDamage()
{
    stopCheck();
    closeDatabase();
    ++m_epoch;
    ++m_writes;
    m_tally.reset();
    m_written.clear();
    m_state = State::Closed;
    if (moveAside() && openFile()) {
        m_state = State::Open;
    } else {
        closeDatabase();
        m_state = State::Failed;
        tell(Trouble::CannotWrite, m_error);
    }
    emit restarted();
}

const ProgressStore::Tally *ProgressStore::currentTally()
{
    if (m_tally && m_tally->dataVersion == dataVersion())
        return m_tally.get();
    // Another copy of the program wrote since the count, or nothing is counted
    // yet: read from the file this time, and counted anew unless a count is
    // on its way.
    if (m_state == State::Open && (m_tally || !m_running))
        startCheck(false);
    m_tally.reset();
    return nullptr;
}

// Grows whenever another connection commits to the file.
qint64 ProgressStore::dataVersion()
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA data_version")) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

void ProgressStore::tallySaved(const AnswerRecord &record, qint64 id, bool inserted)
{
    if (inserted) {
        m_written.insert(id, {record.answeredAt, record.firstTryRight});
        if (m_tally && record.kind.isValid()) {
            ++m_tally->done[record.kind.code() - 1];
            m_tally->add(record.answeredAt, record.firstTryRight, 1);
        }
        return;
    }
    const auto found = m_written.find(id);
    if (found == m_written.end()) {
        m_tally.reset();   // a row this run did not write: counted anew when next needed
        return;
    }
    if (m_tally) {
        m_tally->add(found->first, found->second, -1);
        m_tally->add(record.answeredAt, record.firstTryRight, 1);
    }
    *found = {record.answeredAt, record.firstTryRight};
}
