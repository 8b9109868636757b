// Quiz generation against the clock: generates the default quiz (40 questions)
// and the largest one (every count 99: 981 questions, as kinds with fewer
// different questions end with all of them) through the real dialog with the
// real clock, and prints the wall time, the processor time, and the wall time
// against one clock step (1 ms) per question.
#include "platform/appfolder.h"
#include "platform/cueplayer.h"
#include "platform/spinedit.h"
#include "practice/practicewindow.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizsettingsdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

double processorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Run {
    int questions = 0;
    double wall = 0;
    double processor = 0;
};

// Opens the dialog, sets the counts (the default ones, or every one to 99),
// generates, and times the click until the preview opens.
Run generate(PracticeWindow &practice, bool largest)
{
    Run run;
    QElapsedTimer wall;
    double processorStart = 0;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QuizSettingsDialog *>(QApplication::activeModalWidget());
        for (int i = 1; i <= 12; ++i) {
            const bool levelTwo = i >= 5 && i <= 8;
            dialog->countField(i)->setText(largest ? QStringLiteral("99") : levelTwo ? QStringLiteral("10")
                                                                                    : QStringLiteral("0"));
        }
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            auto *preview = qobject_cast<QuizPreviewDialog *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            run.wall = wall.nsecsElapsed() / 1e9;
            run.processor = processorSeconds() - processorStart;
            run.questions = preview->quizText().count(QStringLiteral("-) "));
            poll->stop();
            poll->deleteLater();
            preview->close();
        });
        poll->start(1);
        processorStart = processorSeconds();
        wall.start();
        dialog->m_generateButton->click();
    });
    practice.m_quizSettingsAction->trigger();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    setAppFolder(folder.path());
    CuePlayer::setObserver([](const QString &) {});
    PracticeWindow practice;
    practice.show();

    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::printf("%-22s %9s %9s %11s %9s %s\n", "quiz", "questions", "wall s", "processor s",
                "cpu/wall", "wall / (1 ms x questions)");
    for (int round = 0; round < rounds; ++round) {
        for (const bool largest : {false, true}) {
            const Run r = generate(practice, largest);
            std::printf("%-22s %9d %9.3f %11.3f %9.2f %.2f\n", largest ? "every count 99" : "defaults",
                        r.questions, r.wall, r.processor, r.processor / r.wall,
                        r.wall / (r.questions * 0.001));
        }
    }
    return 0;
}
