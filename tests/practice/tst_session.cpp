// SPDX-License-Identifier: GPL-3.0-or-later
// The practice session: new problems as the views see them, and the answer check.
#include "practice/problems.h"
#include "practice/session.h"
#include "practice/spokenwords.h"
#include "support/fakeclock.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The clock reading is in milliseconds since midnight: 12 * 60 + 34 = 754 minutes, 754 * 60 + 56 =
// 45296 seconds, 45296 * 1000 + 789 = 45296789.
constexpr quint32 Noon = ((12 * 60 + 34) * 60 + 56) * 1000 + 789;   // 12:34:56.789

// A view that writes down what the session tells it, in order.
struct FakeView {
    // Holds one entry per signal in the order the session emits them, so tests can compare the
    // whole list at once.
    QStringList heard;
    explicit FakeView(PracticeSession &session)
    {
        // The session's state is read inside the handler, so each entry shows the problem as it
        // stands just after the change.
        QObject::connect(&session, &PracticeSession::problemChanged, [this, &session] {
            heard << QStringLiteral("problem ") + session.question() + QLatin1Char(' ')
                         + session.answerTexts().join(QLatin1Char(','));
        });
        // question() is read after the verdict, so a right answer is recorded with the completed
        // equation, such as "right 2 / 5 - 3 = 2".
        QObject::connect(&session, &PracticeSession::answeredRight, [this, &session](const QString &result) {
            heard << QStringLiteral("right ") + result + QLatin1String(" / ") + session.question();
        });
        QObject::connect(&session, &PracticeSession::answeredWrong, [this] { heard << QStringLiteral("wrong"); });
    }
};

} // namespace

class TestSession : public QObject
{
    Q_OBJECT
    FakeClock clock;
    // One source serves every test; the expected problems depend only on the kind and the clock
    // reading.
    RandomSource random;

private slots:
    // Runs before every test function, so readings set by other tests do not carry over.
    void init() { clock.set(Noon); }

    void beforeTheFirstProblem()
    {
        PracticeSession session(clock, random);
        FakeView view(session);
        QVERIFY(!session.hasProblem());
        // Before any problem the kind reports code 0.
        QCOMPARE(session.kind().code(), 0);
        QVERIFY(session.answerTexts().isEmpty());
        // Nothing to divide by yet: every answer is wrong, and nothing breaks.
        QCOMPARE(session.checkAnswer(QStringLiteral("0")), PracticeSession::Verdict::Wrong);
        // Codes 0 and 13 lie outside 1 to 12, the range the other tests use. They leave the
        // session without a problem and emit no problemChanged.
        session.newProblem(ProblemKind::fromCode(0));
        session.newProblem(ProblemKind::fromCode(13));
        QVERIFY(!session.hasProblem());
        // The only entry is the answeredWrong from the checkAnswer call above.
        QCOMPARE(view.heard, QStringList{"wrong"});
    }

    void newProblemIsTheKindsDraw()
    {
        PracticeSession session(clock, random);
        FakeView view(session);
        session.newProblem(ProblemKind::fromCode(12));
        QCOMPARE(session.kind().code(), 12);
        QCOMPARE(session.number1(), 48);
        QCOMPARE(session.number2(), 12);
        // The button counts from 1: the result "4" is the third of the four answer texts.
        QCOMPARE(session.answerButton(), 3);
        QCOMPARE(session.question(), QStringLiteral("48 : 12 = ?"));
        QCOMPARE(session.answerTexts(), (QStringList{"2", "3", "4", "0"}));
        QCOMPARE(session.resultText(), QStringLiteral("4"));
        QCOMPARE(view.heard, QStringList{"problem 48 : 12 = ? 2,3,4,0"});

        // Within the same clock reading the same kind repeats itself exactly.
        session.newProblem(ProblemKind::fromCode(12));
        // A second draw still emits problemChanged, even though it gives an identical problem.
        QCOMPARE(view.heard.size(), 2);
        QCOMPARE(view.heard[1], view.heard[0]);
    }

