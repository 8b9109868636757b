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

QByteArray csvHeader(bool withChild)
{
    return QByteArray(withChild ? "child," : "")
           + QByteArrayLiteral("answered_at,operation,level,question,solved,first_try_right,tries,seconds\r\n");
}

QByteArray csvLine(const QStringList &values)
{
    QStringList quoted;
    for (const QString &value : values)
        quoted << csvField(value);
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

bool progressCsv(ProgressStore &store, qint64 child, QByteArray &csv)
{
    csv = csvHeader(store.hasChildren());
    // The values as the file holds them, so that a row another program wrote
    // is exported as it is, whatever it holds.
    return store.forEachStoredRow(child, [&csv](const QStringList &values) { csv += csvLine(values); });
}
