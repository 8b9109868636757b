// SPDX-License-Identifier: GPL-3.0-or-later
// My Facts in the practice session: the schedule's facts put up as practice
// problems of the kind that draws them, each fact's first answer timed by the
// session's clock and judged by the child's fluency time, the fluent count
// after each right answer, the fact that has just become fluent, and the end
// of My Facts when any other problem comes.
#include "practice/factpractice.h"
#include "practice/facts.h"
#include "practice/session.h"
#include "support/fakeclock.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const Fact SevenEights(Operation::Multiplication, 7, 8);

// Every multiplication fact fluent (right three times in 1 s) but 7 x 8,
// whose answers are `sevenEights`, oldest first ("R1" right at the first try
// in 1 s, "W" not).
FactHistories allFluentBut(const QString &sevenEights)
{
    FactHistories histories;
    qint64 at = 1700000000000;
    for (const Fact &fact : Fact::allOf(Operation::Multiplication)) {
        const QString answers = fact == SevenEights ? sevenEights : QStringLiteral("R1 R1 R1");
        for (const QString &word : answers.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            histories.addLatest(fact, FactAnswer{word.startsWith(QLatin1Char('R')), word.mid(1).toDouble(), ++at});
    }
    return histories;
}

} // namespace

class TestFactPractice : public QObject
{
    Q_OBJECT
    FakeClock clock{1000, 7};
    RandomSource random{99};

private slots:
    void init() { clock.setDateTime(QDateTime(QDate(2024, 5, 6), QTime(9, 0), Qt::UTC)); }

    // The first fact is put up as the kind that draws it would: four answers,
    // the right one among them; a division fact of two digits at level 2.
    void factsArePractiseProblems_data()
    {
        QTest::addColumn<int>("operation");
        for (int op = 1; op <= 4; ++op)
            QTest::newRow(qPrintable(QString::number(op))) << op;
    }

    void factsArePractiseProblems()
    {
        QFETCH(int, operation);
        PracticeSession session(clock, random);
        FactPractice facts(session, random);
        QSignalSpy started(&facts, &FactPractice::started);
        facts.start(Operation(operation), FactHistories(), FluencyTime());
        QCOMPARE(started.count(), 1);
        QVERIFY(facts.isActive());
        for (int i = 0; i < 30; ++i) {
            const Fact fact = Fact::ofQuestion(session.question());
            QVERIFY2(fact.isValid(), qPrintable(session.question()));
            QCOMPARE(int(fact.operation()), operation);
            QCOMPARE(facts.current(), fact);
            QCOMPARE(session.kind(), fact.kind());
            QVERIFY(session.answerTexts().contains(QString::number(fact.result())));
            QCOMPARE(session.checkAnswer(session.resultText()), PracticeSession::Verdict::Right);
            facts.next();
        }
    }

    // The fact missed lately comes first; answered right at the first try, in
    // the seconds from its showing to the answer, it becomes fluent when those
    // seconds are within the child's fluency time. The verdict can say so, and
    // the fluent count follows.
    void becomingFluent_data()
    {
        QTest::addColumn<QStringList>("answers");   // "5" right in 5 s; "W" wrong
        QTest::addColumn<int>("fluencySeconds");
        QTest::addColumn<bool>("fluent");
        QTest::newRow("right in 2 s, 3 s to be fluent") << QStringList{"2"} << 3 << true;
        QTest::newRow("right in 3 s, 3 s to be fluent") << QStringList{"3"} << 3 << true;
        QTest::newRow("right in 5 s, 3 s to be fluent") << QStringList{"5"} << 3 << false;
        QTest::newRow("right in 5 s, 6 s to be fluent") << QStringList{"5"} << 6 << true;
        QTest::newRow("right in 9 s, 10 s to be fluent") << QStringList{"9"} << 10 << true;
        QTest::newRow("wrong, then right in 1 s") << QStringList{"W", "1"} << 3 << false;
    }

