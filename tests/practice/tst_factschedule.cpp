// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule of facts: children of different histories answering in different
// ways, with a seeded random source, and the rules every run keeps: a missed
// fact back within 3 problems, no fact twice in a row, at most 2 new facts in
// any 10 and those easiest first, learning before known before fluent, and
// about 1 problem in 5 a review of a fluent fact.
#include "practice/factschedule.h"
#include "practice/facts.h"
#include "practice/problems.h"

#include <QSet>
#include <QTest>

namespace {

const Operation Times = Operation::Multiplication;
const Fact SevenEights(Times, 7, 8);

// The histories a child brings: answers given oldest first, "R1.5" right at the
// first try in 1.5 s, "W" not; each answer a moment after the one before.
class Child
{
public:
    void answered(Fact fact, const QString &answers)
    {
        for (const QString &word : answers.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            histories.addLatest(fact, FactAnswer{word.startsWith(QLatin1Char('R')), word.mid(1).toDouble(), ++m_at});
    }

    FactHistories histories;

private:
    qint64 m_at = 1700000000000;
};

// new child             nothing answered yet
// four learning         the 4 easiest right once, the others new
// ten missed            the 71 easiest fluent, the 10 hardest missed twice lately
// all fluent but 7 x 8  every fact right three times in 1 s, 7 x 8 missed three times
// mixed                 the 20 easiest fluent, the next 20 known (right in 5 s), the
//                       next 10 learning (right once), the other 31 new
Child childOf(const QString &setup)
{
    Child child;
    const auto easiest = Fact::easiestFirst(Times);
    for (int rank = 0; rank < Fact::PerOperation; ++rank) {
        const Fact fact = easiest[rank];
        if (setup == QLatin1String("all fluent but 7 x 8"))
            child.answered(fact, fact == SevenEights ? QStringLiteral("W3 W4 W9") : QStringLiteral("R1 R1 R1"));
        else if (setup == QLatin1String("ten missed"))
            child.answered(fact, rank < 71 ? QStringLiteral("R1 R1 R1") : QStringLiteral("R1 W W"));
        else if (setup == QLatin1String("four learning") && rank < 4)
            child.answered(fact, QStringLiteral("R2"));
        else if (setup == QLatin1String("mixed"))
            child.answered(fact, rank < 20 ? QStringLiteral("R1 R1 R1") : rank < 40 ? QStringLiteral("R5 R5 R5")
                                 : rank < 50 ? QStringLiteral("R2") : QString());
    }
    return child;
}

// How a child answers problem `problem`, the fact `fact`: right at the first
// try or not, and the seconds.
std::pair<bool, double> answerOf(const QString &way, Fact fact, qint64 problem)
{
    if (way == QLatin1String("right, fast"))
        return {true, 1.5};
    if (way == QLatin1String("right, slow"))
        return {true, 5};
    if (way == QLatin1String("misses 7 x 8"))
        return {fact != SevenEights, 2};
    if (way == QLatin1String("misses every 4th"))
        return {problem % 4 != 0, 2};
    if (way == QLatin1String("misses 3 facts"))
        return {fact.a() != 9 || fact.b() > 3, 2};
    return {false, 6};   // misses everything
}

} // namespace

class TestFactSchedule : public QObject
{
    Q_OBJECT
private slots:
    // The rules every run keeps, over 400 problems.
    void rulesHold_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("way");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("newFacts");   // how many new facts the run brings; -1: not counted
        QTest::newRow("new child, right") << "new child" << "right, fast" << 1u << -1;
        QTest::newRow("new child, right slowly") << "new child" << "right, slow" << 2u << -1;
        QTest::newRow("new child, misses every 4th") << "new child" << "misses every 4th" << 3u << -1;
        // Three facts missed again and again take every turn.
        QTest::newRow("new child, misses everything") << "new child" << "misses everything" << 4u << 3;
        // Four facts being learnt hold the new ones back.
        QTest::newRow("four learning, misses everything") << "four learning" << "misses everything" << 12u << 0;
        QTest::newRow("four learning, right") << "four learning" << "right, fast" << 13u << -1;
        QTest::newRow("all fluent but 7 x 8, misses it") << "all fluent but 7 x 8" << "misses 7 x 8" << 5u << -1;
        QTest::newRow("all fluent but 7 x 8, misses 3") << "all fluent but 7 x 8" << "misses 3 facts" << 6u << -1;
        QTest::newRow("all fluent, misses everything") << "all fluent but 7 x 8" << "misses everything" << 7u << -1;
        // Facts missed before wait while a new miss comes back in time.
        QTest::newRow("ten missed, misses every 4th") << "ten missed" << "misses every 4th" << 14u << 0;
        QTest::newRow("ten missed, misses 3") << "ten missed" << "misses 3 facts" << 15u << 0;
        QTest::newRow("mixed, right") << "mixed" << "right, fast" << 8u << -1;
        QTest::newRow("mixed, misses every 4th") << "mixed" << "misses every 4th" << 9u << -1;
        QTest::newRow("mixed, misses everything") << "mixed" << "misses everything" << 10u << -1;
        QTest::newRow("mixed, right slowly") << "mixed" << "right, slow" << 11u << -1;
    }

