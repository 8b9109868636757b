// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz generator as a core: a practice session, a fake clock, no window.
#include "practice/problems.h"
#include "practice/session.h"
#include "quiz/quizgenerator.h"
#include "support/fakeclock.h"

#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// The clock reading as milliseconds since midnight: (12·60 + 34)·60 + 56 = 45296 seconds, times
// 1000 plus 789 gives 45,296,789.
constexpr quint32 Noon = ((12 * 60 + 34) * 60 + 56) * 1000 + 789;   // 12:34:56.789

// Tests name a kind by its code, counted from 1, but Counts is indexed from 0, so only(1, 3) sets
// counts[0] to 3.
QuizGenerator::Counts only(int problemType, int count)
{
    // The empty braces value-initialise every count to zero, so no other kind asks for a question.
    QuizGenerator::Counts counts{};
    counts[problemType - 1] = count;
    return counts;
}

// The question lines of a quiz text, each checked against its options line:
// numbered 1, 2, 3 ..., four different options, the right result once.
QStringList checkedQuestions(const QString &text)
{
    QStringList questions;
    // A quiz with no questions is an empty text and gives an empty list, not the "bad line count"
    // entry.
    if (text.isEmpty())
        return questions;
    // Each question takes three lines (question, options, blank) except the last, which has no
    // blank after it. So n questions give 3n − 1 lines, always 2 more than a multiple of 3; for
    // example, 12 questions give 35 lines.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.size() % 3 != 2)
        return {QStringLiteral("bad line count")};
    // Captures the question number, the first operand, the sign and the second operand; being
    // static, both patterns are compiled once for all calls.
    static const QRegularExpression question(QStringLiteral("^(\\d+)-\\) (\\d+) ([-+x:]) (\\d+) = \\?$"));
    static const QRegularExpression options(QStringLiteral("^a\\)(\\d+)  b\\)(\\d+)  c\\)(\\d+)  d\\)(\\d+)$"));
    // Steps three lines at a time; the options line is always lines[i + 1], which exists because
    // of the line count check above.
    for (int i = 0; i < lines.size(); i += 3) {
        const auto q = question.match(lines[i]);
        const auto o = options.match(lines[i + 1]);
        // The expected number is i / 3 + 1, so with i = 6 the line must be numbered 3; a skipped
        // or repeated number fails here.
        if (!q.hasMatch() || !o.hasMatch() || q.captured(1).toInt() != i / 3 + 1)
            return {QStringLiteral("bad lines: ") + lines[i] + QLatin1String(" / ") + lines[i + 1]};
        const int a = q.captured(2).toInt(), b = q.captured(4).toInt();
        const QString sign = q.captured(3);
        // The right result is worked from the operands; ':' uses integer division, so "48 : 12"
        // gives 4.
        const QString right = QString::number(sign == "+" ? a + b : sign == "-" ? a - b : sign == "x" ? a * b : a / b);
        // A set of the four option texts has fewer than four entries when any two options are
        // equal.
        QSet<QString> answers;
        int rights = 0;
        for (int k = 1; k <= 4; ++k) {
            answers.insert(o.captured(k));
            // The comparison adds 1 for each option equal to the right result, so rights counts
            // how often it is offered.
            rights += o.captured(k) == right;
        }
        if (answers.size() != 4 || rights != 1)
            return {QStringLiteral("bad options: ") + lines[i + 1]};
        // Cuts away the number and keeps the text from its '-'. Because the number is only digits,
        // this is the '-' of "-)", not a minus sign: "12-) 48 : 12 = ?" becomes "-) 48 : 12 = ?".
        questions << lines[i].mid(lines[i].indexOf(QLatin1Char('-')));
    }
    return questions;
}

} // namespace

