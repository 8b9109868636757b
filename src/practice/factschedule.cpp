// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/factschedule.h"

#include <algorithm>
#include <limits>

namespace {

// shownAt of a fact neither answered before nor shown since the schedule began.
constexpr qint64 NeverShown = std::numeric_limits<qint64>::min();

} // namespace

FactSchedule::FactSchedule(Operation operation, const FactHistories &histories, FluencyTime fluency,
                           RandomSource &random)
    : m_operation(operation), m_fluency(fluency), m_random(random)
{
    m_counts[int(FactState::NotSeen)] = Fact::PerOperation;
    // Facts answered before are placed before problem 1 in the order of their
    // latest answers, so that the one answered longest ago is seen first.
    std::array<int, Fact::PerOperation> answered{};
    int answeredCount = 0;
    for (int i = 0; i < Fact::PerOperation; ++i) {
        Entry &entry = m_entries[i];
        entry.history = histories.of(Fact::atIndex(operation, i));
        entry.shownAt = NeverShown;
        setState(entry, factState(entry.history, m_fluency));
        if (!entry.history.isEmpty())
            answered[answeredCount++] = i;
    }
    std::stable_sort(answered.begin(), answered.begin() + answeredCount, [this](int x, int y) {
        return m_entries[x].history.latest().answeredAt < m_entries[y].history.latest().answeredAt;
    });
    for (int k = 0; k < answeredCount; ++k) {
        Entry &entry = m_entries[answered[k]];
        entry.shownAt = k - answeredCount + 1;
        // A miss among the latest answers, not yet mended: it comes back at once.
        int right = 0;
        for (int j = 0; j < entry.history.size() && right < RightToMend; ++j) {
            if (entry.history.at(j).firstTryRight) {
                ++right;
                continue;
            }
            entry.rightToMend = RightToMend - right;
            entry.missedAt = entry.shownAt;
            entry.dueAt = 1;
            break;
        }
    }
}

Fact FactSchedule::next()
{
    ++m_problem;
    int pick = dueReturn();
    if (pick < 0 && m_random.randomBelow(ReviewOneIn) == 0)
        pick = oldestIn(FactState::Fluent);
    if (pick < 0 && newInWindow() < NewPerWindow && learningCount() < LearningLimit)
        pick = easiestNew();
    for (FactState t : {FactState::Learning, FactState::Known, FactState::Fluent})
        if (pick < 0)
            pick = oldestIn(t);
    if (pick < 0)
        pick = fallback();

    std::rotate(m_recentNew.begin(), m_recentNew.begin() + 1, m_recentNew.end());
    m_recentNew.back() = isNew(pick);
    m_entries[pick].shownAt = m_problem;
    m_last = pick;
    return Fact::atIndex(m_operation, pick);
}

FactSchedule::Change FactSchedule::learn(Fact fact, bool firstTryRight, double seconds)
{
    if (!fact.isValid() || fact.operation() != m_operation)
        return {};
    const int i = fact.index();
    Entry &entry = m_entries[i];
    Change change{entry.state, entry.state};
    entry.history.addLatest(FactAnswer{firstTryRight, seconds, 0});
    setState(entry, factState(entry.history, m_fluency));
    change.after = entry.state;
    // An answer to a fact not shown here (the Level items drew it) was seen now.
    if (i != m_last)
        entry.shownAt = m_problem;

    if (!firstTryRight) {
        entry.rightToMend = RightToMend;
        entry.missedAt = m_problem;
        entry.dueAt = m_problem + FirstReturnAfter + 1;
    } else if (entry.rightToMend > 0 && --entry.rightToMend > 0) {
        entry.dueAt = m_problem + SecondReturnAfter + 1;
    }
    return change;
}

FactState FactSchedule::state(Fact fact) const
{
    return fact.isValid() && fact.operation() == m_operation ? m_entries[fact.index()].state : FactState::NotSeen;
}