    // The answer texts are compared whole, as the practice flow does.
    void verdicts_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        // Only the exact result text is right. Blanks, a leading zero and a plus sign are not
        // trimmed or parsed as numbers.
        QTest::newRow("the result") << "56" << true;
        QTest::newRow("leading blank") << " 56" << false;
        QTest::newRow("trailing blank") << "56 " << false;
        QTest::newRow("leading zero") << "056" << false;
        QTest::newRow("plus sign") << "+56" << false;
        QTest::newRow("another number") << "55" << false;
        QTest::newRow("empty") << "" << false;
    }

    void verdicts()
    {
        QFETCH(QString, answer);
        QFETCH(bool, right);
        PracticeSession session(clock, random);
        // At the noon reading, code 2 asks 53 + 3, so the result is 56.
        session.newProblem(ProblemKind::fromCode(2));   // 53 + 3 = ?
        QSignalSpy rights(&session, &PracticeSession::answeredRight);
        QSignalSpy wrongs(&session, &PracticeSession::answeredWrong);
        const auto verdict = session.checkAnswer(answer);
        QCOMPARE(verdict, right ? PracticeSession::Verdict::Right : PracticeSession::Verdict::Wrong);
        QCOMPARE(rights.size(), right ? 1 : 0);
        QCOMPARE(wrongs.size(), right ? 0 : 1);
        // A right answer puts the result in place of "?". A wrong one leaves the question as it
        // was.
        QCOMPARE(session.question(), right ? QStringLiteral("53 + 3 = 56") : QStringLiteral("53 + 3 = ?"));
    }

    // Wrong, right, right again, wrong, new problem: the question is completed once.
    void aSequenceOfAnswers()
    {
        PracticeSession session(clock, random);
        FakeView view(session);
        session.newProblem(ProblemKind::fromCode(4));   // 5 - 3 = ?
        session.checkAnswer(QStringLiteral("4"));
        session.checkAnswer(QStringLiteral("2"));
        // Answering right a second time emits answeredRight again; the question is already
        // complete and stays unchanged.
        session.checkAnswer(QStringLiteral("2"));
        session.checkAnswer(QStringLiteral("0"));
        // Reading 0 gives the equal-operand draw, 1 - 1, for this kind.
        clock.set(0);
        session.newProblem(ProblemKind::fromCode(4));
        // The last problem's answer texts are taken from the session rather than written out.
        QCOMPARE(view.heard, (QStringList{"problem 5 - 3 = ? 4,2,3,0", "wrong", "right 2 / 5 - 3 = 2",
                                          "right 2 / 5 - 3 = 2", "wrong", "problem 1 - 1 = ? " +
                                          session.answerTexts().join(QLatin1Char(','))}));
        QCOMPARE(session.question(), QStringLiteral("1 - 1 = ?"));
    }

    // A subtraction of equal operands has the result 0; a division its exact quotient.
    void results_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("reading");
        QTest::addColumn<QString>("completed");
        // Reading 0 makes the operands equal: 1 - 1 and 12 : 12.
        QTest::newRow("equal operands") << 4 << 0u << "1 - 1 = 0";
        QTest::newRow("division") << 12 << 0u << "12 : 12 = 1";
        QTest::newRow("multiplication level 3") << 9 << Noon << "53 x 34 = 1802";
        QTest::newRow("subtraction level 3") << 6 << Noon << "53 - 34 = 19";
    }

    void results()
    {
        QFETCH(int, type);
        QFETCH(quint32, reading);
        QFETCH(QString, completed);
        // The clock is set before the session is built, because newProblem draws from this
        // reading.
        clock.set(reading);
        PracticeSession session(clock, random);
        session.newProblem(ProblemKind::fromCode(type));
        // The session's own resultText must always be judged right, whatever the kind.
        QCOMPARE(session.checkAnswer(session.resultText()), PracticeSession::Verdict::Right);
        QCOMPARE(session.question(), completed);
    }

    // The problem as a screen reader says it: the operation in words and never
    // its sign, as a question and, once answered right, as the equation; a wrong
    // answer leaves the question. At noon the kinds ask 5 + 3, 5 - 3, 53 x 3 and 48 : 12.
    void inWords_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("equation");
        QTest::newRow("addition") << 1 << "What is 5 plus 3?" << "5 plus 3 equals 8";
        QTest::newRow("subtraction") << 4 << "What is 5 minus 3?" << "5 minus 3 equals 2";
        QTest::newRow("multiplication") << 8 << "What is 53 times 3?" << "53 times 3 equals 159";
        QTest::newRow("division") << 12 << "What is 48 divided by 12?" << "48 divided by 12 equals 4";
    }

    void inWords()
    {
        QFETCH(int, type);
        QFETCH(QString, question);
        QFETCH(QString, equation);
        PracticeSession session(clock, random);
        // With no problem yet, the spoken text is empty.
        QCOMPARE(spokenProblem(session), QString());
        session.newProblem(ProblemKind::fromCode(type));
        QCOMPARE(spokenProblem(session), question);
        // -1 is never the result of these four problems, so it is always wrong.
        QCOMPARE(session.checkAnswer(QStringLiteral("-1")), PracticeSession::Verdict::Wrong);
        QCOMPARE(spokenProblem(session), question);
        QCOMPARE(session.checkAnswer(session.resultText()), PracticeSession::Verdict::Right);
        QCOMPARE(spokenProblem(session), equation);
    }
};

// No application object is created; the session's signals reach the spies and view through direct
// connections.
QTEST_APPLESS_MAIN(TestSession)
#include "tst_session.moc"
