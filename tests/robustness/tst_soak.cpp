// Long use of the real widgets: ten thousand answer clicks and Next presses
// across every kind, and two hundred quiz dialogs generated and closed. Memory
// after the soak stays close to what it was after the first round; in the
// sanitizer build, a leak anywhere fails the run.
#include "platform/appfolder.h"
#include "platform/spinedit.h"
#include "practice/practicewindow.h"
#include "practice/problems.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizsettingsdialog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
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
    quint32 clock = 0;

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
        setAppFolder(folder.path());
        copyCues();
        setClock([this] { return clock++; });
    }

    void cleanupTestCase()
    {
        setClock({});
        setAppFolder({});
    }

    void practice()
    {
        PracticeWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QPushButton *const answers[4] = {form.m_answerButtons[0], form.m_answerButtons[1], form.m_answerButtons[2], form.m_answerButtons[3]};

        // Each turn: a problem of the next kind, four answer clicks, Next.
        int clicks = 0;
        long afterFirstRound = 0;
        for (int turn = 0; clicks < 10000; ++turn) {
            form.levelAction(turn % KindCount + 1)->trigger();
            for (QPushButton *b : answers) {
                QTest::mouseClick(b, Qt::LeftButton);
                ++clicks;
            }
            QVERIFY(!form.m_nextButton->isHidden());   // one of the four was right
            QTest::mouseClick(form.m_nextButton, Qt::LeftButton);
            ++clicks;
            QCOMPARE(int(ProblemType), turn % KindCount + 1);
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
        PracticeWindow practice;
        practice.show();
        long afterFirstRound = 0;
        for (int round = 0; round < 200; ++round) {
            int questions = -1;
            QTimer::singleShot(0, this, [&] {
                auto *dialog = qobject_cast<QuizSettingsDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                auto *poll = new QTimer(this);
                connect(poll, &QTimer::timeout, this, [&, poll] {
                    if (auto *preview = qobject_cast<QuizPreviewDialog *>(QApplication::activeModalWidget())) {
                        poll->stop();
                        poll->deleteLater();
                        questions = preview->quizText().count(QStringLiteral("-) "));
                        QTest::keyClick(preview, Qt::Key_Escape);
                    }
                });
                poll->start(1);
                QTest::mouseClick(dialog->m_generateButton, Qt::LeftButton);
            });
            practice.m_quizSettingsAction->trigger();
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

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
