// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quizgenerator.h"

#include "practice/session.h"

#include <algorithm>

QuizGenerator::QuizGenerator(PracticeSession &session, const Counts &countsByKind)
    : m_session(session), m_counts(countsByKind)
{
    for (int type = 1; type <= KindCount; ++type)
        m_wanted += wantedOf(type);
    nextTurn();
}

int QuizGenerator::wantedOf(int problemType) const
{
    const int count = m_counts[problemType - 1];
    return count <= 0 ? 0 : std::min(count, kindOf(problemType).differentQuestions);
}

bool QuizGenerator::nextTurn()
{
    m_acceptedThisTurn = 0;
    // The first candidate of a turn takes the reading as it is.
    m_waitForClock = false;
    do {
        ++m_problemType;
    } while (m_problemType <= KindCount && wantedOf(m_problemType) == 0);
    return m_problemType <= KindCount;
}

bool QuizGenerator::finished() const
{
    return m_problemType > KindCount;
}

void QuizGenerator::step()
{
    if (finished())
        return;
    m_lastReading = m_session.clock().millisecondsOfDay();
    m_waitForClock = true;
    m_session.newProblem(m_problemType);
    const QString candidate = questionLine(m_quiz.questionCount() + 1, m_problemType,
                                           m_session.number1(), m_session.number2());
    if (m_quiz.contains(candidate))
        return;
    m_quiz.append(candidate, optionsLine(m_session.answerTexts()));
    if (++m_acceptedThisTurn == wantedOf(m_problemType))
        nextTurn();
}

bool QuizGenerator::takeCandidate()
{
    if (m_waitForClock)
        m_session.clock().waitForChange(m_lastReading);
    const qint64 before = questionsDone();
    step();
    return questionsDone() != before;
}

QString QuizGenerator::run(const std::function<void(qint64, qint64)> &progress)
{
    while (!finished()) {
        if (takeCandidate() && progress)
            progress(questionsDone(), m_wanted);
    }
    return text();
}