    void becomingFluent()
    {
        QFETCH(QStringList, answers);
        QFETCH(int, fluencySeconds);
        QFETCH(bool, fluent);
        PracticeSession session(clock, random);
        FactPractice facts(session, random);
        QSignalSpy counts(&facts, &FactPractice::fluentCountChanged);
        facts.start(Operation::Multiplication, allFluentBut(QStringLiteral("W R1 W")),
                    FluencyTime::ofSeconds(fluencySeconds));
        QCOMPARE(session.question(), QStringLiteral("7 x 8 = ?"));
        QCOMPARE(counts.count(), 1);
        QCOMPARE(counts.takeFirst().at(0).toInt(), 80);
        for (const QString &answer : std::as_const(answers)) {
            if (answer == QLatin1String("W")) {
                clock.advance(1000);
                session.checkAnswer(QStringLiteral("-1"));
                QVERIFY(!facts.newlyFluent().isValid());
                QCOMPARE(counts.count(), 0);   // only a right answer tells the count
                continue;
            }
            clock.advance(answer.toInt() * 1000);
            session.checkAnswer(session.resultText());
        }
        QCOMPARE(facts.newlyFluent(), fluent ? SevenEights : Fact());
        QCOMPARE(counts.count(), 1);
        QCOMPARE(counts.takeFirst().at(0).toInt(), fluent ? 81 : 80);
        // Said once: a second right answer, or the next problem, no longer.
        session.checkAnswer(session.resultText());
        QVERIFY(!facts.newlyFluent().isValid());
        facts.next();
        QVERIFY(!facts.newlyFluent().isValid());
        QVERIFY(Fact::ofQuestion(session.question()) != SevenEights);
    }

    // A missed fact comes back within 3 problems, as the schedule has it,
    // while the child answers every other fact right.
    void missedFactComesBack()
    {
        PracticeSession session(clock, random);
        FactPractice facts(session, random);
        facts.start(Operation::Multiplication, allFluentBut(QStringLiteral("R1 R1 R1")), FluencyTime());
        for (int round = 0; round < 20; ++round) {
            const Fact missed = facts.current();
            clock.advance(2000);
            session.checkAnswer(QStringLiteral("-1"));
            session.checkAnswer(session.resultText());
            bool back = false;
            for (int i = 0; i < 3 && !back; ++i) {
                facts.next();
                back = facts.current() == missed;
                if (!back)
                    session.checkAnswer(session.resultText());
            }
            QVERIFY2(back, qPrintable(QStringLiteral("round %1: %2").arg(round).arg(missed.questionText())));
        }
    }

    // Any problem that My Facts did not put up ends it: a Level item, Next
    // after it, the quiz. Its answers teach nothing, and Next asks for no fact.
    void otherProblemsEndMyFacts()
    {
        PracticeSession session(clock, random);
        FactPractice facts(session, random);
        QSignalSpy stopped(&facts, &FactPractice::stopped);
        QSignalSpy counts(&facts, &FactPractice::fluentCountChanged);
        facts.start(Operation::Addition, FactHistories(), FluencyTime());
        counts.clear();
        session.newProblem(ProblemKind(Operation::Addition, 1));
        QCOMPARE(stopped.count(), 1);
        QVERIFY(!facts.isActive());
        QVERIFY(!facts.current().isValid());
        QCOMPARE(facts.fluentCount(), 0);
        session.checkAnswer(session.resultText());
        QCOMPARE(counts.count(), 0);
        const QString answered = session.question();
        facts.next();
        QCOMPARE(session.question(), answered);
    }

    // Another child, or the child's answers forgotten: the schedule is made
    // anew from the histories, and the fact on show still counts when answered.
    void restartKeepsTheFactOnShow()
    {
        PracticeSession session(clock, random);
        FactPractice facts(session, random);
        facts.start(Operation::Multiplication, allFluentBut(QStringLiteral("W R1 W")), FluencyTime());
        QCOMPARE(facts.current(), SevenEights);
        QSignalSpy counts(&facts, &FactPractice::fluentCountChanged);
        facts.restart(FactHistories(), FluencyTime());
        QCOMPARE(counts.count(), 1);
        QCOMPARE(counts.takeFirst().at(0).toInt(), 0);
        QCOMPARE(facts.current(), SevenEights);
        QCOMPARE(session.question(), QStringLiteral("7 x 8 = ?"));
        clock.advance(1000);
        session.checkAnswer(session.resultText());
        QCOMPARE(counts.count(), 1);
        QVERIFY(!facts.newlyFluent().isValid());   // right once of one: learning
        QVERIFY(facts.isActive());
    }
};

QTEST_GUILESS_MAIN(TestFactPractice)
#include "tst_factpractice.moc"
