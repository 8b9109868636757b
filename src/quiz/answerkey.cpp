// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/answerkey.h"

#include "practice/problems.h"

#include <QRegularExpression>

#include <limits>

namespace {

// "7-) " and what follows it.
const QRegularExpression &questionPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+)-\\)(.*)$"));
    return pattern;
}

// "45 : 9 = ?", with any blanks around the parts.
const QRegularExpression &problemPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(-?\\d+)\\s*([-+x:])\\s*(-?\\d+)\\s*=\\s*\\?\\s*$"));
    return pattern;
}

// "a)5  b)12  c)7  d)9": four options, each a text without blanks.
const QRegularExpression &optionsPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*a\\)(\\S*)\\s+b\\)(\\S*)\\s+c\\)(\\S*)\\s+d\\)(\\S*)\\s*$"));
    return pattern;
}

// The kind at level 1 of the operation with this sign, or none; the right
// result depends on the operation alone.
ProblemKind kindOfSign(QChar sign)
{
    for (Operation operation : {Operation::Addition, Operation::Subtraction, Operation::Multiplication,
                                Operation::Division}) {
        const ProblemKind kind(operation, 1);
        if (QLatin1Char(kind.sign()[1]) == sign)
            return kind;
    }
    return {};
}

} // namespace

// The same test as questionPattern(), by hand: most lines of a quiz are no
// question lines, and this is what tells them apart quickly.
bool isQuestionLine(const QString &line)
{
    const auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    qsizetype i = 0;
    while (i < line.size() && blank(line[i]))
        ++i;
    const qsizetype digits = i;
    while (i < line.size() && line[i] >= u'0' && line[i] <= u'9')
        ++i;
    return i > digits && QStringView(line).mid(i, 2) == u"-)";
}

std::optional<qint32> questionResult(const QString &line)
{
    const QRegularExpressionMatch question = questionPattern().match(line);
    if (!question.hasMatch())
        return std::nullopt;
    const QRegularExpressionMatch problem = problemPattern().match(question.captured(2));
    if (!problem.hasMatch())
        return std::nullopt;
    bool firstOk = false, secondOk = false;
    const qint32 a = problem.captured(1).toInt(&firstOk);
    const qint32 b = problem.captured(3).toInt(&secondOk);
    const ProblemKind kind = kindOfSign(problem.captured(2).at(0));
    if (!firstOk || !secondOk || !kind.isValid())
        return std::nullopt;

    // The exact result first, so that the practice's arithmetic is only asked
    // where it cannot overflow; a quiz's division always comes out even.
    qint64 exact = 0;
    switch (kind.operation()) {
    case Operation::Addition: exact = qint64(a) + b; break;
    case Operation::Subtraction: exact = qint64(a) - b; break;
    case Operation::Multiplication: exact = qint64(a) * b; break;
    case Operation::Division:
        if (b == 0 || qint64(a) % b != 0)
            return std::nullopt;
        exact = qint64(a) / b;
        break;
    }
    if (exact < std::numeric_limits<qint32>::min() || exact > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return rightResult(kind, a, b);
}

QChar optionLetter(const QString &optionsLine, qint32 result)
{
    const QRegularExpressionMatch options = optionsPattern().match(optionsLine);
    if (!options.hasMatch())
        return QLatin1Char('?');
    const QString right = QString::number(result);
    QChar letter = QLatin1Char('?');
    int found = 0;
    for (int i = 0; i < 4; ++i) {
        if (options.captured(i + 1) == right) {
            letter = QLatin1Char(char('a' + i));
            ++found;
        }
    }
    return found == 1 ? letter : QLatin1Char('?');
}

QStringList optionTexts(const QString &optionsLine)
{
    const QRegularExpressionMatch options = optionsPattern().match(optionsLine);
    if (!options.hasMatch())
        return {};
    return {options.captured(1), options.captured(2), options.captured(3), options.captured(4)};
}

QList<AnswerKeyEntry> answerKey(const QStringList &lines)
{
    QList<AnswerKeyEntry> key;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!isQuestionLine(lines[i]))
            continue;
        const QRegularExpressionMatch question = questionPattern().match(lines[i]);
        if (!question.hasMatch())
            continue;
        AnswerKeyEntry entry{question.captured(1), QLatin1Char('?')};
        const std::optional<qint32> result = questionResult(lines[i]);
        if (result && i + 1 < lines.size())
            entry.letter = optionLetter(lines[i + 1], *result);
        key << entry;
    }
    return key;
}

QString keyEntryText(const AnswerKeyEntry &entry)
{
    return entry.number + QLatin1String("-) ") + entry.letter;
}
