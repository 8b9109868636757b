// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz flow on its own: what each window shows at each step from the counts
// to the preview, in which order, and that a second start during a run starts
// nothing. A plain window and a plain dialog stand in for the practice window
// and the quiz dialog.
#include "practice/session.h"
#include "quiz/quizflow.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizprogresspanel.h"
#include "support/fakeclock.h"
#include "support/modal.h"
#include "support/testapplication.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

constexpr quint32 Start = 45296789;

// The progress panel while it is up, found among the top-level windows.
QuizProgressPanel *shownPanel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *panel = qobject_cast<QuizProgressPanel *>(w); panel && panel->isVisible())
            return panel;
    return nullptr;
}

QList<QuizPreviewDialog *> previews()
{
    QList<QuizPreviewDialog *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *preview = qobject_cast<QuizPreviewDialog *>(w))
            found << preview;
    return found;
}

// Two questions of addition level 1 and one of division level 3.
QuizGenerator::Counts someCounts()
{
    QuizGenerator::Counts counts{};
    counts[0] = 2;
    counts[11] = 1;
    return counts;
}

} // namespace

class TestQuizFlow : public QObject
{
    Q_OBJECT
    FakeClock clock{Start, 1};   // moves on at every reading
    RandomSource random;
    std::unique_ptr<PracticeSession> session;
    std::unique_ptr<QWidget> mainWindow;
    std::unique_ptr<QuizFlow> flow;

    // Runs `settings` modally, as the practice window runs its quiz dialog, and
    // `whileModal` once it is up.
    static void runModally(QDialog &settings, const std::function<void(QDialog &)> &whileModal)
    {
        ModalAnswerer answer = answerModal<QDialog>([&](QDialog *shown) {
            QCOMPARE(shown, &settings);
            whileModal(settings);
        });
        settings.exec();
        QVERIFY2(answer.ok(), qPrintable(answer.failure()));
    }

private slots:
    void init()
    {
        clock.set(Start);
        testApplication().errors.clear();
        session = std::make_unique<PracticeSession>(clock, random);
        mainWindow = std::make_unique<QWidget>();
        mainWindow->show();
        flow = std::make_unique<QuizFlow>(*session, mainWindow.get());
    }

    void cleanup()
    {
        flow.reset();
        mainWindow.reset();
        session.reset();
        QVERIFY2(testApplication().errors.isEmpty(), qPrintable(testApplication().errors.join(QLatin1Char('\n'))));
    }

    // Main window and dialog hidden and the panel up with the busy cursor while
    // the quiz is made, and no preview yet (a screen reader would hear its
    // controls named in the middle of the panel's words); then the panel gone,
    // the main window back with the last quiz problem, the cursor restored, and
    // the preview shown modally with the quiz; the dialog closes after it.
    void stepsInOrder()
    {
        QDialog settings(mainWindow.get());
        QStringList steps;
        connect(&settings, &QDialog::finished, this, [&] { steps << QStringLiteral("dialog closed"); });
        connect(session.get(), &PracticeSession::problemChanged, this, [&] {
            if (steps.contains(QStringLiteral("generating")))
                return;
            steps << QStringLiteral("generating");
            QVERIFY(mainWindow->isHidden());
            QVERIFY(settings.isHidden());
            QVERIFY(shownPanel());
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QVERIFY(previews().isEmpty());
            QVERIFY(flow->isRunning());
        });
        QString quiz;
        ModalAnswerer preview = answerModal<QuizPreviewDialog>([&](QuizPreviewDialog *shown) {
            steps << QStringLiteral("preview");
            quiz = shown->quizText();
            QCOMPARE(previews().size(), 1);
            QCOMPARE(shown->parentWidget(), mainWindow.get());
            QVERIFY(!shownPanel());
            QVERIFY(mainWindow->isVisible());
            QVERIFY(!QApplication::overrideCursor());
            QVERIFY(settings.isHidden());
            shown->close();
        });

        runModally(settings, [&](QDialog &d) { flow->run(d, someCounts()); });
        QVERIFY2(preview.ok(), qPrintable(preview.failure()));
        session->disconnect(this);

        QCOMPARE(steps, (QStringList{"generating", "preview", "dialog closed"}));
        QCOMPARE(settings.result(), int(QDialog::Rejected));
        QVERIFY(!flow->isRunning());
        QVERIFY(mainWindow->isVisible());

        // The quiz is the generator's at the same clock, and the session, which
        // the main window shows, holds its last problem, unanswered.
        FakeClock coreClock(Start, 1);
        RandomSource coreRandom;
        PracticeSession core(coreClock, coreRandom);
        QCOMPARE(quiz, QuizGenerator(core, someCounts()).run());
        QCOMPARE(quiz.count(QStringLiteral("-) ")), 3);
        QVERIFY(quiz.contains(QStringLiteral("3-) ") + session->question()));
        QVERIFY(session->awaitsAnswer());
    }

    // A start asked for while the quiz is made (a click that still reaches the
    // hidden dialog) starts nothing; once the run is over, the next one runs.
    void secondStartDuringARunStartsNothing()
    {
        int problems = 0;
        bool startedAgain = false;
        connect(session.get(), &PracticeSession::problemChanged, this, [&] {
            if (++problems != 2)
                return;
            QDialog other(mainWindow.get());
            bool otherClosed = false;
            connect(&other, &QDialog::finished, this, [&] { otherClosed = true; });
            flow->run(other, someCounts());
            startedAgain = otherClosed || problems != 2 || !previews().isEmpty();
        });
        int previewsShown = 0;
        ModalAnswerer preview = answerEveryModal<QuizPreviewDialog>([&](QuizPreviewDialog *shown) {
            ++previewsShown;
            shown->close();
        });

        QDialog first(mainWindow.get());
        runModally(first, [&](QDialog &d) { flow->run(d, someCounts()); });
        QVERIFY(!startedAgain);
        QCOMPARE(previewsShown, 1);

        QDialog second(mainWindow.get());
        runModally(second, [&](QDialog &d) { flow->run(d, someCounts()); });
        QCOMPARE(previewsShown, 2);
        session->disconnect(this);
        preview.stop();
    }
};

NUMORA_TEST_MAIN(TestQuizFlow)
#include "tst_quizflow.moc"
