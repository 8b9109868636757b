// SPDX-License-Identifier: GPL-3.0-or-later
// FactSchedule: which fact of one operation the child practises next, so that
// missed and slow facts come back until they are known, rather than a random
// problem.
//
// It is made from the child's histories of the operation's 81 facts, as the
// answers kept give them, and then learns from each answer. The rules, in the
// order they are applied when a fact is chosen (never the fact just shown):
//   1. A fact answered wrong comes back after 2 other problems, and again after
//      about 5 more, until it has been right at the first try twice. A fact
//      whose latest answers hold such a miss comes back at once. Of two due at
//      once, the one missed last goes first, so that a new miss always comes
//      back in time; then a second return, the longest due first.
//   2. About 1 problem in 5 (a draw from the random source) reviews a fluent
//      fact, the one seen longest ago.
//   3. A new fact, easiest first, while fewer than 2 of the last 10 problems
//      brought one and fewer than 4 facts are still being learnt.
//   4. A learning fact (or one shown and left unanswered), else a known one,
//      else a fluent one: the one seen longest ago, and of equals the easiest.
//   5. When none of these is left (a few facts in play, all waiting to come
//      back), the fact due back soonest; else one seen before, longest ago;
//      else the easiest new one.
// Problems are counted from 1 as they are chosen. No widgets here.
#pragma once

#include "practice/facts.h"

#include <QtGlobal>

#include <array>

class RandomSource;

class FactSchedule
{
public:
    static constexpr int FirstReturnAfter = 2;     // other problems before a missed fact comes back
    static constexpr int SecondReturnAfter = 5;    // and again after about as many more
    static constexpr int RightToMend = 2;          // right answers at the first try that end the returns
    static constexpr int NewWindow = 10;           // problems ...
    static constexpr int NewPerWindow = 2;         // ... that bring at most as many new facts
    static constexpr int LearningLimit = 4;        // no new fact while as many are being learnt
    static constexpr int ReviewOneIn = 5;          // a fluent fact's review, about 1 problem in as many

    // What one answer did to its fact.
    struct Change {
        FactState before = FactState::NotSeen;
        FactState after = FactState::NotSeen;
        bool becameFluent() const { return after == FactState::Fluent && before != FactState::Fluent; }
    };

    // The schedule of `operation`'s facts, from the histories of `histories`,
    // judged by `fluency`; reviews are drawn from `random`, which outlives it.
    FactSchedule(Operation operation, const FactHistories &histories, FluencyTime fluency, RandomSource &random);

    Operation operation() const { return m_operation; }

    // Chooses the next fact and counts it as shown.
    Fact next();

    // Learns from the child's answer to a fact: right at the first try or not,
    // and the seconds it took. Call it once for each problem the child answers
    // (whichever way the problem came), when its first answer is known. An
    // answer to another operation's fact changes nothing.
    Change learn(Fact fact, bool firstTryRight, double seconds);

    FactState state(Fact fact) const;
    const FactHistory &history(Fact fact) const;
    // How many of the operation's facts are in a state.
    int count(FactState state) const;
    // True while a fact is to come back for a miss: answered wrong, and not yet
    // right at the first try twice since.
    bool isMending(Fact fact) const;
    // Problems chosen so far.
    qint64 problems() const { return m_problem; }

private:
    struct Entry {
        FactHistory history;
        FactState state = FactState::NotSeen;
        qint64 shownAt = 0;      // the problem it was last shown; loaded facts before 1, by answer time
        int rightToMend = 0;     // right answers still needed after a miss
        qint64 missedAt = 0;     // the problem of the last miss
        qint64 dueAt = 0;        // the problem from which it is to come back
    };

    bool isNew(int i) const;
    bool isWaiting(int i) const;
    FactState tier(int i) const;
    int dueReturn() const;
    int oldestIn(FactState tier) const;
    int easiestNew() const;
    int fallback() const;
    int learningCount() const;
    int newInWindow() const;
    void setState(Entry &entry, FactState state);

    Operation m_operation;
    FluencyTime m_fluency;
    RandomSource &m_random;
    std::array<Entry, Fact::PerOperation> m_entries;
    std::array<int, 4> m_counts{};
    qint64 m_problem = 0;
    int m_last = -1;
    // Whether each of the last NewWindow - 1 problems brought a new fact, the latest last.
    std::array<bool, NewWindow - 1> m_recentNew{};
};
