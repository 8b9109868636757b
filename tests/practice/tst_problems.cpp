// SPDX-License-Identifier: GPL-3.0-or-later
// The problem generators' arithmetic: the random source, the worked examples,
// the promises every run keeps, and how many different questions each kind has.
#include "practice/problems.h"
#include "support/fakeclock.h"

#include <QDateTime>
#include <QSet>
#include <QTest>

namespace {

// Converts a time of day to milliseconds since midnight. For example, at(12, 34, 56, 789) gives
// ((754 * 60 + 56) * 1000) + 789 = 45296789.
constexpr quint32 at(int h, int m, int s, int ms)
{
    return quint32(((h * 60 + m) * 60 + s) * 1000 + ms);
}

// Each call builds a new clock and random source, so the problem depends only on the kind code and
// the clock reading, never on earlier calls.
Problem runAt(int problemType, quint32 reading)
{
    FakeClock clock(reading);
    RandomSource random;
    random.reseedFromClock(clock);
    return drawProblem(ProblemKind::fromCode(problemType), random);
}

// Turns the four answers into decimal text in button order, so index 0 is the caption of button 1.
QStringList captions(const Problem &p)
{
    QStringList out;
    for (qint32 v : p.answers)
        out << QString::number(v);
    return out;
}

} // namespace

