// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of the practice problems: the twelve kinds, the clock-seeded
// random source, the operand rules and the wrong answers. No widgets here; the
// practice window writes what these functions return into its controls.
#pragma once

#include "practice/clock.h"

#include <QString>
#include <QtGlobal>

#include <array>

enum class Operation { Addition = 1, Subtraction, Multiplication, Division };

// One kind of problem: an operation at a level. ProblemType = 3 x (operation - 1) + level.
struct Kind {
    qint16 problemType;
    Operation operation;
    int level;
    const char *sign;          // " + ", " - ", " x ", " : "
    int differentQuestions;    // how many different (Number1, Number2) pairs the kind can produce
};

constexpr int KindCount = 12;

// The kind of a ProblemType from 1 to 12.
const Kind &kindOf(int problemType);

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
// of a kind from the running random source (the caller reseeds it first).
Problem drawProblem(int problemType, RandomSource &random);

// The question as the practice window shows it: "7 + 5 = ?".
QString questionText(int problemType, qint32 number1, qint32 number2);

// The right result of an operation group. Every type other than 1 to 9 is a
// division, truncated toward zero.
qint32 rightResult(int problemType, qint32 number1, qint32 number2);
