// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/facts.h"

#include <algorithm>
#include <tuple>

namespace {

// The order of easiestFirst(): the larger number, then the smaller, then a.
auto easeKey(int a, int b)
{
    // Tuples compare member by member: 1 x 2 gives (2, 1, 1) and 2 x 1 gives (2, 1, 2), so 1 x 2
    // comes first.
    return std::make_tuple(std::max(a, b), std::min(a, b), a);
}

// easeRank by index, the same for every operation.
const std::array<int, Fact::PerOperation> &easeRanks()
{
    // The table is built on the first call only and then shared by every caller.
    static const std::array<int, Fact::PerOperation> ranks = [] {
        std::array<int, Fact::PerOperation> order{};
        for (int i = 0; i < Fact::PerOperation; ++i)
            order[i] = i;
        // Each index x stands for the fact a = x / 9 + 1, b = x % 9 + 1, and the indices are
        // sorted by that fact's ease.
        std::sort(order.begin(), order.end(), [](int x, int y) {
            return easeKey(x / 9 + 1, x % 9 + 1) < easeKey(y / 9 + 1, y % 9 + 1);
        });
        std::array<int, Fact::PerOperation> rank{};
        // This inverts the sorted order: order[r] is the index at rank r, and rank[i] is the rank
        // of index i. Index 1 (1, 2) gets rank 1; index 9 (2, 1) gets rank 2.
        for (int r = 0; r < Fact::PerOperation; ++r)
            rank[order[r]] = r;
        return rank;
    }();
    return ranks;
}

// Reads a whole number as the practice window writes one: digits only, no sign,
// no leading zero but in "0", at most five digits (the largest is 9801).
bool readNumber(QStringView text, qsizetype &at, qint32 &number)
{
    const qsizetype start = at;
    number = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        // A sixth digit fails the read, which also keeps number within 99999 and well inside
        // qint32.
        if (at - start == 5)
            return false;
        number = number * 10 + (text[at].unicode() - u'0');
        ++at;
    }
    const qsizetype digits = at - start;
    // No digits at all fails, and so does a leading zero: "07" fails, while "0" reads as 0.
    return digits > 0 && (digits == 1 || text[start] != u'0');
}

// at moves past the text only when it matches; on failure it stays where it was.
bool readText(QStringView text, qsizetype &at, QLatin1String expected)
{
    if (!text.mid(at).startsWith(expected))
        return false;
    at += expected.size();
    return true;
}

} // namespace

Fact Fact::ofQuestion(QStringView question)
{
    qsizetype at = 0;
    qint32 number1 = 0;
    qint32 number2 = 0;
    if (!readNumber(question, at, number1))
        return {};
    Operation operation = Operation::Addition;
    bool signFound = false;
    // The signs are tried in the order of the operations' values 1 to 4; when the loop stops,
    // operation is the one whose sign matched.
    for (int op = 1; op <= 4 && !signFound; ++op) {
        operation = Operation(op);
        signFound = readText(question, at, ProblemKind(operation, 1).sign());
    }
    if (!signFound || !readNumber(question, at, number2) || !readText(question, at, QLatin1String(" = ")))
        return {};
    const Fact fact = ofOperands(operation, number1, number2);
    // Operands that make no fact end here: "7 - 7" gives a = 0, and "12 x 3" has a row beyond 9.
    if (!fact.isValid())
        return {};
    // A question is accepted when "?" is all that remains after " = ".
    if (question.mid(at) == u"?")
        return fact;
    qint32 result = 0;
    // A result must fill the rest of the text and be right: "7 x 8 = 56" passes, while "7 x 8 =
    // 57" and "7 x 8 = 56 " fail.
    if (!readNumber(question, at, result) || at != question.size() || result != fact.result())
        return {};
    return fact;
}

Fact Fact::ofOperands(Operation operation, qint32 number1, qint32 number2)
{
    switch (operation) {
    case Operation::Addition:
    case Operation::Multiplication:
        return Fact(operation, number1, number2);
    case Operation::Subtraction:
        // The difference is taken in 64 bits and clamped to 0 .. 10, so no int overflows and
        // anything outside 1 .. 9 makes the constructor give no fact: 13 and 5 give a = 8, while 7
        // and 7 give 0.
        return Fact(operation, int(std::clamp<qint64>(qint64(number1) - number2, 0, Largest + 1)), number2);
    case Operation::Division:
        // The divisor is checked before the %, so it is never 0; 56 and 7 give a = 8, b = 7.
        if (number2 < Smallest || number2 > Largest || number1 % number2 != 0)
            return {};
        return Fact(operation, number1 / number2, number2);
    }
    return {};
}

