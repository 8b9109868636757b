// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/problems.h"

namespace {

// By code: how many different questions each kind can produce.
constexpr std::array<int, KindCount> differentQuestionsOfKind{81, 810, 8100, 45, 810, 4095, 81, 810, 8100, 23, 58, 196};

// A draw from the first or second range of a level.
qint32 drawFirst(RandomSource &random, int level)
{
    // Level 1 gives a first operand of 1 to 9; levels 2 and 3 give 10 to 99.
    return level == 1 ? random.randomBelow(9) + 1 : random.randomBelow(90) + 10;
}

qint32 drawSecond(RandomSource &random, int level)
{
    // Only level 3 gives a two-digit second operand; levels 1 and 2 give 1 to 9.
    return level == 3 ? random.randomBelow(90) + 10 : random.randomBelow(9) + 1;
}

qint32 apply(Operation operation, qint32 a, qint32 b)
{
    switch (operation) {
    case Operation::Addition: return a + b;
    case Operation::Subtraction: return a - b;
    case Operation::Multiplication: return a * b;
    case Operation::Division: break;
    }
    // Division leaves the switch and lands here, so the division is integer division, truncated
    // toward zero.
    return a / b;
}

void drawOperands(RandomSource &random, ProblemKind kind, qint32 &number1, qint32 &number2)
{
    if (kind.operation() != Operation::Division) {
        number1 = drawFirst(random, kind.level());
        number2 = drawSecond(random, kind.level());
        // Keeping the larger operand first makes the result non-negative: a draw of 3 and 8
        // becomes 8 - 3.
        if (kind.operation() == Operation::Subtraction && number2 > number1)
            std::swap(number1, number2);
        return;
    }
    switch (kind.level()) {
    case 1:
        // Redraws until number2 divides number1 exactly: 7 and 2 are rejected, while 8 and 2 are
        // kept and give 4.
        do {
            number1 = random.randomBelow(9) + 1;
            number2 = random.randomBelow(9) + 1;
        } while ((number1 / number2) * number2 != number1);
        break;
    case 2:
        // Builds the dividend from a quotient and divisor, retrying until it has two digits: 3 x 2
        // = 6 is rejected, 3 x 7 = 21 is kept.
        do {
            const qint32 quotient = random.randomBelow(9) + 1;
            number2 = random.randomBelow(9) + 1;
            number1 = quotient * number2;
        } while (number1 < 10);
        break;
    default:
        // A two-digit divisor times 1 to 9 must stay within two digits: 4 x 23 = 92 is kept, 5 x
        // 23 = 115 is redrawn.
        do {
            const qint32 quotient = random.randomBelow(9) + 1;
            number2 = random.randomBelow(90) + 10;
            number1 = quotient * number2;
        } while (number1 < 10 || number1 > 99);
        break;
    }
}

bool anyEqualPair(const std::array<qint32, 4> &a)
{
    // The pairs 1-2, 1-3, 1-4, 2-3, 2-4, 3-4. Equal numbers are equal decimal texts.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (a[i] == a[j])
                return true;
    return false;
}

} // namespace

QLatin1String ProblemKind::sign() const
{
    Q_ASSERT(isValid());
    static const char *const signs[4] = {" + ", " - ", " x ", " : "};
    return QLatin1String(signs[int(operation()) - 1]);
}

int ProblemKind::differentQuestions() const
{
    Q_ASSERT(isValid());
    return differentQuestionsOfKind[m_code - 1];
}

QString ProblemKind::menuItemName() const
{
    Q_ASSERT(isValid());
    return QStringLiteral("Level%1%2").arg(level()).arg(int(operation()));
}

qint32 RandomSource::randomBelow(qint32 n)
{
    // The state advances as state x 134775813 + 1, wrapping modulo 2^32. The 64-bit product with
    // n, shifted right by 32, scales it onto 0 .. n - 1; a state of 0x80000000 with n = 4 gives 2.
    m_state = m_state * 134775813u + 1u;
    return qint32((quint64(m_state) * quint64(quint32(n))) >> 32);
}

Problem drawProblem(ProblemKind kind, RandomSource &random)
{
    Q_ASSERT(kind.isValid());
    qint32 number1 = 0;
    qint32 number2 = 0;
    drawOperands(random, kind, number1, number2);
    return problemWith(kind, number1, number2, random);
}

bool drawsQuestion(ProblemKind kind, qint32 number1, qint32 number2)
{
    if (!kind.isValid())
        return false;
    const auto within = [](qint32 v, qint32 lo, qint32 hi) { return v >= lo && v <= hi; };
    const int level = kind.level();
    if (kind.operation() == Operation::Division) {
        // The divisor and the quotient, from which the dividend is built.
        const bool smallDivisor = within(number2, 1, 9);
        const bool divisor = level == 3 ? within(number2, 10, 99) : smallDivisor;
        if (!divisor || number1 % number2 != 0 || !within(number1 / number2, 1, 9))
            return false;
        // At level 1 the dividend is at most 9; at levels 2 and 3 it must have two digits.
        return level == 1 ? number1 <= 9 : within(number1, 10, 99);
    }
    const bool first = level == 1 ? within(number1, 1, 9) : within(number1, 10, 99);
    const bool second = level == 3 ? within(number2, 10, 99) : within(number2, 1, 9);
    if (!first || !second)
        return false;
    // A subtraction is only drawn with the larger operand first, so an operand pair such as 3 and
    // 8 is rejected.
    return kind.operation() != Operation::Subtraction || number2 <= number1;
}

Problem problemWith(ProblemKind kind, qint32 number1, qint32 number2, RandomSource &random)
{
    Q_ASSERT(drawsQuestion(kind, number1, number2));
    Problem p;
    p.number1 = number1;
    p.number2 = number2;
    // The right answer's button is drawn before any wrong answer, so for a given seed the order of
    // draws, and thus every caption, depends on this order.
    p.answerButton = qint16(random.randomBelow(4) + 1);
    const int right = p.answerButton - 1;
    p.answers[right] = rightResult(kind, p.number1, p.number2);

    // Every pass redraws all three wrong answers, in button order, until none is
    // negative and all four differ.
    for (;;) {
        ++p.passes;
        for (int i = 0; i < 4; ++i) {
            if (i == right)
                continue;
            // Each wrong answer is the same operation applied to fresh operands from the level's
            // ranges. In a subtraction they are not swapped, so a wrong answer can be negative,
            // which the check below rejects.
            const qint32 a = drawFirst(random, kind.level());
            const qint32 b = drawSecond(random, kind.level());
            p.answers[i] = apply(kind.operation(), a, b);
        }
        if (kind.operation() == Operation::Subtraction) {
            bool negative = false;
            for (qint32 v : p.answers)
                negative = negative || v < 0;
            if (negative)
                continue;
        }
        // An equal pair anywhere among the four forces another pass, including a wrong answer that
        // equals the right one.
        if (!anyEqualPair(p.answers))
            return p;
    }
}

QString questionText(ProblemKind kind, qint32 number1, qint32 number2)
{
    return QString::number(number1) + kind.sign() + QString::number(number2) + QLatin1String(" = ?");
}

qint32 rightResult(ProblemKind kind, qint32 number1, qint32 number2)
{
    // Kind none falls back to division, so its result depends on number2 being non-zero.
    return apply(kind.isValid() ? kind.operation() : Operation::Division, number1, number2);
}
