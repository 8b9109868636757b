// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a printed PDF back in tests: its text with pdftotext, its pages and
// title with pdfinfo.
#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What a printed PDF holds: its text, line by line, its number of pages and its title.
struct Printed {
    QStringList lines;                // non-empty lines, blanks collapsed
    QList<QStringList> pageLines;     // the same, page by page
    int pages = 0;
    QString title;
    QString pageSize;                 // as pdfinfo names it: "A4", "letter"
};

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline Printed readPdf(const QString &path)
{
    Printed printed;
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // pdftotext ends every page with a form feed.
    for (const QString &page : text.split(QLatin1Char('\f'))) {
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            const QString simple = line.simplified();
            if (!simple.isEmpty())
                lines << simple;
        }
        printed.lines << lines;
        printed.pageLines << lines;
    }
    if (!printed.pageLines.isEmpty() && printed.pageLines.last().isEmpty())
        printed.pageLines.removeLast();
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(info);
    printed.pages = match.hasMatch() ? match.captured(1).toInt() : 0;
    const QRegularExpression title(QStringLiteral("^Title:[ \\t]*(.*)$"), QRegularExpression::MultilineOption);
    printed.title = title.match(info).captured(1).trimmed();
    const QRegularExpression size(QStringLiteral("^Page size:.*\\((\\w+)\\)"), QRegularExpression::MultilineOption);
    printed.pageSize = size.match(info).captured(1);
    return printed;
}

// The display lines as pdftotext gives them back: blanks collapsed, empty ones left out.
inline QStringList visible(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines) {
        if (!line.simplified().isEmpty())
            result << line.simplified();
    }
    return result;
}

