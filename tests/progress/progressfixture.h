// SPDX-License-Identifier: GPL-3.0-or-later
// What the progress suites share: a connection of their own to a progress
// file, as a teacher's script or a second copy of the program has, and rows
// made to order.
#pragma once

#include "progress/progressstore.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <ctime>

// A connection to the file of its own, closed when it goes.
class RawConnection
{
public:
    explicit RawConnection(const QString &fileName)
        : m_name(QStringLiteral("raw-%1").arg(quintptr(this), 0, 16))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(fileName);
        m_open = db.open();
    }

    ~RawConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    bool isOpen() const { return m_open; }

    // Runs a statement; its rows, each as its values joined by "|"; an error as "error: ...".
    QStringList rows(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (!query.exec(sql))
            return {QStringLiteral("error: ") + query.lastError().text()};
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    QString value(const QString &sql) const { return rows(sql).value(0); }

private:
    QString m_name;
    bool m_open = false;
};

// A row of a kind, answered at a UTC time.
inline AnswerRecord recordOf(int code, const QDateTime &at, bool firstTryRight, const QString &question = {})
{
    AnswerRecord record;
    record.answeredAt = at.toMSecsSinceEpoch();
    record.kind = ProblemKind::fromCode(code);
    record.question = question.isEmpty() ? QStringLiteral("1 + 1 = ?") : question;
    record.solved = true;
    record.firstTryRight = firstTryRight;
    record.tries = firstTryRight ? 1 : 2;
    record.seconds = 1.5;
    return record;
}

// A progress file of 2,000 rows of addition, level 1, with one page of its
// rows then overwritten: its header and schema are whole, so that it opens,
// but a statement that reads the page finds it damaged. A page in the middle
// of the rows is one that only reading every row meets (Export CSV); the last
// page is one that writing a later row meets.
enum class DamagedPage { Middle, Last };

// Overwrites one page of a database file (4096 bytes a page).
inline bool damagePage(const QString &fileName, qint64 page)
{
    constexpr qint64 Page = 4096;
    QFile file(fileName);
    if (page < 2 || !file.open(QIODevice::ReadWrite) || !file.seek((page - 1) * Page))
        return false;
    return file.write(QByteArray(Page, '\x5a')) == Page;
}

// The pages that hold the rows of the table answers, in the order of the rows.
inline QList<qint64> rowPages(const QString &fileName)
{
    RawConnection raw(fileName);
    QList<qint64> pages;
    for (const QString &page : raw.rows(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'answers'"
                                                       " AND pagetype = 'leaf' ORDER BY path")))
        pages << page.toLongLong();
    return pages;
}

inline bool damageRowPage(const QString &fileName, DamagedPage damaged)
{
    const QList<qint64> pages = rowPages(fileName);
    if (pages.size() < 10)
        return false;
    return damagePage(fileName, damaged == DamagedPage::Middle ? pages[pages.size() / 2] : pages.last());
}

inline bool writeCorruptProgressFile(const QString &folder, Clock &clock, DamagedPage damaged = DamagedPage::Middle)
{
    const QString fileName = folder + QStringLiteral("/progress.sqlite");
    {
        ProgressStore store(folder, clock);
        if (!store.open())
            return false;
    }
    {
        RawConnection raw(fileName);
        raw.rows(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                                " INSERT INTO answers (answered_at, operation, level, question, solved,"
                                " first_try_right, tries, seconds) SELECT '2024-05-06T07:08:09.123Z', '+', 1,"
                                " 'question ' || i, 1, 1, 1, 1.5 FROM n"));
        raw.rows(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    return damageRowPage(fileName, damaged);
}

// A progress file as the version before the summary tables made it
// (user_version 1: the table, its two indexes, WAL), holding `rows` as SQL
// values ("'2024-05-06T07:08:09.123Z', '+', 1, '1 + 2 = ?', 1, 1, 1, 2.5").
inline bool writeVersionOneFile(const QString &fileName, const QStringList &rows)
{
    RawConnection raw(fileName);
    QStringList done;
    done << raw.rows(QStringLiteral("PRAGMA journal_mode = WAL"));
    done << raw.rows(QStringLiteral("CREATE TABLE answers (answered_at TEXT NOT NULL, operation TEXT NOT NULL,"
                                    " level INTEGER NOT NULL, question TEXT NOT NULL, solved INTEGER NOT NULL,"
                                    " first_try_right INTEGER NOT NULL, tries INTEGER NOT NULL,"
                                    " seconds REAL NOT NULL)"));
    done << raw.rows(QStringLiteral("CREATE INDEX answers_by_kind ON answers (operation, level)"));
    done << raw.rows(QStringLiteral("CREATE INDEX answers_by_time ON answers (answered_at, first_try_right)"));
    done << raw.rows(QStringLiteral("BEGIN"));
    for (const QString &row : rows)
        done << raw.rows(QStringLiteral("INSERT INTO answers VALUES (%1)").arg(row));
    done << raw.rows(QStringLiteral("PRAGMA user_version = 1"));
    done << raw.rows(QStringLiteral("COMMIT"));
    return raw.isOpen() && !done.join(QLatin1Char('\n')).contains(QLatin1String("error: "));
}

// The time zone, for a test's scope.
class TimeZone
{
public:
    explicit TimeZone(const QByteArray &zone) : m_before(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZone()
    {
        if (m_before.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_before);
        tzset();
    }

private:
    QByteArray m_before;
};
