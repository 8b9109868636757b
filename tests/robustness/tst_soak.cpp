// SPDX-License-Identifier: GPL-3.0-or-later
// Long use of the real widgets: ten thousand answer clicks and Next presses
// across every kind, and two hundred quiz dialogs generated and closed. Memory
// after the soak stays close to what it was after the first round; in the
// sanitizer build, a leak anywhere fails the run.
#include "mainwindow/practicewindow.h"
#include "practice/problems.h"
#include "practice/session.h"
#include "quiz/countfield.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizsettingsdialog.h"
#include "support/elements.h"
#include "support/fakeclock.h"
#include "support/modal.h"
#include "support/testapplication.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;   // the sanitizer keeps freed memory aside on purpose
#else
constexpr bool Sanitized = false;
#endif

// Resident memory in KiB, after handing freed memory back to the system.
long residentKiB()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

constexpr long MarginKiB = 4096;

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT
    QTemporaryDir folder;
    FakeClock clock{0, 1};   // moves on at every reading

    // The practice window on the fake clock, with the real cues in the folder.
    PracticeEnvironment environment() { return {&clock, folder.path(), nullptr, folder.path(), Contrast::Designed, QStringLiteral(NUMORA_BUILD_DIR), {}}; }

    void copyCues()
    {
        // The real cues, played through the real player.
        const QString data = QStringLiteral(NUMORA_SOURCE_DIR "/data/");
        for (const char *cue : {"correct.wav", "wrong.wav", "next.wav"})
            QFile::copy(data + QLatin1String(cue), folder.filePath(QLatin1String(cue)));
    }

private slots:
    void initTestCase()
    {
        copyCues();
    }

    void cleanup()
    {
        QVERIFY2(testApplication().errors.isEmpty(), qPrintable(testApplication().errors.join(QLatin1Char('\n'))));
    }

    void practice()
    {
        PracticeWindow form(environment());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QPushButton *const answers[4] = {element<QPushButton>(form, "Button1"), element<QPushButton>(form, "Button2"),
                                         element<QPushButton>(form, "Button3"), element<QPushButton>(form, "Button4")};
        auto *next = element<QPushButton>(form, "Button5");
        const QList<QAction *> levels = form.findChildren<QAction *>(QRegularExpression("^Level\\d\\d$"));
        QCOMPARE(levels.size(), KindCount);
        const PracticeSession *session = form.findChild<PracticeSession *>();

        // Each turn: a problem of the next kind, four answer clicks, Next.
        int clicks = 0;
        long afterFirstRound = 0;
        for (int turn = 0; clicks < 10000; ++turn) {
            levels[turn % KindCount]->trigger();
            const ProblemKind kind = session->kind();
            for (QPushButton *b : answers) {
                QTest::mouseClick(b, Qt::LeftButton);
                ++clicks;
            }
            QVERIFY(!next->isHidden());   // one of the four was right
            QTest::mouseClick(next, Qt::LeftButton);
            ++clicks;
            QVERIFY(session->kind() == kind);
            if (clicks % 1000 == 0)
                QCoreApplication::processEvents();
            if (turn == 2 * KindCount - 1)
                afterFirstRound = residentKiB();
        }
        const long after = residentKiB();
        qInfo("resident memory: %ld KiB after the first round, %ld KiB after %d clicks", afterFirstRound,
              after, clicks);
        if (!Sanitized)
            QVERIFY2(after - afterFirstRound < MarginKiB, qPrintable(QString::number(after - afterFirstRound)));
    }

    void quizDialogs()
    {
        PracticeWindow practice(environment());
        practice.show();
        QAction *quizSettings = element<QAction>(practice, "PreparetoPrint1");
        long afterFirstRound = 0;
        for (int round = 0; round < 200; ++round) {
            int questions = -1;
            ModalAnswerer dialog = answerModal<QuizSettingsDialog>([](QuizSettingsDialog *d) {
                QTest::mouseClick(element<QPushButton>(*d, "Button1"), Qt::LeftButton);
            });
            ModalAnswerer preview = answerModal<QuizPreviewDialog>([&](QuizPreviewDialog *p) {
                questions = p->quizText().count(QStringLiteral("-) "));
                QTest::keyClick(p, Qt::Key_Escape);
            });
            quizSettings->trigger();
            QVERIFY2(dialog.ok() && preview.ok(), qPrintable(dialog.failure() + preview.failure()));
            QCOMPARE(questions, 40);
            // Let the closed windows go before measuring.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (round == 9)
                afterFirstRound = residentKiB();
        }
        const long after = residentKiB();
        qInfo("resident memory: %ld KiB after ten quizzes, %ld KiB after 200", afterFirstRound, after);
        if (!Sanitized)
            QVERIFY2(after - afterFirstRound < MarginKiB, qPrintable(QString::number(after - afterFirstRound)));
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("quiz.ini"))));
    }
};

NUMORA_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