// Every test builds its own clock and session, and each session is given the one random member.
class TestQuizGenerator : public QObject
{
    Q_OBJECT
    RandomSource random;

private slots:
    // One question of every kind at one clock reading: the worked examples, in
    // the order of the kinds' codes, numbered across the kinds.
    void workedExampleQuiz()
    {
        FakeClock clock(Noon);
        PracticeSession session(clock, random);
        QuizGenerator::Counts counts;
        // One question of each kind, which here adds up to twelve wanted.
        counts.fill(1);
        QuizGenerator generator(session, counts);
        QCOMPARE(generator.questionsWanted(), 12);
        // run() produces the whole quiz in one call, with CR LF between lines and a blank line
        // between questions.
        const QString text = generator.run();
        QCOMPARE(text, QStringLiteral(
            "1-) 5 + 3 = ?\r\na)6  b)8  c)15  d)5\r\n\r\n"
            "2-) 53 + 3 = ?\r\na)19  b)56  c)52  d)63\r\n\r\n"
            "3-) 53 + 34 = ?\r\na)84  b)87  c)70  d)137\r\n\r\n"
            "4-) 5 - 3 = ?\r\na)4  b)2  c)3  d)0\r\n\r\n"
            "5-) 53 - 3 = ?\r\na)15  b)50  c)87  d)90\r\n\r\n"
            "6-) 53 - 34 = ?\r\na)30  b)19  c)5  d)10\r\n\r\n"
            "7-) 5 x 3 = ?\r\na)7  b)15  c)5  d)40\r\n\r\n"
            "8-) 53 x 3 = ?\r\na)84  b)159  c)51  d)440\r\n\r\n"
            "9-) 53 x 34 = ?\r\na)864  b)1802  c)969  d)4510\r\n\r\n"
            "10-) 4 : 1 = ?\r\na)3  b)0  c)4  d)2\r\n\r\n"
            "11-) 15 : 3 = ?\r\na)1  b)5  c)51  d)6\r\n\r\n"
            "12-) 48 : 12 = ?\r\na)2  b)3  c)4  d)0"));
        // The session holds the last question, unanswered.
        QCOMPARE(session.question(), QStringLiteral("48 : 12 = ?"));
    }

    void noCountsAskNothing()
    {
        FakeClock clock(Noon);
        PracticeSession session(clock, random);
        // Counts every problemChanged signal, to prove that no problem is ever put to the session.
        QSignalSpy problems(&session, &PracticeSession::problemChanged);
        QuizGenerator::Counts counts{};
        // A negative count counts as none, so the generator is finished before its first step.
        counts[4] = -3;
        QuizGenerator generator(session, counts);
        QVERIFY(generator.finished());
        QCOMPARE(generator.run(), QString());
        QCOMPARE(problems.size(), 0);
        QVERIFY(!session.hasProblem());
    }

    // Kinds come in the order of their codes whatever the counts, and numbers never skip.
    void orderAndNumbering()
    {
        // The worked examples depend on the clock reading, so this test checks only the shape of
        // each question.
        FakeClock clock(Noon, 1);
        PracticeSession session(clock, random);
        QuizGenerator::Counts counts{};
        // Set out of order on purpose: codes 3, 1 and 4 are set here, yet the questions come as 1,
        // 1, 3, 4.
        counts[2] = 1;    // addition level 3
        counts[0] = 2;    // addition level 1
        counts[3] = 1;    // subtraction level 1
        const QStringList questions = checkedQuestions(QuizGenerator(session, counts).run());
        QCOMPARE(questions.size(), 4);
        // Level 1 questions have single-digit operands and the level 3 addition has two-digit
        // ones, which tells the kinds apart.
        QVERIFY(questions[0].contains(QRegularExpression("^-\\) \\d \\+ \\d = \\?$")));
        QVERIFY(questions[1].contains(QRegularExpression("^-\\) \\d \\+ \\d = \\?$")));
        QVERIFY(questions[2].contains(QRegularExpression("^-\\) \\d\\d \\+ \\d\\d = \\?$")));
        QVERIFY(questions[3].contains(QRegularExpression("^-\\) \\d - \\d = \\?$")));
    }

