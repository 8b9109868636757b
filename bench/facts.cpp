// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the next fact in My Facts, with a child's 100,000 answers, in one run:
//   histories   the answers read latest first into the facts' histories, as a
//               query of the kept answers hands them over (the question texts
//               read, the latest three of each fact kept); in memory, without
//               the database;
//   schedule    the schedule of one operation made from those histories;
//   choice      FactSchedule::next, per call, while a simulated child answers
//               every problem (learn, not timed): median, 99.9th percentile and
//               the longest (where the system's own pauses show, as in the
//               reference's), against the bound of 1 ms and against a plain
//               random draw of a problem (PracticeSession::newProblem, with the
//               system clock, as the Level items and Next draw);
//   problem     the choice and the fact made the practice problem
//               (PracticeSession::newProblemWith), against the same draw.
// Half of the answers are to facts of the four operations, half to problems of
// the twelve kinds as drawn, of which some are facts too.
//   bench/bench_facts [choices]
#include "base/clock.h"
#include "practice/factschedule.h"
#include "practice/facts.h"
#include "practice/session.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int Answers = 100000;

using Steady = std::chrono::steady_clock;

double microsecondsSince(Steady::time_point start)
{
    return std::chrono::duration<double, std::micro>(Steady::now() - start).count();
}

struct Spread {
    double median = 0;
    double p999 = 0;
    double longest = 0;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return {values[n / 2], values[std::min(n - 1, n * 999 / 1000)], values.back()};
}

struct KeptAnswer {
    QString question;
    FactAnswer answer;
};

// The child's answers, oldest first: every other one a fact, the rest drawn
// problems; right at the first try 4 times in 5, in 0.5 to 12 s. Drawn with a
// generator of its own: successive draws of the practice's source are too
// alike to spread the facts.
std::vector<KeptAnswer> keptAnswers(PracticeSession &session)
{
    std::mt19937 engine(12345);
    const auto below = [&engine](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(engine)); };
    std::vector<KeptAnswer> kept;
    kept.reserve(Answers);
    qint64 at = 1700000000000;
    for (int i = 0; i < Answers; ++i) {
        QString question;
        if (i % 2 == 0) {
            question = Fact::atIndex(Operation(below(4) + 1), below(81)).questionText();
        } else {
            session.newProblem(ProblemKind::fromCode(below(KindCount) + 1));
            question = session.question();
        }
        const bool right = below(5) != 0;
        const double seconds = 0.5 + below(116) / 10.0;
        at += 5000 + below(20000);
        kept.push_back({question, FactAnswer{right, seconds, at}});
    }
    return kept;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int choices = argc > 1 ? std::max(1000, atoi(argv[1])) : 100000;

    SystemClock clock;
    RandomSource random(12345);
    PracticeSession session(clock, random);
    const std::vector<KeptAnswer> kept = keptAnswers(session);

    // The histories, read latest first.
    const Steady::time_point readStart = Steady::now();
    FactHistories histories;
    int facts = 0;
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        facts += histories.addOlder(it->question, it->answer);
    const double readMicroseconds = microsecondsSince(readStart);

    std::printf("%d answers, %d of them to facts\n", Answers, facts);
    std::printf("histories from the answers, latest first: %.2f ms (%.3f us per answer)\n", readMicroseconds / 1000,
                readMicroseconds / Answers);

    // A plain random draw of a problem, the reference.
    std::vector<double> draws;
    draws.reserve(choices);
    for (int i = 0; i < choices; ++i) {
        const ProblemKind kind = ProblemKind::fromCode(i % KindCount + 1);
        const Steady::time_point start = Steady::now();
        session.newProblem(kind);
        draws.push_back(microsecondsSince(start));
    }
    const Spread draw = spreadOf(draws);
    std::printf("reference, PracticeSession::newProblem: median %.3f us, 99.9th percentile %.3f us, longest %.3f us\n",
                draw.median, draw.p999, draw.longest);

    RandomSource childsDice(777);
    for (Operation operation : {Operation::Addition, Operation::Subtraction, Operation::Multiplication,
                                Operation::Division}) {
        const Steady::time_point madeStart = Steady::now();
        FactSchedule schedule(operation, histories, FluencyTime(), random);
        const double madeMicroseconds = microsecondsSince(madeStart);
        const FactCounts counts = histories.counts(operation, FluencyTime());

        std::vector<double> chosen;
        std::vector<double> problems;
        chosen.reserve(choices);
        problems.reserve(choices);
        for (int i = 0; i < choices; ++i) {
            Steady::time_point start = Steady::now();
            const Fact fact = schedule.next();
            chosen.push_back(microsecondsSince(start));
            start = Steady::now();
            session.newProblemWith(fact.kind(), fact.number1(), fact.number2());
            problems.push_back(chosen.back() + microsecondsSince(start));
            // The child: right at the first try 4 times in 5, in 0.5 to 6 s.
            schedule.learn(fact, childsDice.randomBelow(5) != 0, 0.5 + childsDice.randomBelow(56) / 10.0);
        }
        const Spread choice = spreadOf(chosen);
        const Spread problem = spreadOf(problems);
        const char *names[] = {"addition", "subtraction", "multiplication", "division"};
        std::printf("\n%s: %d fluent, %d known, %d learning, %d not seen\n", names[int(operation) - 1],
                    counts.fluent, counts.known, counts.learning, counts.notSeen);
        std::printf("  schedule made: %.1f us\n", madeMicroseconds);
        std::printf("  choice (next), %d calls: median %.3f us, 99.9th percentile %.3f us, longest %.3f us;"
                    " 99.9th percentile against the bound of 1 ms: %.4f; median against newProblem: %.2f\n",
                    choices, choice.median, choice.p999, choice.longest, choice.p999 / 1000,
                    choice.median / draw.median);
        std::printf("  choice and its problem (next, newProblemWith): median %.3f us, longest %.3f us;"
                    " median against newProblem: %.2f\n",
                    problem.median, problem.longest, problem.median / draw.median);
    }
    return 0;
}