std::array<Fact, Fact::PerOperation> Fact::allOf(Operation operation)
{
    std::array<Fact, PerOperation> facts;
    for (int i = 0; i < PerOperation; ++i)
        facts[i] = atIndex(operation, i);
    return facts;
}

std::array<Fact, Fact::PerOperation> Fact::easiestFirst(Operation operation)
{
    std::array<Fact, PerOperation> facts;
    // Each fact goes to the slot of its rank, turning the grid order into the easiest-first order.
    for (int i = 0; i < PerOperation; ++i)
        facts[easeRanks()[i]] = atIndex(operation, i);
    return facts;
}

int Fact::easeRank() const
{
    Q_ASSERT(isValid());
    return easeRanks()[index()];
}

qint32 Fact::number1() const
{
    switch (operation()) {
    case Operation::Subtraction: return m_a + m_b;
    case Operation::Division: return m_a * m_b;
    default: return m_a;
    }
}

qint32 Fact::number2() const
{
    return m_b;
}

qint32 Fact::result() const
{
    switch (operation()) {
    case Operation::Addition: return m_a + m_b;
    case Operation::Multiplication: return m_a * m_b;
    default: return m_a;
    }
}

ProblemKind Fact::kind() const
{
    Q_ASSERT(isValid());
    // Only subtraction and division can have number1 above 9 (a sum up to 18, a product up to 81),
    // and those are drawn at level 2.
    return ProblemKind(operation(), number1() <= Largest ? 1 : 2);
}

QString Fact::questionText() const
{
    return ::questionText(kind(), number1(), number2());
}

void FactHistory::addOlder(const FactAnswer &answer)
{
    if (m_size < Length)
        m_answers[m_size++] = answer;
}

void FactHistory::addLatest(const FactAnswer &answer)
{
    // The kept answers move one place older; when the history is full, the oldest is overwritten:
    // [x, y, z] becomes [new, x, y].
    for (int i = std::min(m_size, Length - 1); i > 0; --i)
        m_answers[i] = m_answers[i - 1];
    m_answers[0] = answer;
    m_size = std::min(m_size + 1, Length);
}

FactState factState(const FactHistory &history, FluencyTime fluency)
{
    if (history.isEmpty())
        return FactState::NotSeen;
    int right = 0;
    bool allInTime = true;
    for (int i = 0; i < history.size(); ++i) {
        const FactAnswer &answer = history.at(i);
        // Only first-try-right answers are timed, so a slow wrong answer never stands in the way
        // of fluency.
        if (answer.firstTryRight) {
            ++right;
            allInTime = allInTime && fluency.admits(answer.seconds);
        }
    }
    // For example, right in 2 s, wrong, then right in 4 s with a fluency time of 3 gives Known;
    // with 6 it gives Fluent.
    if (right < 2)
        return FactState::Learning;
    return allInTime ? FactState::Fluent : FactState::Known;
}

bool FactHistories::addOlder(QStringView question, const FactAnswer &answer)
{
    const Fact fact = Fact::ofQuestion(question);
    if (!fact.isValid())
        return false;
    addOlder(fact, answer);
    return true;
}

void FactHistories::addOlder(Fact fact, const FactAnswer &answer)
{
    // An answer to no fact is dropped without a word, since find() gives null for it.
    if (FactHistory *history = find(fact))
        history->addOlder(answer);
}

void FactHistories::addLatest(Fact fact, const FactAnswer &answer)
{
    if (FactHistory *history = find(fact))
        history->addLatest(answer);
}

const FactHistory &FactHistories::of(Fact fact) const
{
    // A single shared empty history answers every invalid fact, so the caller always gets a
    // reference it can read.
    static const FactHistory none;
    if (!fact.isValid())
        return none;
    return m_histories[slot(fact)];
}

FactCounts FactHistories::counts(Operation operation, FluencyTime fluency) const
{
    FactCounts counts;
    for (const Fact &fact : Fact::allOf(operation)) {
        switch (state(fact, fluency)) {
        case FactState::NotSeen: ++counts.notSeen; break;
        case FactState::Learning: ++counts.learning; break;
        case FactState::Known: ++counts.known; break;
        case FactState::Fluent: ++counts.fluent; break;
        }
    }
    return counts;
}

FactHistory *FactHistories::find(Fact fact)
{
    return fact.isValid() ? &m_histories[slot(fact)] : nullptr;
}

int FactHistories::slot(Fact fact)
{
    // Each operation fills its own block of 81 slots, found from its value minus 1, and the fact's
    // index sits within that block.
    return (int(fact.operation()) - 1) * Fact::PerOperation + fact.index();
}
