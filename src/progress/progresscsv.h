// SPDX-License-Identifier: GPL-3.0-or-later
// The progress store's rows as CSV, for a spreadsheet or a teacher's script:
// UTF-8, a header line with the table's column names, one line per row, as RFC
// 4180 has it (fields separated by commas, lines ended by CR LF, a field that
// holds a comma, a double quote or a line break put in double quotes with its
// double quotes doubled). No widgets here.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class ProgressStore;

// A field as it stands in a line: quoted where it must be.
QString csvField(const QString &text);

// The header line (with the child's name first once children are named), and
// a row's line from its values, each with its CR LF.
QByteArray csvHeader(bool withChild = false);
QByteArray csvLine(const QStringList &values);

// The rows of a child (-1: every row) with the header line first, into `csv`.
// False when the store could not be read; its errorString() says why.
bool progressCsv(ProgressStore &store, qint64 child, QByteArray &csv);
