// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder on a temporary progress file, driven through a practice session
// on a fake clock: which problems get a row and what the row holds, for a table
// of flows (right first time, wrong then right, left unanswered, left after a
// wrong answer, a quiz's problems); every row committed by the time its verdict
// reaches the window; the run's score; forgetting; a row gone meanwhile.
#include "practice/session.h"
#include "progress/progressrecorder.h"
#include "progress/progressstore.h"
#include "quiz/quizgenerator.h"
#include "support/fakeclock.h"
#include "progressfixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// 2024-05-06 12:34:56.789 UTC.
const QDateTime Start(QDate(2024, 5, 6), QTime(12, 34, 56, 789), Qt::UTC);

// A problem, its session, its recorder and its file, driven step by step.
struct Practice {
    FakeClock clock;
    RandomSource random;
    QTemporaryDir folder;
    PracticeSession session{clock, random};
    ProgressStore store{folder.path(), clock};
    ProgressRecorder recorder{session, store};
    QStringList shown;   // the questions shown, in order

    Practice() { clock.setDateTime(Start); }

    // Runs one step:
    //   "show N"   a new problem of kind N    "+MS"     the clock moves on
    //   "right"    the right answer           "wrong"   a wrong one
    //   "finish"   the window closes
    //   "quiz N"   a quiz of N questions of each kind of addition, with the
    //              recorder paused, the clock then set 10 s after the start
    void step(const QString &step)
    {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("show")) {
            session.newProblem(ProblemKind::fromCode(words[1].toInt()));
            shown << session.question();
        } else if (step.startsWith(QLatin1Char('+'))) {
            clock.advance(step.mid(1).toLongLong());
        } else if (step == QLatin1String("right")) {
            session.checkAnswer(session.hasProblem() ? session.resultText() : QStringLiteral("0"));
        } else if (step == QLatin1String("wrong")) {
            session.checkAnswer(QStringLiteral("-1"));
        } else if (step == QLatin1String("finish")) {
            recorder.finish();
        } else if (words[0] == QLatin1String("quiz")) {
            QuizGenerator::Counts counts{};
            counts[0] = counts[1] = counts[2] = words[1].toInt();
            recorder.pause();
            QuizGenerator generator(session, counts);
            generator.run();
            clock.setDateTime(Start.addSecs(10));
            recorder.resume();
            if (session.hasProblem() && !shown.contains(session.question()))
                shown << session.question();
        } else {
            QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
        }
    }

    void steps(const QStringList &all)
    {
        for (const QString &one : all)
            step(one);
    }

    // The rows as "q<index of the question shown>,solved,first,tries,seconds,
    // milliseconds from the start to the last answer".
    QStringList rows()
    {
        ProgressStore reader(folder.path(), clock);
        QStringList rows;
        reader.forEachRecord([&](const AnswerRecord &r) {
            rows << QStringLiteral("q%1,%2,%3,%4,%5,%6")
                        .arg(shown.indexOf(r.question))
                        .arg(int(r.solved))
                        .arg(int(r.firstTryRight))
                        .arg(r.tries)
                        .arg(r.seconds, 0, 'f', 3)
                        .arg(r.answeredAt - Start.toMSecsSinceEpoch());
        });
        return rows;
    }
};

} // namespace

class TestProgressRecorder : public QObject
{
    Q_OBJECT

private slots:
    void flows_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("score");   // right first time / answered

