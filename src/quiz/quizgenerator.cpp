// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quizgenerator.h"

#include "practice/session.h"

#include <algorithm>

QuizGenerator::QuizGenerator(PracticeSession &session, const Counts &countsByKind)
    : m_session(session), m_counts(countsByKind)
{
    // The total caps each kind at its different questions, so progress reaches exactly this number
    // when the quiz is finished.
    for (const ProblemKind kind : ProblemKind::all())
        m_wanted += wantedOf(kind);
    nextTurn();
}

int QuizGenerator::wantedOf(ProblemKind kind) const
{
    const int count = m_counts[kind.code() - 1];
    // A count of 10 for a kind with 6 different questions gives 6; zero or negative gives 0.
    return count <= 0 ? 0 : std::min(count, kind.differentQuestions());
}

bool QuizGenerator::nextTurn()
{
    m_acceptedThisTurn = 0;
    // The first candidate of a turn takes the reading as it is.
    m_waitForClock = false;
    do {
        // Kinds that want no questions are skipped; stepping past the last code leaves no valid
        // kind, which ends the quiz.
        m_kind = ProblemKind::fromCode(m_kind.code() + 1);
    } while (m_kind.isValid() && wantedOf(m_kind) == 0);
    return m_kind.isValid();
}

bool QuizGenerator::finished() const
{
    // Past the last kind there is none.
    return !m_kind.isValid();
}

void QuizGenerator::step()
{
    if (finished())
        return;
    // The reading is taken before the problem is made, so the next candidate waits until the clock
    // leaves the reading that seeded this one.
    m_lastReading = m_session.clock().millisecondsOfDay();
    m_waitForClock = true;
    m_session.newProblem(m_kind);
    const QString candidate = questionLine(m_quiz.questionCount() + 1, m_kind,
                                           m_session.number1(), m_session.number2());
    // A duplicate is dropped without counting toward the turn, yet the next candidate still waits
    // for the clock.
    if (m_quiz.contains(candidate))
        return;
    m_quiz.append(candidate, optionsLine(m_session.answerTexts()));
    if (++m_acceptedThisTurn == wantedOf(m_kind))
        nextTurn();
}

bool QuizGenerator::takeCandidate()
{
    if (m_waitForClock)
        m_session.clock().waitForChange(m_lastReading);
    const qint64 before = questionsDone();
    step();
    // A changed question count is the only sign that the candidate was accepted.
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
