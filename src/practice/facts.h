// SPDX-License-Identifier: GPL-3.0-or-later
// The facts a child learns by heart, and how well the child knows each.
//
// A fact is made of two numbers a and b from 1 to 9: the 81 sums a + b, the 81
// products a x b, and their inverses, (a + b) - b and (a x b) : b. A fact of
// subtraction or division is known by the sum or product it undoes, so every
// operation's facts fill the same grid of 9 rows (a) and 9 columns (b):
//
//   addition         a + b          "8 + 5 = ?"    row 8, column 5
//   subtraction      (a + b) - b    "13 - 5 = ?"   row 8, column 5
//   multiplication   a x b          "7 x 8 = ?"    row 7, column 8
//   division         (a x b) : b    "56 : 7 = ?"   row 8, column 7
//
// A question is a fact whatever kind drew it: "13 - 5 = ?" is drawn at level 2,
// "8 - 5 = ?" at level 1. A fact's state comes from the child's latest answers
// to it (FactHistory): learning until it is right at the first try in 2 of its
// last 3 answers, fluent once those right answers all came within the child's
// fluency time. FactHistories gathers the histories of every fact from the
// answers kept, latest first. No widgets here.
#pragma once

#include "practice/problems.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>

class Fact
{
public:
    static constexpr int Smallest = 1;
    static constexpr int Largest = 9;
    static constexpr int PerOperation = 81;

    // No fact.
    constexpr Fact() = default;
    // The fact of the grid's row a and column b; no fact when either lies outside 1 to 9.
    constexpr Fact(Operation operation, int a, int b)
    {
        if (a >= Smallest && a <= Largest && b >= Smallest && b <= Largest) {
            m_operation = int(operation);
            m_a = a;
            m_b = b;
        }
    }

    // The fact a question is, as the practice window shows it: "7 x 8 = ?", or
    // completed with its right result, "7 x 8 = 56". No fact for any other text:
    // a problem that is none ("0 x 5", "12 x 3", "7 - 7"), a wrong result, a
    // text written otherwise ("07 x 8 = ?", "7x8=?").
    static Fact ofQuestion(QStringView question);
    // The fact whose question has these operands: 13 and 5 of a subtraction are
    // the fact a = 8, b = 5. No fact when they make none.
    static Fact ofOperands(Operation operation, qint32 number1, qint32 number2);

    // An operation's 81 facts in the grid's order: row by row, a from 1 to 9,
    // and in each row b from 1 to 9. A fact's place here is its index().
    static std::array<Fact, PerOperation> allOf(Operation operation);
    static Fact atIndex(Operation operation, int index) { return Fact(operation, index / 9 + 1, index % 9 + 1); }
    // The same facts, easiest first: smaller numbers first, by the larger of a
    // and b, then the smaller, then a (1 x 1, 1 x 2, 2 x 1, 2 x 2, 1 x 3, ...).
    static std::array<Fact, PerOperation> easiestFirst(Operation operation);

    constexpr bool isValid() const { return m_operation != 0; }
    constexpr Operation operation() const { return Operation(m_operation); }
    // The grid's row and column.
    constexpr int a() const { return m_a; }
    constexpr int b() const { return m_b; }
    // 0 .. 80: row by row, (a - 1) x 9 + (b - 1).
    constexpr int index() const { return (m_a - 1) * 9 + (m_b - 1); }
    // Where the fact stands in easiestFirst(), 0 .. 80.
    int easeRank() const;

    // The operands of the question, and its right result: 13, 5 and 8 for the
    // subtraction fact a = 8, b = 5.
    qint32 number1() const;
    qint32 number2() const;
    qint32 result() const;
    // The kind that draws the question: level 1 while both operands are 1 to 9
    // ("8 - 5", "9 : 3", every addition and multiplication), else level 2
    // ("13 - 5", "56 : 7").
    ProblemKind kind() const;
    // "7 x 8 = ?", as the practice window shows it.
    QString questionText() const;