        QTest::newRow("right first time") << QStringList{"show 1", "+2500", "right"}
                                          << QStringList{"q0,1,1,1,2.500,2500"} << "1/1";
        QTest::newRow("wrong then right") << QStringList{"show 5", "+1000", "wrong", "+2000", "right"}
                                          << QStringList{"q0,1,0,2,3.000,3000"} << "0/1";
        QTest::newRow("left unanswered") << QStringList{"show 1", "+4000", "show 2", "+1000", "finish"}
                                         << QStringList{} << "0/0";
        QTest::newRow("left after a wrong answer, for another problem")
            << QStringList{"show 7", "+1000", "wrong", "+5000", "show 8"} << QStringList{"q0,0,0,1,6.000,1000"}
            << "0/1";
        QTest::newRow("left after two wrong answers, as the window closes")
            << QStringList{"show 12", "+1500", "wrong", "+500", "wrong", "+3000", "finish"}
            << QStringList{"q0,0,0,2,5.000,2000"} << "0/1";
        QTest::newRow("answers after the right one change nothing")
            << QStringList{"show 2", "+1000", "right", "+1000", "wrong", "+1000", "right", "finish"}
            << QStringList{"q0,1,1,1,1.000,1000"} << "1/1";
        QTest::newRow("several problems")
            << QStringList{"show 3", "+1000", "right", "show 3", "+1", "+2000", "wrong", "+1000", "right",
                           "show 6", "+1", "+500", "right"}
            << QStringList{"q0,1,1,1,1.000,1000", "q1,1,0,2,3.001,4001", "q2,1,1,1,0.501,4502"} << "2/3";
        // The problem on show is left when the quiz begins; of the quiz's problems
        // only the last, which stays on show, is practice, timed from the quiz's end.
        QTest::newRow("a quiz's problems are not recorded")
            << QStringList{"show 4", "+1000", "wrong", "+1000", "quiz 5", "+7000", "right"}
            << QStringList{"q0,0,0,1,2.000,1000", "q1,1,1,1,7.000,17000"} << "1/2";
        QTest::newRow("the last quiz problem left unanswered")
            << QStringList{"quiz 3", "+1000", "show 1"} << QStringList{} << "0/0";
        // A quiz of no questions leaves the problem on show as it was.
        QTest::newRow("a quiz that makes no problem")
            << QStringList{"show 9", "+1000", "wrong", "quiz 0", "+1000", "right"}
            << QStringList{"q0,1,0,2,11.000,11000"} << "0/1";
        QTest::newRow("no problem yet") << QStringList{"wrong", "right", "finish"} << QStringList{} << "0/0";
    }

    void flows()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, rows);
        QFETCH(QString, score);
        Practice practice;
        practice.steps(steps);
        QCOMPARE(practice.rows(), rows);
        QCOMPARE(QStringLiteral("%1/%2").arg(practice.recorder.rightFirstTime()).arg(practice.recorder.answered()),
                 score);
    }

    // Another connection finds each verdict's row committed by the time the
    // practice window, which listens after the recorder, shows the verdict.
    void committedAtTheVerdict()
    {
        Practice practice;
        RawConnection other(practice.store.fileName());
        QStringList seen;
        auto look = [&] {
            seen << other.rows(QStringLiteral("SELECT solved, tries FROM answers")).join(QLatin1Char(';'));
        };
        connect(&practice.session, &PracticeSession::answeredWrong, this, look);
        connect(&practice.session, &PracticeSession::answeredRight, this, look);
        practice.steps({"show 11", "+800", "wrong", "+800", "right"});
        QCOMPARE(seen, (QStringList{"0|1", "1|2"}));
    }

    // The score is told at each first answer, and only then.
    void scoreTold()
    {
        Practice practice;
        QSignalSpy told(&practice.recorder, &ProgressRecorder::scoreChanged);
        practice.steps({"show 1", "wrong", "right", "right", "show 2", "+1", "right"});
        QCOMPARE(told.count(), 2);
        QCOMPARE(told[0], (QList<QVariant>{0, 1}));
        QCOMPARE(told[1], (QList<QVariant>{1, 2}));
    }

    // Forgetting starts the score again; the problem on show is not recorded
    // any more, the next one is.
    void forgetting()
    {
        Practice practice;
        practice.steps({"show 1", "+1000", "wrong"});
        QSignalSpy told(&practice.recorder, &ProgressRecorder::scoreChanged);
        QVERIFY(practice.store.forgetAll());
        QCOMPARE(told.count(), 1);
        QCOMPARE(told[0], (QList<QVariant>{0, 0}));
        practice.steps({"+1000", "right", "show 2", "+1", "+500", "right"});
        QCOMPARE(practice.rows(), QStringList{"q1,1,1,1,0.501,2501"});
        QCOMPARE(practice.recorder.answered(), 1);
    }

    // A row that could not be written is written at the problem's next answer.
    void writtenAtTheNextAnswer()
    {
        Practice practice;
        practice.step(QStringLiteral("show 1"));
        {
            // The file is kept busy by another writer for longer than the busy timeout.
            RawConnection other(practice.store.fileName());
            QVERIFY(practice.store.open());
            other.rows(QStringLiteral("PRAGMA busy_timeout = 0"));
            QCOMPARE(other.rows(QStringLiteral("BEGIN EXCLUSIVE")), QStringList());
            QSignalSpy trouble(&practice.store, &ProgressStore::troubleFound);
            practice.step(QStringLiteral("wrong"));
            QCOMPARE(trouble.count(), 1);
            other.rows(QStringLiteral("COMMIT"));
        }
        QCOMPARE(practice.rows(), QStringList());
        practice.step(QStringLiteral("right"));
        QCOMPARE(practice.rows(), QStringList{"q0,1,0,2,0.000,0"});
    }

    // A file that SQLite finds damaged as the first answer is written: it goes
    // aside, and the problem on show gets its whole row in the new file, which
    // its next answer rewrites.
    void damageFoundByTheFirstAnswer()
    {
        Practice practice;
        QVERIFY(writeCorruptProgressFile(practice.folder.path(), practice.clock, DamagedPage::Last));
        QSignalSpy restarted(&practice.store, &ProgressStore::restarted);
        QSignalSpy trouble(&practice.store, &ProgressStore::troubleFound);
        practice.steps({"show 12", "+1000", "wrong"});
        QCOMPARE(restarted.count(), 1);
        practice.steps({"+1000", "right"});
        QCOMPARE(practice.rows(), QStringList{"q0,1,0,2,2.000,2000"});
        QCOMPARE(trouble.count(), 1);
        QCOMPARE(trouble[0][0].value<ProgressStore::Trouble>(), ProgressStore::Trouble::MovedAside);
        QCOMPARE(QDir(practice.folder.path()).entryList({"progress.sqlite.damaged-????????" "-??????"}, QDir::Files).size(), 1);
        QCOMPARE(practice.recorder.answered(), 1);
    }

    // Another copy of the program forgets everything and keeps new answers
    // while a wrong answer is on show here: the problem's next answer gets a
    // row of its own, and the other copy's rows stay as they were.
    void rowForgottenInAnotherCopy()
    {
        Practice practice;
        practice.steps({"show 4", "+1000", "wrong"});
        ProgressStore other(practice.folder.path(), practice.clock);
        QVERIFY(other.forgetAll());
        QVERIFY(other.add(recordOf(7, Start, true, QStringLiteral("2 x 3 = ?"))) >= 0);
        QVERIFY(other.add(recordOf(8, Start, false, QStringLiteral("12 x 3 = ?"))) >= 0);
        practice.steps({"+1000", "right"});
        RawConnection raw(practice.store.fileName());
        QCOMPARE(raw.rows(QStringLiteral("SELECT question, tries FROM answers ORDER BY rowid")),
                 (QStringList{"2 x 3 = ?|1", "12 x 3 = ?|2", practice.shown[0] + "|2"}));
        QCOMPARE(practice.rows().last(), QStringLiteral("q0,1,0,2,2.000,2000"));
    }

    // Another child is picked while a problem waits after a wrong answer: the
    // first child's row is left as it stood, the score starts again, and the
    // problem is the new child's from then on.
    void anotherChildPicked()
    {
        Practice practice;
        const qint64 anna = practice.store.addChild(QStringLiteral("Anna"));
        const qint64 ben = practice.store.addChild(QStringLiteral("Ben"));
        QCOMPARE(practice.recorder.child(), anna);
        practice.steps({"show 3", "+1000", "wrong"});
        QSignalSpy told(&practice.recorder, &ProgressRecorder::scoreChanged);
        practice.step(QStringLiteral("+2000"));
        QVERIFY(practice.store.setChild(ben));
        QCOMPARE(practice.recorder.child(), ben);
        QCOMPARE(told.count(), 1);
        QCOMPARE(told[0], (QList<QVariant>{0, 0}));
        practice.steps({"+500", "right"});
        QCOMPARE(practice.rows(), (QStringList{"q0,0,0,1,3.000,1000", "q0,1,1,1,0.500,3500"}));
        RawConnection raw(practice.store.fileName());
        QCOMPARE(raw.rows(QStringLiteral("SELECT child FROM answers ORDER BY rowid")),
                 (QStringList{QString::number(anna), QString::number(ben)}));
        QCOMPARE(practice.recorder.answered(), 1);
        QCOMPARE(practice.recorder.rightFirstTime(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProgressRecorder)
#include "tst_progressrecorder.moc"
