// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/session.h"

PracticeSession::PracticeSession(Clock &clock, RandomSource &random, QObject *parent)
    : QObject(parent), m_clock(clock), m_random(random)
{
}

QString PracticeSession::resultText() const
{
    return QString::number(rightResult(m_kind, m_number1, m_number2));
}

void PracticeSession::newProblem(ProblemKind kind)
{
    // Kind none is ignored, and the current problem stays as it is.
    if (!kind.isValid())
        return;
    m_random.reseedFromClock(m_clock);
    show(kind, drawProblem(kind, m_random));
}

bool PracticeSession::newProblemWith(ProblemKind kind, qint32 number1, qint32 number2)
{
    // A question the kind cannot draw is refused before reseeding, leaving the state and the
    // random source untouched.
    if (!drawsQuestion(kind, number1, number2))
        return false;
    m_random.reseedFromClock(m_clock);
    show(kind, problemWith(kind, number1, number2, m_random));
    return true;
}

// questionText ends the stored question with '?', which checkAnswer later replaces.
void PracticeSession::show(ProblemKind kind, const Problem &problem)
{
    m_kind = kind;
    m_number1 = problem.number1;
    m_number2 = problem.number2;
    m_answerButton = problem.answerButton;
    m_answerTexts.clear();
    for (qint32 answer : problem.answers)
        m_answerTexts << QString::number(answer);
    m_question = questionText(kind, m_number1, m_number2);
    emit problemChanged();
}

PracticeSession::Verdict PracticeSession::checkAnswer(const QString &answerText)
{
    // Before the first problem there is nothing to divide by, and no answer is right.
    if (!hasProblem() || answerText != resultText()) {
        // hasProblem is tested before resultText, so kind none never reaches the division.
        emit answeredWrong();
        return Verdict::Wrong;
    }
    const QString result = resultText();
    // The first right answer completes the question; later ones leave it as it is.
    if (awaitsAnswer()) {
        // Removing the '?' and appending the result turns "12 : 3 = ?" into "12 : 3 = 4".
        m_question.chop(1);
        m_question += result;
    }
    emit answeredRight(result);
    return Verdict::Right;
}
