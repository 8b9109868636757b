// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/progresscsv.h"

#include "progress/progressstore.h"

#include <QStringList>

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

QByteArray csvHeader()
{
    return QByteArrayLiteral("answered_at,operation,level,question,solved,first_try_right,tries,seconds\r\n");
}

QByteArray csvLine(const AnswerRecord &record)
{
    const QStringList fields{
        storedTime(record.answeredAt),
        operationSymbol(record.kind),
        QString::number(record.kind.level()),
        record.question,
        QString::number(int(record.solved)),
        QString::number(int(record.firstTryRight)),
        QString::number(record.tries),
        // A point before the decimals, whatever the user's language.
        QString::number(record.seconds, 'f', 3),
    };
    QStringList quoted;
    for (const QString &field : fields)
        quoted << csvField(field);
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

bool progressCsv(ProgressStore &store, QByteArray &csv)
{
    csv = csvHeader();
    return store.forEachRecord([&csv](const AnswerRecord &record) { csv += csvLine(record); });
}
