// SPDX-License-Identifier: GPL-3.0-or-later
// The facts: which questions are facts and where they stand in the grid, the
// kind that draws each, a fact's state from its latest answers, the histories
// gathered from kept answers, and a fact put to the child as a practice problem.
#include "practice/facts.h"
#include "practice/problems.h"
#include "practice/session.h"
#include "support/fakeclock.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// A history written latest first: "R2.5" right at the first try in 2.5 s,
// "W" (or "W9") not right at the first try.
FactHistory historyOf(const QString &written)
{
    // Each word goes in behind those already added, so the first word of the text ends up as the
    // latest answer, as in the states_data rows; every answer gets answeredAt 0, since the state
    // tests look only at rightness and seconds.
    FactHistory history;
    // SkipEmptyParts drops extra blanks, and an empty text gives no words at all, so the "none"
    // row yields an empty history.
    for (const QString &word : written.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        history.addOlder(FactAnswer{word.startsWith(QLatin1Char('R')), word.mid(1).toDouble(), 0});
    return history;
}

// The same answers given one after the other, the oldest first.
FactHistory historyAsAnswered(const QString &written)
{
    // The words are reversed to oldest first, so that adding each as the latest rebuilds the same
    // order: "R1 W" becomes W then R1, and R1 ends up latest, as historyOf would have it. states()
    // asks both builders for the same state.
    QStringList words = written.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::reverse(words.begin(), words.end());
    FactHistory history;
    for (const QString &word : words)
        history.addLatest(FactAnswer{word.startsWith(QLatin1Char('R')), word.mid(1).toDouble(), 0});
    return history;
}

// Every value a kind's wrong-answer rule can give: A op B over the level's ranges.
QSet<qint32> wrongValuesOf(ProblemKind kind)
{
    // Operand ranges by level: level 1 takes both operands from 1 to 9; level 2 takes the first
    // from 10 to 99 and the second from 1 to 9; level 3 takes both from 10 to 99.
    const int level = kind.level();
    const int lo1 = level == 1 ? 1 : 10, hi1 = level == 1 ? 9 : 99;
    const int lo2 = level == 3 ? 10 : 1, hi2 = level == 3 ? 99 : 9;
    // A set, so a result reached by several operand pairs counts once; the test only asks whether
    // each wrong button is a member.
    QSet<qint32> values;
    for (int a = lo1; a <= hi1; ++a)
        for (int b = lo2; b <= hi2; ++b)
            values.insert(rightResult(kind, a, b));
    return values;
}

} // namespace