    void rulesHold()
    {
        QFETCH(QString, setup);
        QFETCH(QString, way);
        QFETCH(quint32, seed);
        QFETCH(int, newFacts);
        const Child child = childOf(setup);
        RandomSource random(seed);
        FactSchedule schedule(Times, child.histories, FluencyTime(), random);

        constexpr int Problems = 400;
        QList<Fact> shown{Fact()};         // shown[p]: the fact of problem p, from 1
        QList<bool> brought{false};        // problem p brought a new fact
        QList<int> missedAt;
        QSet<Fact> seen;
        int lastNewRank = -1;
        for (int p = 1; p <= Problems; ++p) {
            const Fact fact = schedule.next();
            QCOMPARE(schedule.problems(), qint64(p));
            QVERIFY(fact.isValid() && fact.operation() == Times);
            QVERIFY2(fact != shown.last(), qPrintable(QStringLiteral("problem %1: %2 twice in a row")
                                                          .arg(p).arg(fact.questionText())));
            const bool isNew = child.histories.of(fact).isEmpty() && !seen.contains(fact);
            if (isNew) {
                QVERIFY2(fact.easeRank() > lastNewRank, qPrintable(fact.questionText() + " before an easier fact"));
                lastNewRank = fact.easeRank();
            }
            shown << fact;
            brought << isNew;
            seen.insert(fact);
            const auto [right, seconds] = answerOf(way, fact, p);
            schedule.learn(fact, right, seconds);
            if (!right)
                missedAt << p;
        }

        for (int p = 1; p + 9 <= Problems; ++p)
            QVERIFY2(std::count(brought.begin() + p, brought.begin() + p + 10, true) <= 2,
                     qPrintable(QStringLiteral("more than 2 new facts in problems %1 to %2").arg(p).arg(p + 9)));
        for (int p : missedAt) {
            if (p + 3 > Problems)
                continue;
            const auto from = shown.begin() + p + 1;
            QVERIFY2(std::find(from, from + 3, shown[p]) != from + 3,
                     qPrintable(QStringLiteral("%1, missed at problem %2, not back within 3").arg(shown[p].questionText()).arg(p)));
        }
        if (newFacts >= 0)
            QCOMPARE(int(std::count(brought.begin(), brought.end(), true)), newFacts);
    }

    // A fact whose latest answers hold a miss not yet mended comes back first.
    void mendingFromHistory_data()
    {
        QTest::addColumn<QString>("answers");   // of 7 x 8, oldest first
        QTest::addColumn<bool>("mending");
        QTest::newRow("missed three times") << "W W W" << true;
        QTest::newRow("missed last") << "R1 R1 W" << true;
        QTest::newRow("right once since") << "R1 W R1" << true;
        QTest::newRow("right twice since") << "W R1 R1" << false;
        QTest::newRow("never missed") << "R1 R1 R1" << false;
        QTest::newRow("missed before the last three") << "W R1 R1 R1" << false;
    }

    void mendingFromHistory()
    {
        QFETCH(QString, answers);
        QFETCH(bool, mending);
        // 7 x 8 answered last: of the facts in its state it is the one seen last.
        Child child;
        for (const Fact &fact : Fact::allOf(Times))
            if (fact != SevenEights)
                child.answered(fact, QStringLiteral("R1 R1 R1"));
        child.answered(SevenEights, answers);
        RandomSource random(3);
        FactSchedule schedule(Times, child.histories, FluencyTime(), random);
        QCOMPARE(schedule.isMending(SevenEights), mending);
        QCOMPARE(schedule.next() == SevenEights, mending);
    }

    // The e2e child: every product fluent but 7 x 8, missed three times. When
    // 7 x 8 comes back, and when it becomes fluent, by how the child answers it.
    void missedFactReturns_data()
    {
        QTest::addColumn<QString>("answers");       // to 7 x 8, in turn
        QTest::addColumn<QList<int>>("problems");   // where 7 x 8 comes in the first 20
        QTest::addColumn<int>("fluentAt");          // the problem that makes it fluent; 0: none
        QTest::newRow("right at once") << "R R" << QList<int>{1, 7} << 7;
        QTest::newRow("wrong once more") << "W R R" << QList<int>{1, 4, 10} << 10;
        QTest::newRow("wrong at the second return") << "R W R R" << QList<int>{1, 7, 10, 16} << 10;
        QTest::newRow("always wrong") << "W W W W W W W" << QList<int>{1, 4, 7, 10, 13, 16, 19} << 0;
    }

