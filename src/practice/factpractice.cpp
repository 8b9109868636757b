// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/factpractice.h"

#include "base/clock.h"
#include "practice/session.h"

#include <algorithm>

FactPractice::FactPractice(PracticeSession &session, RandomSource &random, QObject *parent)
    : QObject(parent), m_session(session), m_clock(session.clock()), m_random(random)
{
    // The session emits problemChanged for every new problem, whoever asked for it; m_putting is
    // what lets problemChanged tell this practice's facts from the session's own problems.
    connect(&session, &PracticeSession::problemChanged, this, &FactPractice::problemChanged);
    connect(&session, &PracticeSession::answeredRight, this, [this] { answered(true); });
    connect(&session, &PracticeSession::answeredWrong, this, [this] { answered(false); });
}

FactPractice::~FactPractice() = default;

void FactPractice::start(Operation operation, const FactHistories &histories, FluencyTime fluency)
{
    m_operation = operation;
    // emplace replaces any schedule already there, so calling start() while active begins afresh
    // with the new operation and histories.
    m_schedule.emplace(operation, histories, fluency, m_random);
    emit started(operation);
    emit fluentCountChanged(fluentCount());
    next();
}

void FactPractice::restart(const FactHistories &histories, FluencyTime fluency)
{
    if (!isActive())
        return;
    m_schedule.emplace(m_operation, histories, fluency, m_random);
    emit fluentCountChanged(fluentCount());
}

void FactPractice::next()
{
    if (!isActive())
        return;
    const Fact fact = m_schedule->next();
    // While m_putting is set, a problemChanged that the session emits within this call takes the
    // problem as the fact; one emitted at any other time ends My Facts.
    m_putting = true;
    const bool put = m_session.newProblemWith(fact.kind(), fact.number1(), fact.number2());
    m_putting = false;
    // If the session puts up no problem, practice ends rather than waiting on a fact that never
    // shows.
    if (!put)
        stop();
}

void FactPractice::stop()
{
    // These are cleared even when already inactive, so current() and newlyFluent() give no fact
    // after any stop().
    m_current = {};
    m_newlyFluent = {};
    if (!isActive())
        return;
    m_schedule.reset();
    emit stopped();
}

int FactPractice::fluentCount() const
{
    return isActive() ? m_schedule->count(FactState::Fluent) : 0;
}

void FactPractice::problemChanged()
{
    m_newlyFluent = {};
    if (!m_putting) {
        // A problem of a kind, not of My Facts: a Level item, Next after it, or the quiz.
        stop();
        return;
    }
    // A question that reads as no fact leaves m_current invalid, and answered() then ignores every
    // answer to it.
    m_current = Fact::ofQuestion(m_session.question());
    m_answered = false;
    m_shownAt = m_clock.millisecondsSinceEpoch();
}

void FactPractice::answered(bool right)
{
    if (!isActive() || !m_current.isValid())
        return;
    m_newlyFluent = {};
    // Only the first answer teaches the schedule: a wrong answer followed by a right one is
    // learned once, as wrong.
    if (!m_answered) {
        m_answered = true;
        // A clock set back while the fact was on show counts no time, never less.
        const double seconds = std::max<qint64>(0, m_clock.millisecondsSinceEpoch() - m_shownAt) / 1000.0;
        if (m_schedule->learn(m_current, right, seconds).becameFluent())
            m_newlyFluent = m_current;
    }
    if (right)
        emit fluentCountChanged(fluentCount());
}
