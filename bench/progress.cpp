// SPDX-License-Identifier: GPL-3.0-or-later
// The child's progress against the size of the file, in one run:
//   recording   each answer through the practice session and the recorder,
//               as the window gives it (a wrong answer writes the row, the
//               right one rewrites it), on a file of 100,000 rows against an
//               empty one, once the file's check after opening is over: the
//               median per answer, and the ratio;
//   My Progress from its creation until it is drawn on screen, with 100,000
//               rows against an empty file, alternating: the median and the
//               ratio, with the file already open (the recorder opened it, and
//               its figures are counted); as the first to need the file,
//               through the Practice menu, which opens the file as it shows,
//               0.15 s before the child chooses My Progress; and opened
//               directly as the first to need the file, before anything is
//               counted (the figures read from the file).
// The 100,000 rows lie over the last 1,000 days, 100 a day; the same again
// with all of them in the last 30 days, as a child who practises without end.
// On the display that DISPLAY names (run it under Xvfb, say), else offscreen,
// where a window costs no more than its drawing.
//   bench/bench_progress [rounds]
#include "base/clock.h"
#include "practice/session.h"
#include "progress/progressrecorder.h"
#include "progress/progressstore.h"
#include "progress/progresswindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWindow>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rows = 100000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A progress file of `rows` rows over `days` days up to now, written in one
// transaction through a connection of its own.
void fill(const QString &folder, int rows, int days, Clock &clock)
{
    {
        ProgressStore store(folder, clock);
        store.open();
    }
    const QString name = QStringLiteral("fill");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("progress.sqlite")));
        db.open();
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO answers VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        const qint64 now = clock.millisecondsSinceEpoch();
        const qint64 span = qint64(days) * 24 * 3600 * 1000;
        const char *const operations[4] = {"+", "-", "x", ":"};
        for (int i = 0; i < rows; ++i) {
            insert.addBindValue(storedTime(now - span + span * i / rows));
            insert.addBindValue(QString::fromLatin1(operations[i % 4]));
            insert.addBindValue(i / 4 % 3 + 1);
            insert.addBindValue(QStringLiteral("53 x 34 = ?"));
            insert.addBindValue(1);
            insert.addBindValue(int(i % 5 != 0));
            insert.addBindValue(i % 5 != 0 ? 1 : 2);
            insert.addBindValue(3.25);
            insert.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Milliseconds per answer: a wrong and then the right answer to each of
// `problems` problems, of every kind in turn.
std::vector<double> recordAnswers(const QString &folder, int problems)
{
    SystemClock clock;
    RandomSource random;
    PracticeSession session(clock, random);
    ProgressStore store(folder, clock);
    ProgressRecorder recorder(session, store);
    // The first answer opens the file; its check on the other thread is over
    // long before the next answer comes.
    store.open();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < problems; ++i) {
        session.newProblem(ProblemKind::fromCode(i % KindCount + 1));
        for (const QString &answer : {QStringLiteral("-1"), session.resultText()}) {
            timer.start();
            session.checkAnswer(answer);
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    return times;
}

// Counts the paint events a window's widgets get.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Milliseconds from creating My Progress until it is on screen and drawn.
double openMyProgress(ProgressStore &store, Clock &clock)
{
    QElapsedTimer timer;
    timer.start();
    auto *window = new ProgressWindow(store, clock);
    PaintCounter counter;
    window->installEventFilter(&counter);
    window->show();
    while (!window->windowHandle()->isExposed() || counter.paints == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = timer.nsecsElapsed() / 1e6;
    delete window;
    QCoreApplication::processEvents();
    return ms;
}

void compareMyProgress(const QString &empty, const QString &full, int rounds, const char *what)
{
    SystemClock clock;
    std::vector<double> open[2], menu[2], first[2];
    int countedInTime = 0;
    ProgressStore emptyStore(empty, clock), fullStore(full, clock);
    emptyStore.open();
    fullStore.open();
    openMyProgress(emptyStore, clock);   // fonts and styles loaded once
    auto settle = [](int ms) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    settle(1000);   // both files counted
    for (int r = 0; r < rounds; ++r) {
        open[0].push_back(openMyProgress(emptyStore, clock));
        open[1].push_back(openMyProgress(fullStore, clock));
        for (int f = 0; f < 2; ++f) {
            ProgressStore fresh(f ? full : empty, clock);
            fresh.open();
            settle(150);
            countedInTime += f && fresh.isCounted();
            menu[f].push_back(openMyProgress(fresh, clock));
        }
        for (int f = 0; f < 2; ++f) {
            ProgressStore fresh(f ? full : empty, clock);
            first[f].push_back(openMyProgress(fresh, clock));
        }
    }
    std::printf("My Progress on %s, %s (median of %d):\n", qPrintable(QGuiApplication::platformName()), what,
                rounds);
    auto line = [](const char *name, const std::vector<double> *times) {
        std::printf("  %-22s empty %7.1f ms   100,000 rows %7.1f ms   ratio %.2f\n", name, median(times[0]),
                    median(times[1]), median(times[1]) / median(times[0]));
    };
    line("file open, counted", open);
    line("first, through menu", menu);
    std::printf("    (counted within the 0.15 s %d times of %d)\n", countedInTime, rounds);
    line("first, directly", first);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    SystemClock clock;
    QTemporaryDir empty, spread, crowded;
    fill(empty.path(), 0, 1, clock);
    fill(spread.path(), Rows, 1000, clock);
    fill(crowded.path(), Rows, 30, clock);

    const std::vector<double> onEmpty = recordAnswers(empty.path(), 1000);
    const std::vector<double> onFull = recordAnswers(spread.path(), 1000);
    std::printf("recording, per answer (median of %zu):\n", onFull.size());
    std::printf("  empty file %.3f ms   100,000 rows %.3f ms   ratio %.2f\n", median(onEmpty), median(onFull),
                median(onFull) / median(onEmpty));
    // The answers just recorded are in both files now: fill them anew.
    QTemporaryDir empty2, spread2;
    fill(empty2.path(), 0, 1, clock);
    fill(spread2.path(), Rows, 1000, clock);
    compareMyProgress(empty2.path(), spread2.path(), rounds, "100 rows a day over 1,000 days");
    compareMyProgress(empty2.path(), crowded.path(), rounds, "all in the last 30 days");
    return 0;
}
