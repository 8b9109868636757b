// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of the practice problems: the twelve kinds, the clock-seeded
// random source, the operand rules and the wrong answers. No widgets here; the
// practice window writes what these functions return into its controls.
#pragma once

#include "base/clock.h"

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

#include <array>

enum class Operation { Addition = 1, Subtraction, Multiplication, Division };

constexpr int KindCount = 12;

// A kind of problem: an operation at a level from 1 to 3. Its code, 1 to 12,
// is 3 x (operation - 1) + level: addition 1 to 3, subtraction 4 to 6,
// multiplication 7 to 9, division 10 to 12. A kind made from nothing, or from
// any other code, is none (code 0), the kind before the first problem.
class ProblemKind
{
public:
    constexpr ProblemKind() = default;
    constexpr ProblemKind(Operation operation, int level) : m_code(3 * (int(operation) - 1) + level) {}

    static constexpr ProblemKind fromCode(int code)
    {
        ProblemKind kind;
        if (code >= 1 && code <= KindCount)
            kind.m_code = code;
        return kind;
    }

    // The twelve kinds in code order.
    static constexpr std::array<ProblemKind, KindCount> all()
    {
        std::array<ProblemKind, KindCount> kinds;
        for (int code = 1; code <= KindCount; ++code)
            kinds[code - 1] = fromCode(code);
        return kinds;
    }

    constexpr bool isValid() const { return m_code != 0; }
    constexpr int code() const { return m_code; }
    // The operation and the level of a kind that is not none.
    constexpr Operation operation() const { return Operation((m_code - 1) / 3 + 1); }
    constexpr int level() const { return (m_code - 1) % 3 + 1; }

    // The operator in a question: " + ", " - ", " x " or " : ".
    QLatin1String sign() const;
    // How many different questions, pairs of operands, the kind can produce.
    int differentQuestions() const;
    // The designer's name of the kind's Level menu item: Level, the level digit,
    // the operation digit ("Level12" is subtraction at level 1).
    QString menuItemName() const;

    friend constexpr bool operator==(ProblemKind a, ProblemKind b) { return a.m_code == b.m_code; }
    friend constexpr bool operator!=(ProblemKind a, ProblemKind b) { return a.m_code != b.m_code; }

private:
    int m_code = 0;
};

// The random source: a 32-bit linear congruential generator, reseeded from
// the clock at the start of every problem. The practice session is given one.
class RandomSource
{
public:
    explicit RandomSource(quint32 state = 0) : m_state(state) {}

    quint32 state() const { return m_state; }

    // Sets the state to the clock's reading, the milliseconds since midnight UTC.
    void reseedFromClock(Clock &clock) { m_state = clock.millisecondsOfDay(); }

    // Steps the state and maps it onto 0 .. n - 1 (n >= 1).
    qint32 randomBelow(qint32 n);

private:
    quint32 m_state;
};

// A problem as one generator run draws it.
struct Problem {
    qint32 number1 = 0;
    qint32 number2 = 0;
    qint16 answerButton = 0;            // 1 .. 4
    std::array<qint32, 4> answers{};    // what Button1 .. Button4 carry
    int passes = 0;                     // passes through the wrong-answer loop
};

// Draws the operands, the place of the right answer and the three wrong answers
// of a kind (not none) from the running random source; the caller reseeds it first.
Problem drawProblem(ProblemKind kind, RandomSource &random);

// True when the kind's operand rules can draw this question: the operands lie in
// the kind's ranges (the larger first in a subtraction) and a division is exact.
// Such a question has a right result the kind's wrong answers can stand beside.
bool drawsQuestion(ProblemKind kind, qint32 number1, qint32 number2);

// The problem of a question the kind draws (drawsQuestion), with the place of
// the right answer and the three wrong answers drawn from the running random
// source as drawProblem draws them after the operands.
Problem problemWith(ProblemKind kind, qint32 number1, qint32 number2, RandomSource &random);

// The question as the practice window shows it: "7 + 5 = ?".
QString questionText(ProblemKind kind, qint32 number1, qint32 number2);

// The right result of a kind's operation. Every kind that is not an addition,
// subtraction or multiplication, none too, divides, truncated toward zero.
qint32 rightResult(ProblemKind kind, qint32 number1, qint32 number2);