const FactHistory &FactSchedule::history(Fact fact) const
{
    static const FactHistory none;
    return fact.isValid() && fact.operation() == m_operation ? m_entries[fact.index()].history : none;
}

int FactSchedule::count(FactState state) const
{
    return m_counts[int(state)];
}

bool FactSchedule::isMending(Fact fact) const
{
    return fact.isValid() && fact.operation() == m_operation && m_entries[fact.index()].rightToMend > 0;
}

bool FactSchedule::isNew(int i) const
{
    return m_entries[i].shownAt == NeverShown && m_entries[i].state == FactState::NotSeen;
}

bool FactSchedule::isWaiting(int i) const
{
    return m_entries[i].rightToMend > 0 && m_entries[i].dueAt > m_problem;
}

// The tier a fact is chosen from: a fact shown but never answered is being learnt.
FactState FactSchedule::tier(int i) const
{
    const FactState state = m_entries[i].state;
    return state == FactState::NotSeen && !isNew(i) ? FactState::Learning : state;
}

int FactSchedule::dueReturn() const
{
    int best = -1;
    for (int i = 0; i < Fact::PerOperation; ++i) {
        const Entry &e = m_entries[i];
        if (i == m_last || e.rightToMend == 0 || e.dueAt > m_problem)
            continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const Entry &b = m_entries[best];
        bool better;
        if (e.rightToMend != b.rightToMend)
            better = e.rightToMend > b.rightToMend;     // a first return before a second
        else if (e.rightToMend == RightToMend && e.missedAt != b.missedAt)
            better = e.missedAt > b.missedAt;           // the latest miss first
        else if (e.dueAt != b.dueAt)
            better = e.dueAt < b.dueAt;                 // the longest due first
        else
            better = Fact::atIndex(m_operation, i).easeRank() < Fact::atIndex(m_operation, best).easeRank();
        if (better)
            best = i;
    }
    return best;
}

int FactSchedule::oldestIn(FactState wanted) const
{
    int best = -1;
    for (int i = 0; i < Fact::PerOperation; ++i) {
        if (i == m_last || isNew(i) || isWaiting(i) || tier(i) != wanted)
            continue;
        const Entry &e = m_entries[i];
        if (best < 0 || e.shownAt < m_entries[best].shownAt
            || (e.shownAt == m_entries[best].shownAt
                && Fact::atIndex(m_operation, i).easeRank() < Fact::atIndex(m_operation, best).easeRank()))
            best = i;
    }
    return best;
}

int FactSchedule::easiestNew() const
{
    int best = -1;
    for (int i = 0; i < Fact::PerOperation; ++i) {
        if (i == m_last || !isNew(i))
            continue;
        if (best < 0 || Fact::atIndex(m_operation, i).easeRank() < Fact::atIndex(m_operation, best).easeRank())
            best = i;
    }
    return best;
}

int FactSchedule::fallback() const
{
    int best = -1;
    for (int i = 0; i < Fact::PerOperation; ++i) {
        if (i != m_last && isWaiting(i) && (best < 0 || m_entries[i].dueAt < m_entries[best].dueAt))
            best = i;
    }
    if (best < 0) {
        for (int i = 0; i < Fact::PerOperation; ++i) {
            if (i != m_last && !isNew(i) && (best < 0 || m_entries[i].shownAt < m_entries[best].shownAt))
                best = i;
        }
    }
    return best >= 0 ? best : easiestNew();
}

int FactSchedule::learningCount() const
{
    int count = 0;
    for (int i = 0; i < Fact::PerOperation; ++i)
        count += !isNew(i) && tier(i) == FactState::Learning;
    return count;
}

int FactSchedule::newInWindow() const
{
    return int(std::count(m_recentNew.begin(), m_recentNew.end(), true));
}

void FactSchedule::setState(Entry &entry, FactState state)
{
    --m_counts[int(entry.state)];
    ++m_counts[int(state)];
    entry.state = state;
}