    void missedFactReturns()
    {
        QFETCH(QString, answers);
        QFETCH(QList<int>, problems);
        QFETCH(int, fluentAt);
        const Child child = childOf(QStringLiteral("all fluent but 7 x 8"));
        RandomSource random(99);
        FactSchedule schedule(Times, child.histories, FluencyTime(), random);
        QCOMPARE(schedule.count(FactState::Fluent), 80);
        QCOMPARE(schedule.count(FactState::Learning), 1);
        QCOMPARE(schedule.state(SevenEights), FactState::Learning);
        QVERIFY(schedule.isMending(SevenEights));

        QStringList toGive = answers.split(QLatin1Char(' '));
        QList<int> cameAt;
        int becameFluentAt = 0;
        for (int p = 1; p <= 20; ++p) {
            const Fact fact = schedule.next();
            if (fact != SevenEights) {
                schedule.learn(fact, true, 1);
                continue;
            }
            cameAt << p;
            QVERIFY(!toGive.isEmpty());
            const FactSchedule::Change change = schedule.learn(fact, toGive.takeFirst() == QLatin1String("R"), 1.2);
            if (change.becameFluent()) {
                QCOMPARE(becameFluentAt, 0);   // said once
                becameFluentAt = p;
            }
        }
        QCOMPARE(cameAt, problems);
        QCOMPARE(becameFluentAt, fluentAt);
        QCOMPARE(schedule.isMending(SevenEights), fluentAt == 0);
        QCOMPARE(schedule.count(FactState::Fluent), fluentAt ? 81 : 80);
    }

    // Learning facts first, then known ones; fluent ones only for review, about
    // 1 problem in 5, the one seen longest ago first.
    void tiersAndReviews_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 77u, 123456789u})
            QTest::addRow("seed %u", seed) << seed;
    }

    void tiersAndReviews()
    {
        QFETCH(quint32, seed);
        // 66 fluent facts answered first, then 10 known, then 5 learning.
        Child child;
        const auto easiest = Fact::easiestFirst(Times);
        for (int rank = 0; rank < Fact::PerOperation; ++rank)
            child.answered(easiest[rank], rank < 66 ? QStringLiteral("R1 R1 R1") : rank < 76 ? QStringLiteral("R5 R5 R5")
                                                                                 : QStringLiteral("R2"));
        RandomSource random(seed);
        FactSchedule schedule(Times, child.histories, FluencyTime(), random);
        QCOMPARE(schedule.count(FactState::Fluent), 66);
        QCOMPARE(schedule.count(FactState::Known), 10);
        QCOMPARE(schedule.count(FactState::Learning), 5);

        // The child answers right, fluent facts fast and the others slowly: the
        // learning facts become known, and no fact changes otherwise.
        constexpr int Problems = 2000;
        QList<Fact> others;
        QList<Fact> reviews;
        for (int p = 1; p <= Problems; ++p) {
            const Fact fact = schedule.next();
            const FactState state = schedule.state(fact);
            if (state == FactState::Fluent)
                reviews << fact;
            else
                others << fact;
            if (state == FactState::Known)
                QCOMPARE(schedule.count(FactState::Learning), 0);
            schedule.learn(fact, true, state == FactState::Fluent ? 1 : 5);
        }
        // The learning facts first, answered longest ago first, then the known ones in turn.
        for (int i = 0; i < 5; ++i)
            QVERIFY(others[i] == easiest[76 + i]);
        QCOMPARE(QSet<Fact>(others.begin(), others.end()).size(), 15);
        const double share = double(reviews.size()) / Problems;
        QVERIFY2(share > 0.15 && share < 0.25, qPrintable(QString::number(share)));
        // Every fluent fact reviewed once before any twice, the longest ago first.
        for (int i = 0; i < 66; ++i)
            QVERIFY(reviews[i] == easiest[i]);
    }

    // Answers to another operation's facts, or to no fact, change nothing.
    void otherOperations()
    {
        Child child = childOf(QStringLiteral("all fluent but 7 x 8"));
        RandomSource random(5);
        FactSchedule schedule(Times, child.histories, FluencyTime(), random);
        const Fact sum(Operation::Addition, 7, 8);
        const FactSchedule::Change change = schedule.learn(sum, false, 3);
        QCOMPARE(change.after, FactState::NotSeen);
        QVERIFY(!schedule.isMending(sum));
        QCOMPARE(schedule.state(sum), FactState::NotSeen);
        schedule.learn(Fact(), false, 3);
        QCOMPARE(schedule.count(FactState::Fluent), 80);
        QVERIFY(schedule.next() == SevenEights);
    }
};

QTEST_APPLESS_MAIN(TestFactSchedule)
#include "tst_factschedule.moc"