// One clock and one random source serve every session made in these tests; factAsProblem sets the
// clock reading before each problem it asks for.
class TestFacts : public QObject
{
    Q_OBJECT
    FakeClock clock;
    RandomSource random;

private slots:
    // Which texts are facts, and the fact's row a and column b.
    void questions_data()
    {
        QTest::addColumn<QString>("question");
        // The a and b columns are the fact's row and column, not the numbers printed: "13 - 5" is
        // row 8, column 5 because 8 + 5 = 13, and "56 : 7" is row 8, column 7 because 8 x 7 = 56.
        QTest::addColumn<int>("operation");   // 0: no fact
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        const int add = int(Operation::Addition), sub = int(Operation::Subtraction);
        const int mul = int(Operation::Multiplication), div = int(Operation::Division);
        QTest::newRow("product") << "7 x 8 = ?" << mul << 7 << 8;
        QTest::newRow("quotient, level 2") << "56 : 7 = ?" << div << 8 << 7;
        QTest::newRow("difference, level 2") << "13 - 5 = ?" << sub << 8 << 5;
        QTest::newRow("difference, level 1") << "8 - 5 = ?" << sub << 3 << 5;
        QTest::newRow("sum") << "8 + 5 = ?" << add << 8 << 5;
        QTest::newRow("quotient, level 1") << "4 : 1 = ?" << div << 4 << 1;
        QTest::newRow("largest difference") << "18 - 9 = ?" << sub << 9 << 9;
        QTest::newRow("difference from ten") << "10 - 5 = ?" << sub << 5 << 5;
        QTest::newRow("largest quotient") << "81 : 9 = ?" << div << 9 << 9;
        // A question already completed with its right result reads back as the same fact; with a
        // wrong result, as in the next row, it is no fact.
        QTest::newRow("completed") << "7 x 8 = 56" << mul << 7 << 8;
        QTest::newRow("completed difference") << "13 - 5 = 8" << sub << 8 << 5;
        QTest::newRow("completed wrongly") << "7 x 8 = 55" << 0 << 0 << 0;
        QTest::newRow("zero factor") << "0 x 5 = ?" << 0 << 0 << 0;
        QTest::newRow("level 2 product") << "12 x 3 = ?" << 0 << 0 << 0;
        QTest::newRow("level 2 sum") << "53 + 3 = ?" << 0 << 0 << 0;
        QTest::newRow("difference zero") << "7 - 7 = ?" << 0 << 0 << 0;
        QTest::newRow("difference over nine") << "19 - 9 = ?" << 0 << 0 << 0;
        QTest::newRow("negative difference") << "3 - 5 = ?" << 0 << 0 << 0;
        QTest::newRow("level 3 quotient") << "12 : 12 = ?" << 0 << 0 << 0;
        QTest::newRow("inexact quotient") << "7 : 2 = ?" << 0 << 0 << 0;
        QTest::newRow("divisor zero") << "0 : 0 = ?" << 0 << 0 << 0;
        // The rows from here on refuse any text not written exactly in the one form: no leading
        // zeros, single blanks, no trailing blank, no signs, the operator signs used and the "= ?"
        // or "= result" ending.
        QTest::newRow("leading zero") << "07 x 8 = ?" << 0 << 0 << 0;
        QTest::newRow("no blanks") << "7x8=?" << 0 << 0 << 0;
        QTest::newRow("trailing blank") << "7 x 8 = ? " << 0 << 0 << 0;
        QTest::newRow("sign") << "+7 x 8 = ?" << 0 << 0 << 0;
        QTest::newRow("another sign") << "7 * 8 = ?" << 0 << 0 << 0;
        QTest::newRow("no question") << "7 x 8" << 0 << 0 << 0;
        // 4294967303 is 2^32 + 7, so a reader that wraps to 32 bits would see "7 x 1 = ?", which
        // is a fact; the row expects no fact.
        QTest::newRow("huge number") << "4294967303 x 1 = ?" << 0 << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0 << 0;
    }

    void questions()
    {
        QFETCH(QString, question);
        QFETCH(int, operation);
        QFETCH(int, a);
        QFETCH(int, b);
        const Fact fact = Fact::ofQuestion(question);
        // A text that is no fact must give an invalid Fact, and the checks of operation and
        // operands are then skipped.
        QCOMPARE(fact.isValid(), operation != 0);
        if (!fact.isValid())
            return;
        QCOMPARE(int(fact.operation()), operation);
        QCOMPARE(fact.a(), a);
        QCOMPARE(fact.b(), b);
        QVERIFY(fact == Fact(Operation(operation), a, b));
    }