    friend constexpr bool operator==(Fact x, Fact y)
    {
        return x.m_operation == y.m_operation && x.m_a == y.m_a && x.m_b == y.m_b;
    }
    friend constexpr bool operator!=(Fact x, Fact y) { return !(x == y); }
    friend size_t qHash(Fact fact, size_t seed = 0) noexcept
    {
        return qHashMulti(seed, fact.m_operation, fact.m_a, fact.m_b);
    }

private:
    int m_operation = 0;
    int m_a = 0;
    int m_b = 0;
};

// One answer to a fact: a practice problem of that question, as it was kept.
struct FactAnswer {
    bool firstTryRight = false;
    double seconds = 0;          // from the problem shown to the right answer, or to leaving it
    qint64 answeredAt = 0;       // milliseconds since 1970-01-01 UTC; 0 when not known

    friend bool operator==(const FactAnswer &, const FactAnswer &) = default;
};

// A fact's latest answers, latest first: the few that decide its state.
class FactHistory
{
public:
    static constexpr int Length = 3;

    // An answer older than those taken, as a query reads them latest first;
    // beyond Length it is not needed and is dropped.
    void addOlder(const FactAnswer &answer);
    // A new answer, the latest; the oldest kept one drops out.
    void addLatest(const FactAnswer &answer);

    bool isEmpty() const { return m_size == 0; }
    bool isFull() const { return m_size == Length; }
    int size() const { return m_size; }
    // 0 is the latest.
    const FactAnswer &at(int i) const { return m_answers[i]; }
    const FactAnswer &latest() const { return m_answers[0]; }

private:
    std::array<FactAnswer, Length> m_answers{};
    int m_size = 0;
};

// How long a right answer may take to count towards fluency: 3 seconds, or 6 or
// 10 for a child who needs more time (listening to a screen reader, answering
// with switches).
class FluencyTime
{
public:
    static constexpr std::array<int, 3> Choices{3, 6, 10};

    // 3 seconds.
    constexpr FluencyTime() = default;
    // One of the choices; any other number of seconds gives 3.
    static constexpr FluencyTime ofSeconds(int seconds)
    {
        FluencyTime time;
        for (int choice : Choices)
            if (seconds == choice)
                time.m_seconds = seconds;
        return time;
    }

    constexpr int seconds() const { return m_seconds; }
    // True when an answer that took `seconds` came within the time.
    constexpr bool admits(double seconds) const { return seconds <= m_seconds; }

    friend constexpr bool operator==(FluencyTime x, FluencyTime y) { return x.m_seconds == y.m_seconds; }

private:
    int m_seconds = 3;
};

// Not yet seen: no answer. Learning: seen, not known. Known: right at the first
// try in at least 2 of the last 3 answers, not all of them in time. Fluent:
// known, and each of those right answers within the fluency time.
enum class FactState { NotSeen, Learning, Known, Fluent };

FactState factState(const FactHistory &history, FluencyTime fluency);

// How many of an operation's facts are in each state. "Known" in a child's
// words counts the fluent ones too: known + fluent.
struct FactCounts {
    int notSeen = 0;
    int learning = 0;
    int known = 0;
    int fluent = 0;
};

// The histories of every fact of the four operations.
class FactHistories
{
public:
    // Takes an answer to a question older than all taken before (a query reads
    // the answers latest first). False, and nothing taken, when the question is
    // no fact.
    bool addOlder(QStringView question, const FactAnswer &answer);
    void addOlder(Fact fact, const FactAnswer &answer);
    // A new answer, the latest of its fact.
    void addLatest(Fact fact, const FactAnswer &answer);

    // The history of a fact; an empty one for no fact.
    const FactHistory &of(Fact fact) const;
    FactState state(Fact fact, FluencyTime fluency) const { return factState(of(fact), fluency); }
    FactCounts counts(Operation operation, FluencyTime fluency) const;

private:
    FactHistory *find(Fact fact);
    static int slot(Fact fact);

    std::array<FactHistory, 4 * Fact::PerOperation> m_histories{};
};