    // A candidate already in the quiz is dropped, whatever its number, and uses
    // up no number; the next candidate waits for the clock to move on.
    void repeatsAreDropped()
    {
        FakeClock clock(Noon);
        PracticeSession session(clock, random);
        QuizGenerator generator(session, only(1, 3));
        // Before the first step there is no earlier reading to wait on.
        QVERIFY(!generator.waitsForClock());
        generator.step();                                  // 5 + 3 = ?
        QCOMPARE(generator.questionsDone(), 1);
        QVERIFY(generator.waitsForClock());
        // The reading that made the last accepted question.
        QCOMPARE(generator.lastReading(), Noon);

        // The clock has not moved, so the session draws 5 + 3 again; it is dropped and the count
        // stays at 1.
        generator.step();                                  // the same reading: the same problem
        QCOMPARE(generator.questionsDone(), 1);
        clock.set(0);
        generator.step();                                  // 1 + 1 = ?
        QCOMPARE(generator.questionsDone(), 2);
        clock.set(Noon);
        // 5 + 3 comes up again under a new reading but is already in the quiz, so it is dropped
        // even though it would have been question 3.
        generator.step();                                  // 5 + 3 again
        QCOMPARE(generator.questionsDone(), 2);
        clock.set(Noon + 1);
        generator.step();
        QCOMPARE(generator.questionsDone(), 3);
        QVERIFY(generator.finished());

        const QStringList questions = checkedQuestions(generator.text());
        QCOMPARE(questions.size(), 3);
        QCOMPARE(questions[0], QStringLiteral("-) 5 + 3 = ?"));
        QCOMPARE(questions[1], QStringLiteral("-) 1 + 1 = ?"));
        // Three different question texts, so nothing was repeated.
        QCOMPARE(QSet<QString>(questions.begin(), questions.end()).size(), 3);
    }

    // A count above the kind's number of different questions ends with all of them.
    void capOfAKind_data()
    {
        // "all" is how many different questions the kind has, and so the most a quiz can hold of
        // it.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("all");
        QTest::newRow("addition level 1") << 1 << 81;
        QTest::newRow("subtraction level 1") << 4 << 45;
        QTest::newRow("division level 1") << 10 << 23;
        QTest::newRow("division level 2") << 11 << 58;
    }

    void capOfAKind()
    {
        QFETCH(int, type);
        QFETCH(int, all);
        FakeClock clock(0, 1);
        PracticeSession session(clock, random);
        // Asks for 99, more than any kind here has.
        QuizGenerator generator(session, only(type, 99));
        // The wanted count is capped at the kind's own number of questions, not kept at 99.
        QCOMPARE(generator.questionsWanted(), all);
        const QStringList questions = checkedQuestions(generator.run());
        QCOMPARE(questions.size(), all);
        // Every question is different, so the capped quiz holds each question of the kind exactly
        // once.
        QCOMPARE(QSet<QString>(questions.begin(), questions.end()).size(), all);
    }

    void progressIsReported()
    {
        FakeClock clock(Noon, 1);
        PracticeSession session(clock, random);
        QuizGenerator::Counts counts{};
        // Three questions of code 2 and two of code 11, five in all.
        counts[1] = 3;
        counts[10] = 2;
        QuizGenerator generator(session, counts);
        QList<QPair<qint64, qint64>> heard;
        // The callback runs once for each accepted question with (done, wanted), so five questions
        // give five calls, from (1, 5) to (5, 5).
        generator.run([&](qint64 done, qint64 wanted) { heard.append({done, wanted}); });
        QCOMPARE(heard, (QList<QPair<qint64, qint64>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
        QCOMPARE(generator.questionsDone(), 5);
    }
};

// Runs the tests without creating an application object, since the generator needs no window.
QTEST_APPLESS_MAIN(TestQuizGenerator)
#include "tst_quizgenerator.moc"