    // Each fact's question, operands and the kind that draws it.
    void factQuestions_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("level");
        QTest::newRow("sum") << int(Operation::Addition) << 8 << 5 << "8 + 5 = ?" << 1;
        QTest::newRow("difference, level 1") << int(Operation::Subtraction) << 3 << 5 << "8 - 5 = ?" << 1;
        // A subtraction fact moves to level 2 once its row plus column reaches 10: 8 + 5 = 13
        // here, and 1 + 9 = 10 in the next row.
        QTest::newRow("difference, level 2") << int(Operation::Subtraction) << 8 << 5 << "13 - 5 = ?" << 2;
        QTest::newRow("difference from ten") << int(Operation::Subtraction) << 1 << 9 << "10 - 9 = ?" << 2;
        QTest::newRow("product") << int(Operation::Multiplication) << 7 << 8 << "7 x 8 = ?" << 1;
        QTest::newRow("quotient, level 1") << int(Operation::Division) << 3 << 3 << "9 : 3 = ?" << 1;
        QTest::newRow("quotient, level 2") << int(Operation::Division) << 8 << 7 << "56 : 7 = ?" << 2;
        // Division follows the product in the same way: 5 x 2 = 10 makes "10 : 2" a level 2 fact.
        QTest::newRow("quotient from ten") << int(Operation::Division) << 5 << 2 << "10 : 2 = ?" << 2;
    }

    void factQuestions()
    {
        QFETCH(int, operation);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, question);
        QFETCH(int, level);
        const Fact fact(Operation(operation), a, b);
        QCOMPARE(fact.questionText(), question);
        QCOMPARE(fact.kind().level(), level);
        QVERIFY(fact.kind().operation() == Operation(operation));
    }

    // Every one of the 324 facts: its place in the grid, its question read back,
    // a question its kind draws, and its result. The level 1 subtractions and
    // divisions are the facts whose sum or product is at most 9.
    void everyFact()
    {
        // The level 1 counts follow from the rule: all 81 sums; the subtractions with a + b at
        // most 9 number 8 + 7 + ... + 1 = 36; the divisions with a x b at most 9 number 9 + 4 + 3
        // + 2 + 5 = 23, counting by row a from 1 to 9.
        const QList<std::pair<Operation, int>> levelOneFacts{
            {Operation::Addition, 81}, {Operation::Subtraction, 36},
            {Operation::Multiplication, 81}, {Operation::Division, 23}};
        QSet<QString> questions;
        for (const auto &[operation, levelOne] : levelOneFacts) {
            const auto facts = Fact::allOf(operation);
            int atLevelOne = 0;
            // Index i sits at row i / 9 + 1 and column i % 9 + 1, so 7 x 8 is index 61: 61 / 9 + 1
            // = 7 and 61 % 9 + 1 = 8.
            for (int i = 0; i < Fact::PerOperation; ++i) {
                const Fact fact = facts[i];
                QVERIFY(fact.isValid());
                QCOMPARE(fact.index(), i);
                QCOMPARE(fact.a(), i / 9 + 1);
                QCOMPARE(fact.b(), i % 9 + 1);
                QVERIFY(Fact::atIndex(operation, i) == fact);
                QVERIFY(Fact::ofQuestion(fact.questionText()) == fact);
                // chopped(1) drops the "?", and the result is put in its place, so the completed
                // question must also read back to the fact.
                QVERIFY(Fact::ofQuestion(fact.questionText().chopped(1) + QString::number(fact.result())) == fact);
                QVERIFY(Fact::ofOperands(operation, fact.number1(), fact.number2()) == fact);
                QVERIFY2(drawsQuestion(fact.kind(), fact.number1(), fact.number2()), qPrintable(fact.questionText()));
                QCOMPARE(rightResult(fact.kind(), fact.number1(), fact.number2()), fact.result());
                atLevelOne += fact.kind().level() == 1;
                questions.insert(fact.questionText());
            }
            QCOMPARE(atLevelOne, levelOne);
        }
        // 324 distinct texts over the four operations means that no two facts anywhere share a
        // question.
        QCOMPARE(questions.size(), 4 * Fact::PerOperation);
        QVERIFY(!Fact(Operation::Addition, 0, 5).isValid());
        QVERIFY(!Fact(Operation::Addition, 5, 10).isValid());
        // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not
        // fit in an int; this operand must give an invalid fact, not a wrapped one.
        QVERIFY(!Fact::ofOperands(Operation::Subtraction, -2147483647 - 1, 2).isValid());
    }

    // Smaller numbers first; every fact once.
    void easiestFirst()
    {
        const auto facts = Fact::easiestFirst(Operation::Multiplication);
        QStringList first;
        for (int i = 0; i < 10; ++i)
            first << facts[i].questionText();
        // The expected list shows the order: facts whose larger operand is smaller come first, and
        // within one larger operand the smaller operand comes first, with the a-first form ahead
        // of its swap.
        QCOMPARE(first, (QStringList{"1 x 1 = ?", "1 x 2 = ?", "2 x 1 = ?", "2 x 2 = ?", "1 x 3 = ?",
                                     "3 x 1 = ?", "2 x 3 = ?", "3 x 2 = ?", "3 x 3 = ?", "1 x 4 = ?"}));
        QCOMPARE(facts.back().questionText(), QStringLiteral("9 x 9 = ?"));
        QSet<int> indexes;
        for (int r = 0; r < Fact::PerOperation; ++r) {
            // easeRank must equal the position in this list, and 81 distinct indexes make the list
            // hold each fact once.
            QCOMPARE(facts[r].easeRank(), r);
            indexes.insert(facts[r].index());
        }
        QCOMPARE(indexes.size(), Fact::PerOperation);
        // Division puts the product first: the third easiest division fact is row 2, column 1,
        // shown as "2 : 1".
        QCOMPARE(Fact::easiestFirst(Operation::Division)[2].questionText(), QStringLiteral("2 : 1 = ?"));
    }

    // The operand rules as a test of a question: each kind admits exactly as many
    // questions as it can produce, and every problem it draws is one of them.
    void drawsQuestionFollowsTheOperandRules()
    {
        for (const ProblemKind kind : ProblemKind::all()) {
            int admitted = 0;
            // Operands from -2 to 120 cover every range a kind uses with room on both sides, so
            // the number of admitted pairs can be checked against the kind's count of different
            // questions.
            for (int n1 = -2; n1 <= 120; ++n1)
                for (int n2 = -2; n2 <= 120; ++n2)
                    admitted += drawsQuestion(kind, n1, n2);
            QCOMPARE(admitted, kind.differentQuestions());
            // Each reading reseeds a fresh source, so the drawn problems spread over the day
            // instead of following one random sequence.
            for (quint32 reading = 0; reading < MillisecondsPerDay; reading += 86413) {
                FakeClock at(reading);
                RandomSource source;
                source.reseedFromClock(at);
                const Problem p = drawProblem(kind, source);
                QVERIFY(drawsQuestion(kind, p.number1, p.number2));
            }
        }
        // A default-made kind admits no question.
        QVERIFY(!drawsQuestion(ProblemKind(), 7, 8));
    }

    // A fact's state from its answers, latest first; the same when the answers
    // come one by one.
    void states_data()
    {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("fluency");
        QTest::addColumn<int>("state");
        // The rows show the rule: only the latest three answers count; fewer than two right gives
        // Learning; two or more right, all within the fluency time, give Fluent; any of those
        // rights that is slower gives Known, and the time of a wrong answer is ignored.
        QTest::newRow("none") << "" << 3 << int(FactState::NotSeen);
        QTest::newRow("one right") << "R1" << 3 << int(FactState::Learning);
        QTest::newRow("one wrong") << "W4" << 3 << int(FactState::Learning);
        QTest::newRow("two right, fast") << "R1 R2" << 3 << int(FactState::Fluent);
        // Exactly at the limit still counts as in time, while 3.01 s in the next row does not.
        QTest::newRow("in time at the limit") << "R3 R3" << 3 << int(FactState::Fluent);
        QTest::newRow("just over the limit") << "R3.01 R1" << 3 << int(FactState::Known);
        QTest::newRow("wrong between") << "R1 W R1" << 3 << int(FactState::Fluent);
        QTest::newRow("wrong latest") << "W R1 R1" << 3 << int(FactState::Fluent);
        QTest::newRow("one right of three") << "R1 W W" << 3 << int(FactState::Learning);
        QTest::newRow("wrong twice latest") << "W W R1" << 3 << int(FactState::Learning);
        QTest::newRow("older than three") << "W W R1 R1 R1" << 3 << int(FactState::Learning);
        QTest::newRow("wrong answer slow") << "R1 R2 W20" << 3 << int(FactState::Fluent);
        QTest::newRow("three right, one slow") << "R1 R1 R7" << 6 << int(FactState::Known);
        QTest::newRow("five seconds, 3") << "R5 R5 R5" << 3 << int(FactState::Known);
        QTest::newRow("five seconds, 6") << "R5 R5 R5" << 6 << int(FactState::Fluent);
        QTest::newRow("nine seconds, 6") << "R9 R9" << 6 << int(FactState::Known);
        QTest::newRow("nine seconds, 10") << "R9 R9" << 10 << int(FactState::Fluent);
        // 7 is not one of the allowed times, so it falls back to 3 s and two answers in 5 s are
        // Known.
        QTest::newRow("not a choice is 3") << "R5 R5" << 7 << int(FactState::Known);
    }

    void states()
    {
        QFETCH(QString, answers);
        QFETCH(int, fluency);
        QFETCH(int, state);
        const FluencyTime time = FluencyTime::ofSeconds(fluency);
        QCOMPARE(int(factState(historyOf(answers), time)), state);
        QCOMPARE(int(factState(historyAsAnswered(answers), time)), state);
    }

    void fluencyTimes()
    {
        // A default FluencyTime is 3 s; only 3, 6 and 10 are taken as given, and every other
        // value, including zero and negative ones, gives 3.
        QCOMPARE(FluencyTime().seconds(), 3);
        for (int seconds : {3, 6, 10})
            QCOMPARE(FluencyTime::ofSeconds(seconds).seconds(), seconds);
        for (int seconds : {-1, 0, 4, 7, 11, 60})
            QCOMPARE(FluencyTime::ofSeconds(seconds).seconds(), 3);
    }

    // Kept answers read latest first, facts and others mixed: each fact keeps
    // its latest three, in order; the four operations' grids stay apart.
    void histories()
    {
        FactHistories histories;
        // The rows are read latest first and each is stamped one millisecond earlier than the one
        // before it; addOlder returns whether the question is a fact, so "12 x 3" and "0 x 5" must
        // report false.
        const struct { const char *question; bool right; double seconds; bool fact; } rows[] = {
            {"7 x 8 = 56", true, 1.5, true},
            {"56 : 7 = ?", false, 8, true},
            {"12 x 3 = ?", true, 1, false},
            {"7 x 8 = ?", true, 2.5, true},
            {"13 - 5 = ?", true, 1, true},
            {"8 + 5 = ?", false, 4, true},
            {"7 x 8 = ?", false, 9, true},
            {"7 x 8 = ?", true, 1, true},     // a fourth answer: older than the three kept
            {"0 x 5 = ?", true, 1, false},
        };
        qint64 at = 1000;
        for (const auto &row : rows)
            QCOMPARE(histories.addOlder(QString::fromLatin1(row.question), FactAnswer{row.right, row.seconds, at--}), row.fact);

        // 7 x 8 collects the rows stamped 1000, 997 and 994, the completed "7 x 8 = 56" among
        // them; the one stamped 993 is a fourth answer and is not kept.
        const FactHistory &product = histories.of(Fact(Operation::Multiplication, 7, 8));
        QCOMPARE(product.size(), 3);
        QCOMPARE(product.latest(), (FactAnswer{true, 1.5, 1000}));
        QCOMPARE(product.at(1), (FactAnswer{true, 2.5, 997}));
        QCOMPARE(product.at(2), (FactAnswer{false, 9, 994}));
        QCOMPARE(histories.of(Fact(Operation::Subtraction, 8, 5)).size(), 1);
        QCOMPARE(histories.of(Fact(Operation::Addition, 8, 5)).size(), 1);
        // Addition's 7 + 8 stays empty though multiplication's 7 x 8 has answers: each operation
        // keeps its own grid.
        QVERIFY(histories.of(Fact(Operation::Addition, 7, 8)).isEmpty());
        QVERIFY(histories.of(Fact()).isEmpty());

        // addLatest puts the new answer in front of the wrong one stamped 999, so 56 : 7 now has
        // one right answer of two.
        histories.addLatest(Fact(Operation::Division, 8, 7), FactAnswer{true, 2, 2000});
        QCOMPARE(histories.of(Fact(Operation::Division, 8, 7)).latest().answeredAt, 2000);

        // 7 x 8 has two right answers in 1.5 s and 2.5 s, within the default 3 s, so it is the one
        // fluent fact; the other 80 multiplication facts are unseen.
        const FactCounts multiplication = histories.counts(Operation::Multiplication, FluencyTime());
        QCOMPARE(multiplication.fluent, 1);
        QCOMPARE(multiplication.notSeen, 80);
        QCOMPARE(histories.counts(Operation::Multiplication, FluencyTime()).known, 0);
        // 56 : 7 is Learning with one right answer of two, and 13 - 5, with a single right answer,
        // is Learning too.
        const FactCounts division = histories.counts(Operation::Division, FluencyTime());
        QCOMPARE(division.learning, 1);
        QCOMPARE(division.notSeen, 80);
        QCOMPARE(histories.state(Fact(Operation::Subtraction, 8, 5), FluencyTime()), FactState::Learning);
    }

    // A fact put as a practice problem: its question, of its kind, with the right
    // result on one of four buttons and three wrong answers of that kind, over
    // many clock readings.
    void factAsProblem_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::newRow("7 x 8") << int(Operation::Multiplication) << 7 << 8;
        QTest::newRow("1 x 1") << int(Operation::Multiplication) << 1 << 1;
        QTest::newRow("13 - 5") << int(Operation::Subtraction) << 8 << 5;
        QTest::newRow("8 - 5") << int(Operation::Subtraction) << 3 << 5;
        QTest::newRow("2 - 1") << int(Operation::Subtraction) << 1 << 1;
        QTest::newRow("56 : 7") << int(Operation::Division) << 8 << 7;
        QTest::newRow("1 : 1") << int(Operation::Division) << 1 << 1;
        QTest::newRow("9 + 9") << int(Operation::Addition) << 9 << 9;
    }

    void factAsProblem()
    {
        QFETCH(int, operation);
        QFETCH(int, a);
        QFETCH(int, b);
        const Fact fact(Operation(operation), a, b);
        // Every wrong button must be a value the kind's rule can give somewhere in its range, not
        // just any number.
        const QSet<qint32> wrongValues = wrongValuesOf(fact.kind());
        PracticeSession session(clock, random);
        QSignalSpy changes(&session, &PracticeSession::problemChanged);
        QSet<int> buttons;
        // A step of 43201 ms from 5 gives 2000 readings in the day, one problemChanged each, and
        // moves the right answer onto all four buttons.
        for (quint32 reading = 5; reading < MillisecondsPerDay; reading += 43201) {
            clock.set(reading);
            QVERIFY(session.newProblemWith(fact.kind(), fact.number1(), fact.number2()));
            QVERIFY(session.kind() == fact.kind());
            QCOMPARE(session.question(), fact.questionText());
            QVERIFY(session.awaitsAnswer());
            const QStringList texts = session.answerTexts();
            QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), 4);
            // answerButton counts from 1, while the texts count from 0.
            QCOMPARE(texts[session.answerButton() - 1], QString::number(fact.result()));
            for (int i = 0; i < 4; ++i) {
                if (i == session.answerButton() - 1)
                    continue;
                bool number = false;
                const qint32 value = texts[i].toInt(&number);
                // The text must be exactly QString::number of its value, which rules out signs,
                // blanks and leading zeros.
                QVERIFY(number && value >= 0 && texts[i] == QString::number(value));
                QVERIFY2(wrongValues.contains(value), qPrintable(texts[i]));
            }
            buttons.insert(session.answerButton());
        }
        QCOMPARE(changes.size(), 2000);
        QCOMPARE(buttons.size(), 4);

        // Within one clock reading the same problem again; answered as any other.
        const QStringList before = session.answerTexts();
        // The clock has not moved, so the same problem comes again with the same buttons.
        QVERIFY(session.newProblemWith(fact.kind(), fact.number1(), fact.number2()));
        QCOMPARE(session.answerTexts(), before);
        QSignalSpy rights(&session, &PracticeSession::answeredRight);
        QCOMPARE(session.checkAnswer(QString::number(fact.result())), PracticeSession::Verdict::Right);
        // A right answer completes the question: the "?" is replaced by the result.
        QCOMPARE(session.question(), fact.questionText().chopped(1) + QString::number(fact.result()));
        QCOMPARE(rights.size(), 1);
    }

    // A question its kind never draws is refused, and the problem on show stays.
    void refusedQuestions_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("number1");
        QTest::addColumn<int>("number2");
        QTest::newRow("no kind") << 0 << 7 << 8;
        QTest::newRow("zero factor") << 7 << 0 << 5;
        QTest::newRow("level 2 operand at level 1") << 7 << 12 << 3;
        QTest::newRow("negative difference") << 4 << 3 << 5;
        QTest::newRow("inexact quotient") << 10 << 7 << 2;
        QTest::newRow("divisor zero") << 10 << 7 << 0;
        QTest::newRow("level 1 quotient at level 2") << 11 << 8 << 2;
        QTest::newRow("level 2 difference at level 1") << 4 << 13 << 5;
    }

    void refusedQuestions()
    {
        QFETCH(int, code);
        QFETCH(int, number1);
        QFETCH(int, number2);
        PracticeSession session(clock, random);
        // A problem of another kind is put up first, so that a refusal can be seen to leave it in
        // place.
        session.newProblem(ProblemKind::fromCode(2));
        const QString question = session.question();
        const QStringList answers = session.answerTexts();
        QSignalSpy changes(&session, &PracticeSession::problemChanged);
        // A refused question returns false and sends no problemChanged; kind, question and buttons
        // all stay as they were.
        QVERIFY(!session.newProblemWith(ProblemKind::fromCode(code), number1, number2));
        QCOMPARE(changes.size(), 0);
        QCOMPARE(session.kind().code(), 2);
        QCOMPARE(session.question(), question);
        QCOMPARE(session.answerTexts(), answers);
    }
};

QTEST_APPLESS_MAIN(TestFacts)
#include "tst_facts.moc"