class TestProblems : public QObject
{
    Q_OBJECT
private slots:
    // The twelve kinds: code, operation and level, operator, menu item, and how
    // many different questions each has.
    void kinds_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<int>("differentQuestions");
        const char *signs[4] = {" + ", " - ", " x ", " : "};
        // Indexed by code - 1, so the entries follow the code order built below. Their sum is
        // 23209, the total checked in differentQuestionsPerKind.
        const int different[KindCount] = {81, 810, 8100, 45, 810, 4095, 81, 810, 8100, 23, 58, 196};
        for (int op = 1; op <= 4; ++op) {
            for (int level = 1; level <= 3; ++level) {
                // Operations run 1 to 4 in the order of signs, and each has three levels. For
                // example, multiplication (op 3) at level 2 gives code 3 * 2 + 2 = 8, the menu
                // item "Level23" and 8100 questions.
                const int code = 3 * (op - 1) + level;
                QTest::addRow("%d", code) << code << op << level << signs[op - 1]
                                          << QStringLiteral("Level%1%2").arg(level).arg(op) << different[code - 1];
            }
        }
    }

    void kinds()
    {
        QFETCH(int, code);
        QFETCH(int, operation);
        QFETCH(int, level);
        QFETCH(QString, sign);
        QFETCH(QString, menuItem);
        QFETCH(int, differentQuestions);
        // Building the kind from its operation and level must agree with both lookups by code, so
        // any of the three ways gives the same kind.
        const ProblemKind kind(Operation(operation), level);
        QVERIFY(kind.isValid());
        QCOMPARE(kind.code(), code);
        QVERIFY(ProblemKind::fromCode(code) == kind);
        QVERIFY(ProblemKind::all()[code - 1] == kind);
        QCOMPARE(int(kind.operation()), operation);
        QCOMPARE(kind.level(), level);
        QCOMPARE(QString(kind.sign()), sign);
        QCOMPARE(kind.menuItemName(), menuItem);
        QCOMPARE(kind.differentQuestions(), differentQuestions);
    }

    // Before the first problem there is no kind, and no code outside 1 to 12 makes one.
    void noKind()
    {
        QVERIFY(!ProblemKind().isValid());
        QCOMPARE(ProblemKind().code(), 0);
        // The empty kind has code 0, and fromCode gives it for zero, negative and too-large codes
        // alike.
        for (int code : {-1, 0, 13, 100})
            QVERIFY(ProblemKind::fromCode(code) == ProblemKind());
    }

    void randomSource()
    {
        FakeClock clock(at(12, 34, 56, 789));
        RandomSource random;
        random.reseedFromClock(clock);
        // Reseeding copies the clock reading into the state unchanged: 12:34:56.789 is 45296789
        // ms.
        QCOMPARE(random.state(), 45296789u);
        // randomBelow steps the state first and then scales the new state: (2099557098 * 9) >> 32
        // = 4.
        QCOMPARE(random.randomBelow(9), 4);
        QCOMPARE(random.state(), 2099557098u);

        // The upper 32 bits of the 64-bit product: the largest state maps to n - 1.
        RandomSource largest(0xFFFFFFFFu);          // stepped to 0xFFFFFFFF * 134775813 + 1
        // The unsigned multiply wraps modulo 2^32, so the stepped state is 4294967296 - 134775812
        // = 4160191484.
        const quint32 next = 0xFFFFFFFFu * 134775813u + 1u;
        // Widening to 64 bits before multiplying keeps the product from wrapping, so the shift
        // takes its true upper half.
        QCOMPARE(largest.randomBelow(90), qint32((quint64(next) * 90u) >> 32));
    }

    // The system clock reads the UTC time of day in milliseconds: its reading lies
    // between two readings of Qt's UTC clock taken around it (a local time, whole
    // seconds or a count since 1970 would not). Waiting returns with another reading.
    void systemClockIsTimeOfDay()
    {
        SystemClock clock;
        const quint32 reading = clock.millisecondsOfDay();
        // waitForChange must not return until the reading differs, which the next line checks.
        clock.waitForChange(reading);
        QVERIFY(clock.millisecondsOfDay() != reading);

        for (int attempt = 0; attempt < 3; ++attempt) {
            const int before = QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay();
            const quint32 ms = clock.millisecondsOfDay();
            const int after = QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay();
            // Near midnight the UTC reading wraps back to zero, so the bracket cannot hold. The
            // attempt is repeated rather than failed.
            if (after < before)
                continue;   // midnight came between the readings
            // The casts are safe because before and after are non-negative here. They keep the
            // comparison unsigned like the reading.
            QVERIFY2(quint32(before) <= ms && ms <= quint32(after),
                     qPrintable(QStringLiteral("%1 is not between %2 and %3").arg(ms).arg(before).arg(after)));
            return;
        }
        QFAIL("midnight three times in a row");
    }

    void workedExamples_data()
    {
        QTest::addColumn<quint32>("clock");
        QTest::addColumn<int>("problemType");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answerButton");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("passes");

        // Every row but the last uses the same reading, 45296789, so rows differ only by kind.
        const quint32 t = at(12, 34, 56, 789);
        // answerButton counts from 1: button 2 carries "8", the sum of 5 + 3.
        QTest::newRow("1") << t << 1 << "5 + 3 = ?" << 2 << QStringList{"6", "8", "15", "5"} << 5;
        QTest::newRow("2") << t << 2 << "53 + 3 = ?" << 2 << QStringList{"19", "56", "52", "63"} << 1;
        QTest::newRow("3") << t << 3 << "53 + 34 = ?" << 2 << QStringList{"84", "87", "70", "137"} << 1;
        QTest::newRow("4") << t << 4 << "5 - 3 = ?" << 2 << QStringList{"4", "2", "3", "0"} << 22;
        QTest::newRow("5") << t << 5 << "53 - 3 = ?" << 2 << QStringList{"15", "50", "87", "90"} << 2;
        QTest::newRow("6") << t << 6 << "53 - 34 = ?" << 2 << QStringList{"30", "19", "5", "10"} << 4;
        QTest::newRow("7") << t << 7 << "5 x 3 = ?" << 2 << QStringList{"7", "15", "5", "40"} << 1;
        QTest::newRow("8") << t << 8 << "53 x 3 = ?" << 2 << QStringList{"84", "159", "51", "440"} << 1;
        QTest::newRow("9") << t << 9 << "53 x 34 = ?" << 2 << QStringList{"864", "1802", "969", "4510"} << 1;
        // Here the right answer 4 sits on button 3, not 2, so the button position is drawn rather
        // than fixed.
        QTest::newRow("10") << t << 10 << "4 : 1 = ?" << 3 << QStringList{"3", "0", "4", "2"} << 3;
        QTest::newRow("11") << t << 11 << "15 : 3 = ?" << 2 << QStringList{"1", "5", "51", "6"} << 1;
        QTest::newRow("12") << t << 12 << "48 : 12 = ?" << 3 << QStringList{"2", "3", "4", "0"} << 7;
        // A reading of 0 still gives operands of at least 1, with the answer "2" on button 4.
        QTest::newRow("midnight 1") << 0u << 1 << "1 + 1 = ?" << 4 << QStringList{"5", "10", "6", "2"} << 1;
    }

    void workedExamples()
    {
        QFETCH(quint32, clock);
        QFETCH(int, problemType);
        QFETCH(QString, question);
        QFETCH(int, answerButton);
        QFETCH(QStringList, captions);
        QFETCH(int, passes);

        const Problem p = runAt(problemType, clock);
        QCOMPARE(questionText(ProblemKind::fromCode(problemType), p.number1, p.number2), question);
        QCOMPARE(int(p.answerButton), answerButton);
        // The global qualifier reaches the helper, which the fetched local named captions hides.
        QCOMPARE(::captions(p), captions);
        QCOMPARE(p.passes, passes);
    }

    void midnightDivisionLevel3()
    {
        const Problem p = runAt(12, 0);
        QCOMPARE(questionText(ProblemKind(Operation::Division, 3), p.number1, p.number2), QStringLiteral("12 : 12 = ?"));
        QCOMPARE(int(p.answerButton), 4);
        // answers is zero-based, so index 3 is button 4, which carries 12 : 12 = 1.
        QCOMPARE(p.answers[3], 1);
    }

    void sameReadingRepeatsTheProblem()
    {
        const quint32 t = at(8, 0, 0, 1);
        // Two separate runs per kind with the same reading must agree on every field that decides
        // the question and its buttons.
        for (int type = 1; type <= KindCount; ++type) {
            const Problem a = runAt(type, t);
            const Problem b = runAt(type, t);
            QCOMPARE(a.number1, b.number1);
            QCOMPARE(a.number2, b.number2);
            QCOMPARE(a.answerButton, b.answerButton);
            QCOMPARE(a.answers, b.answers);
        }
    }

    // What every run promises its callers, over a wide sample of clock readings.
    void promisesHoldForEveryKind()
    {
        // Inclusive operand bounds per kind, in code order. Only division at level 2 narrows them,
        // to 10–81 and 2–9.
        struct Range { int lo1, hi1, lo2, hi2; };
        const Range ranges[KindCount] = {
            {1, 9, 1, 9}, {10, 99, 1, 9}, {10, 99, 10, 99},
            {1, 9, 1, 9}, {10, 99, 1, 9}, {10, 99, 10, 99},
            {1, 9, 1, 9}, {10, 99, 1, 9}, {10, 99, 10, 99},
            {1, 9, 1, 9}, {10, 81, 2, 9}, {10, 99, 10, 99},
        };
        for (int type = 1; type <= KindCount; ++type) {
            const Range r = ranges[type - 1];
            const ProblemKind kind = ProblemKind::fromCode(type);
            const Operation op = kind.operation();
            // 86400000 ms is one day. Stepping by 4321 samples 19996 readings per kind, starting
            // at midnight.
            for (quint32 clock = 0; clock < 86400000u; clock += 4321) {
                const Problem p = runAt(type, clock);
                QVERIFY(p.number1 >= r.lo1 && p.number1 <= r.hi1);
                QVERIFY(p.number2 >= r.lo2 && p.number2 <= r.hi2);
                if (op == Operation::Subtraction)
                    QVERIFY(p.number1 >= p.number2);
                if (op == Operation::Division)
                    QCOMPARE(p.number1 % p.number2, 0);
                QVERIFY(p.answerButton >= 1 && p.answerButton <= 4);
                // The button index is checked to be in range first, so answers[answerButton - 1]
                // cannot read outside the four answers.
                QCOMPARE(p.answers[p.answerButton - 1], rightResult(kind, p.number1, p.number2));
                const QStringList texts = captions(p);
                // Four distinct texts mean no wrong answer repeats the right one or another wrong
                // one.
                QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), 4);
                for (const QString &text : texts) {
                    QVERIFY2(!text.startsWith('-') && !text.startsWith('+'), qPrintable(text));
                    // A caption may start with '0' only when it is exactly "0". Together with the
                    // sign check, this keeps every caption a plain non-negative number.
                    QVERIFY2(text == "0" || !text.startsWith('0'), qPrintable(text));
                }
                QVERIFY(questionText(kind, p.number1, p.number2).endsWith(QLatin1String(" = ?")));
            }
        }
    }

    // Every different question of every kind turns up for some clock reading, and no
    // question belongs to two kinds: 23,209 in all.
    void differentQuestionsPerKind()
    {
        QSet<QString> all;
        int total = 0;
        for (int type = 1; type <= KindCount; ++type) {
            const ProblemKind kind = ProblemKind::fromCode(type);
            QSet<QString> seen;
            // Step 7 covers the day finely. The loop stops as soon as the expected count is
            // reached, to save time.
            for (quint32 clock = 0; clock < 86400000u && seen.size() < kind.differentQuestions(); clock += 7) {
                const Problem p = runAt(type, clock);
                seen.insert(questionText(kind, p.number1, p.number2));
            }
            // A longer sweep finds nothing more.
            for (quint32 clock = 3; clock < 86400000u; clock += 997) {
                // Any question missed by the count above would push seen past differentQuestions
                // and fail the comparison below.
                const Problem p = runAt(type, clock);
                seen.insert(questionText(kind, p.number1, p.number2));
            }
            // Each kind must show exactly its own count, no more and no fewer.
            QCOMPARE(seen.size(), kind.differentQuestions());
            all.unite(seen);
            total += seen.size();
        }
        QCOMPARE(total, 23209);
        // all only equals the plain sum if no question text was found under two kinds.
        QCOMPARE(all.size(), 23209);
    }

    void rightResultByGroup_data()
    {
        QTest::addColumn<int>("problemType");
        QTest::addColumn<int>("n1");
        QTest::addColumn<int>("n2");
        QTest::addColumn<int>("result");
        QTest::newRow("addition") << 2 << 7 << 5 << 12;
        QTest::newRow("subtraction to zero") << 4 << 7 << 7 << 0;
        QTest::newRow("multiplication") << 9 << 99 << 99 << 9801;
        QTest::newRow("division") << 10 << 8 << 2 << 4;
        // Code 13 gives the empty kind, and rightResult treats any kind outside the first three
        // operations as division: 9 / 3 = 3.
        QTest::newRow("other types divide") << 13 << 9 << 3 << 3;
    }

    void rightResultByGroup()
    {
        QFETCH(int, problemType);
        QFETCH(int, n1);
        QFETCH(int, n2);
        QFETCH(int, result);
        QCOMPARE(rightResult(ProblemKind::fromCode(problemType), n1, n2), result);
    }
};

// The tests need no QApplication, so the generated main runs them without one.
QTEST_APPLESS_MAIN(TestProblems)
#include "tst_problems.moc"
