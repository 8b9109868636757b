// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz text: question and options lines, stripNumber, and the text a quiz
// grows into. No widgets here.
#pragma once

#include "practice/problems.h"

#include <QSet>
#include <QString>
#include <QStringList>

// "7-) 45 : 9 = ?"
QString questionLine(qint64 number, ProblemKind kind, qint32 number1, qint32 number2);

// "a)5  b)12  c)7  d)9" from the four answer texts.
QString optionsLine(const QStringList &captions);

// The text from its first "-" after the first character on: "12-) 45 : 9 = ?" gives "-) 45 : 9 = ?".
QString stripNumber(const QString &text);

// The text without leading and trailing characters of codes 0 to 32.
QString trimmedOfControls(const QString &text);

// A quiz as it grows: per question a question line, an options line and an empty
// line. Beside the lines it keeps the questions without their numbers, so that a
// repeat is found at once however long the quiz is.
class QuizText
{
public:
    // True when a question that differs from the candidate at most in its number
    // is already in the quiz.
    bool contains(const QString &candidateLine) const;

    void append(const QString &questionLine, const QString &optionsLine);

    qint64 questionCount() const { return m_lines.size() / 3; }
    const QStringList &lines() const { return m_lines; }

    // The lines joined by CR LF, trimmed at both ends.
    QString text() const;

private:
    QStringList m_lines;
    QSet<QString> m_questions;   // stripNumber of every question line
};
