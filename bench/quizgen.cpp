// SPDX-License-Identifier: GPL-3.0-or-later
// Quiz generation against the clock: the default quiz (40 questions) and the
// largest one (every count 99: 981 questions, as kinds with fewer different
// questions end with all of them), with the real clock, made two ways:
//   core    the generator core on a practice session, no window;
//   dialog  the real quiz dialog of the real practice window, from the click on
//           its button until the preview opens.
// Prints the wall time, the processor time, and the wall time against one
// clock step (1 ms) per question, the floor that the clock sets.
#include "sound/cuesink.h"
#include "base/clock.h"
#include "mainwindow/practicewindow.h"
#include "practice/session.h"
#include "quiz/countfield.h"
#include "quiz/quizcounts.h"
#include "quiz/quizgenerator.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizsettingsdialog.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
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

// The field texts: the default counts, or every count 99.
CountTexts counts(bool largest)
{
    CountTexts texts = countsAtCreation();
    if (largest)
        texts.fill(QStringLiteral("99"));
    return texts;
}

Run generateInCore(PracticeSession &session, bool largest)
{
    Run run;
    QElapsedTimer wall;
    const double processorStart = processorSeconds();
    wall.start();
    QuizGenerator generator(session, countsByKind(counts(largest)));
    const QString text = generator.run();
    run.wall = wall.nsecsElapsed() / 1e9;
    run.processor = processorSeconds() - processorStart;
    run.questions = int(text.count(QStringLiteral("-) ")));
    return run;
}

// Opens the dialog, sets the counts, generates, and times the click until the
// preview opens.
Run generateInDialog(PracticeWindow &practice, bool largest)
{
    Run run;
    QElapsedTimer wall;
    double processorStart = 0;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QuizSettingsDialog *>(QApplication::activeModalWidget());
        const CountTexts texts = counts(largest);
        for (int i = 0; i < CountFieldCount; ++i)
            dialog->findChild<CountField *>(QStringLiteral("SpinEdit%1").arg(i + 1))->setText(texts[i]);
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            auto *preview = qobject_cast<QuizPreviewDialog *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            run.wall = wall.nsecsElapsed() / 1e9;
            run.processor = processorSeconds() - processorStart;
            run.questions = int(preview->quizText().count(QStringLiteral("-) ")));
            poll->stop();
            poll->deleteLater();
            preview->close();
        });
        poll->start(1);
        processorStart = processorSeconds();
        wall.start();
        dialog->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    practice.findChild<QAction *>(QStringLiteral("PreparetoPrint1"))->trigger();
    return run;
}

// Cues go nowhere: the benchmark measures the quiz, not the sound.
struct Silence : CueSink {
    void play(const QString &) override {}
};

void print(const char *way, bool largest, const Run &r)
{
    std::printf("%-7s %-15s %9d %9.3f %11.3f %9.2f %.2f\n", way, largest ? "every count 99" : "defaults",
                r.questions, r.wall, r.processor, r.processor / r.wall, r.wall / (r.questions * 0.001));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    Silence silence;
    PracticeWindow practice(PracticeEnvironment{nullptr, folder.path(), &silence, folder.path(), Contrast::Designed, QString(), {}});
    practice.show();
    SystemClock clock;
    RandomSource random;
    PracticeSession session(clock, random);

    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::printf("%-7s %-15s %9s %9s %11s %9s %s\n", "way", "quiz", "questions", "wall s", "processor s",
                "cpu/wall", "wall / (1 ms x questions)");
    for (int round = 0; round < rounds; ++round) {
        for (const bool largest : {false, true}) {
            print("core", largest, generateInCore(session, largest));
            print("dialog", largest, generateInDialog(practice, largest));
        }
    }
    return 0;
}
