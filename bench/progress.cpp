// SPDX-License-Identifier: GPL-3.0-or-later
// The child's progress against the size of the file, in one run:
//   recording   each answer through the practice session and the recorder,
//               as the window gives it (a wrong answer writes the row, the
//               right one rewrites it), on a file of 100,000 rows against an
//               empty one: the median per answer, and the ratio;
//   My Progress from its creation until it is drawn on screen, with 100,000
//               rows against an empty file, alternating: the median and the
//               ratio, opened directly as the first use of the file in a run
//               (the store made anew, so that opening the file is part of it),
//               and with the file open already;
//   the rest    what a check of the whole file would cost at each opening
//               (PRAGMA quick_check), and bringing a file of the version
//               before, with 100,000 rows, up to date (once per file).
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
        insert.prepare(QStringLiteral("INSERT INTO answers (answered_at, operation, level, question, solved, first_try_right, tries, seconds) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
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
    store.open();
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
    std::vector<double> first[2], open[2];
    {
        ProgressStore warm(empty, clock);
        openMyProgress(warm, clock);   // fonts and styles loaded once
    }
    ProgressStore emptyStore(empty, clock), fullStore(full, clock);
    emptyStore.open();
    fullStore.open();
    for (int r = 0; r < rounds; ++r) {
        for (int f = 0; f < 2; ++f) {
            ProgressStore fresh(f ? full : empty, clock);
            first[f].push_back(openMyProgress(fresh, clock));
        }
        open[0].push_back(openMyProgress(emptyStore, clock));
        open[1].push_back(openMyProgress(fullStore, clock));
    }
    std::printf("My Progress on %s, %s (median of %d):\n", qPrintable(QGuiApplication::platformName()), what,
                rounds);
    auto line = [](const char *name, const std::vector<double> *times) {
        std::printf("  %-22s empty %7.1f ms   100,000 rows %7.1f ms   ratio %.2f\n", name, median(times[0]),
                    median(times[1]), median(times[1]) / median(times[0]));
    };
    line("first use, directly", first);
    line("file open already", open);
}

// Milliseconds of one statement on a connection of its own.
double timed(const QString &fileName, const QString &sql)
{
    const QString name = QStringLiteral("timed");
    double ms = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fileName);
        db.open();
        QSqlQuery query(db);
        QElapsedTimer timer;
        timer.start();
        query.exec(sql);
        while (query.next()) {
        }
        ms = timer.nsecsElapsed() / 1e6;
    }
    QSqlDatabase::removeDatabase(name);
    return ms;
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

    const QString file = QDir(spread2.path()).filePath(QStringLiteral("progress.sqlite"));
    std::printf("a check of the whole file, 100,000 rows: PRAGMA quick_check %.1f ms, integrity_check %.1f ms\n",
                timed(file, QStringLiteral("PRAGMA quick_check")), timed(file, QStringLiteral("PRAGMA integrity_check")));
    // The file as the version before kept it: the summary and its triggers
    // gone, the time index back.
    for (const char *sql : {"DROP TRIGGER answers_added", "DROP TRIGGER answers_removed", "DROP TRIGGER answers_rekinded",
                            "DROP TRIGGER answers_retimed", "DROP TABLE kind_totals", "DROP TABLE quarter_totals",
                            "CREATE INDEX answers_by_time ON answers (answered_at, first_try_right)",
                            "PRAGMA user_version = 1", "VACUUM"})
        timed(file, QString::fromLatin1(sql));
    QElapsedTimer timer;
    timer.start();
    {
        ProgressStore store(spread2.path(), clock);
        store.open();
    }
    std::printf("the version before brought up to date, 100,000 rows: %.1f ms, once\n", timer.nsecsElapsed() / 1e6);
    return 0;
}
