// SPDX-License-Identifier: GPL-3.0-or-later
// The answer key of a quiz text, worked out from the text as it stands, so
// that it follows the teacher's edits. No widgets here.
//
// A question line is a line that begins with a number and "-)": "7-) 45 : 9 = ?".
// Its right result is computed as the practice problems compute it, and its key
// is the letter of the option on the next line that equals that result. When
// the line no longer reads as a problem, or the next line does not hold the
// right result exactly once among four options a) to d), the key is "?".
#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct AnswerKeyEntry {
    QString number;   // the question's number as its line gives it
    QChar letter;     // 'a' to 'd', or '?' when the text does not tell
    bool operator==(const AnswerKeyEntry &) const = default;
};

// True for a line that begins with a number and "-)": the line of a question,
// whether or not the rest still reads as a problem.
bool isQuestionLine(const QString &line);

// The right result of a question line that reads as a problem ("a op b = ?",
// with one of the quiz's operators " + ", " - ", " x ", " : "); nothing for any
// other line, for a division that does not come out even, and for a result
// beyond the quiz's whole numbers.
std::optional<qint32> questionResult(const QString &line);

// The letter of the option that equals the result: 'a' to 'd' when exactly one
// of the four options of an options line "a)5  b)12  c)7  d)9" is that
// result's decimal text, '?' otherwise.
QChar optionLetter(const QString &optionsLine, qint32 result);

// The four option texts of an options line "a)5  b)12  c)7  d)9" ("5", "12",
// "7", "9"); empty for a line that is no options line.
QStringList optionTexts(const QString &optionsLine);

// One entry for every question line of the text's lines, in order.
QList<AnswerKeyEntry> answerKey(const QStringList &lines);

// "N-) x", as the key page lists it.
QString keyEntryText(const AnswerKeyEntry &entry);
