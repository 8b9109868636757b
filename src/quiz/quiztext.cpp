// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quiztext.h"

QString questionLine(qint64 number, ProblemKind kind, qint32 number1, qint32 number2)
{
    return QString::number(number) + QLatin1String("-) ") + questionText(kind, number1, number2);
}

QString optionsLine(const QStringList &captions)
{
    static const char *const letters[4] = {"a)", "  b)", "  c)", "  d)"};
    QString line;
    for (int i = 0; i < 4 && i < captions.size(); ++i)
        line += QLatin1String(letters[i]) + captions[i];
    return line;
}

QString stripNumber(const QString &text)
{
    if (text.isEmpty())
        return text;
    // The search starts at index 1, so a hyphen in the first character is passed over; "12-) 45 :
    // 9 = ?" gives "-) 45 : 9 = ?".
    const qsizetype hyphen = text.indexOf(QLatin1Char('-'), 1);
    // Text with no later hyphen strips to the empty string.
    return hyphen < 0 ? QString() : text.mid(hyphen);
}

QString trimmedOfControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

bool QuizText::contains(const QString &candidateLine) const
{
    if (m_lines.isEmpty())
        return false;
    // Past the last question line the quiz reads as the empty text.
    const QString question = stripNumber(candidateLine);
    // Once any question exists, a candidate with no hyphen after its first character strips to
    // empty and so counts as already there.
    return question.isEmpty() || m_questions.contains(question);
}

void QuizText::append(const QString &questionLine, const QString &optionsLine)
{
    // Three lines per question is what questionCount divides by.
    m_lines << questionLine << optionsLine << QString();
    m_questions.insert(stripNumber(questionLine));
}

QString QuizText::text() const
{
    // The trim drops the trailing empty line of the last question.
    return trimmedOfControls(m_lines.join(QLatin1String("\r\n")));
}
