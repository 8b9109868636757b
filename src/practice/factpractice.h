// SPDX-License-Identifier: GPL-3.0-or-later
// FactPractice: My Facts, practice of one operation's facts in the practice
// window's session, the next fact chosen by a FactSchedule rather than at
// random.
//
// start() makes the schedule from the child's histories and fluency time and
// puts the first fact to the child (PracticeSession::newProblemWith); next()
// puts the schedule's next one. Each fact's first answer, right or wrong, and
// the seconds it took from the problem shown, teach the schedule; after each
// right answer fluentCountChanged says how many of the operation's facts are
// fluent, and a fact that has just become fluent is newlyFluent() until the
// next problem. Any problem the session makes otherwise (a Level item, the
// quiz) ends My Facts. No widgets here.
#pragma once

#include "practice/factschedule.h"
#include "practice/facts.h"

#include <QObject>

#include <optional>

class Clock;
class PracticeSession;
class RandomSource;

class FactPractice : public QObject
{
    Q_OBJECT
public:
    // Reviews are drawn from `random`; answers are timed by the session's clock.
    FactPractice(PracticeSession &session, RandomSource &random, QObject *parent = nullptr);
    ~FactPractice() override;

    bool isActive() const { return m_schedule.has_value(); }
    // The operation practised; meaningful while active.
    Operation operation() const { return m_operation; }

    // Starts practice of the operation's facts and puts up the first one.
    void start(Operation operation, const FactHistories &histories, FluencyTime fluency);
    // Goes on with the same operation from these histories and this fluency
    // time (another child practises, or the child's answers or fluency time
    // changed); the problem on show stays, and is answered as a fact still.
    void restart(const FactHistories &histories, FluencyTime fluency);
    // Puts up the next fact.
    void next();
    // Ends My Facts; the problem on show stays.
    void stop();

    // The operation's fluent facts, as the schedule knows them; 0 when not active.
    int fluentCount() const;
    // The fact that the latest answer made fluent; no fact otherwise.
    Fact newlyFluent() const { return m_newlyFluent; }
    // The fact on show, while it is one this practice put up.
    Fact current() const { return m_current; }

signals:
    void started(Operation operation);
    void stopped();
    // After each right answer, and when practice starts or restarts.
    void fluentCountChanged(int fluent);

private:
    void problemChanged();
    void answered(bool right);

    PracticeSession &m_session;
    Clock &m_clock;
    RandomSource &m_random;
    Operation m_operation = Operation::Addition;
    std::optional<FactSchedule> m_schedule;
    bool m_putting = false;      // the session's new problem is ours
    Fact m_current;
    bool m_answered = false;     // the current fact's first answer was taken
    qint64 m_shownAt = 0;
    Fact m_newlyFluent;
};
