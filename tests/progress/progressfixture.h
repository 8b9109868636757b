// SPDX-License-Identifier: GPL-3.0-or-later
// What the progress suites share: a connection of their own to a progress
// file, as a teacher's script or a second copy of the program has, and rows
// made to order.
#pragma once

#include "progress/progressstore.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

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
