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
//   My Facts    starting it (the child's fact histories read from the file,
//               the schedule made, the first fact chosen) and choosing each
//               next fact, on the same files; half of every file's rows are
//               facts, so My Progress's four grids show them too;
//   children    the same with 20 children named and the 100,000 answers theirs,
//               against the same 20 children and no answer: recording an
//               answer of one child, and My Progress as the first use, for
//               the child practising and for all children (the overview,
//               chosen once the window is on screen, until it is drawn);
//   the rest    what a check of the whole file would cost at each opening
//               (PRAGMA quick_check), bringing a file of the version before,
//               with 100,000 rows, up to date, and the first child named
//               taking them over (each once per file).
// The 100,000 rows lie over the last 1,000 days, 100 a day; the same again
// with all of them in the last 30 days, as a child who practises without end.
// On the display that DISPLAY names (run it under Xvfb, say), else offscreen,
// where a window costs no more than its drawing.
// With a folder named, the file of the 20 children (and its practice.ini,
// the first of them practising) is left there, in Numora/, for
// bench/startup.sh to start with: XDG_DATA_HOME=<folder> bench/startup.sh.
//   bench/bench_progress [rounds] [folder]
#include "base/clock.h"
#include "practice/factschedule.h"
#include "practice/facts.h"
#include "practice/session.h"
#include "progress/childname.h"
#include "progress/progressrecorder.h"
#include "progress/progressstore.h"
#include "progress/progresswindow.h"

#include <QApplication>
#include <QComboBox>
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

constexpr int Children = 20;

// A progress file of `rows` rows over `days` days up to now, written in one
// transaction through a connection of its own; with `children` children named
// first, the rows theirs in turn.
void fill(const QString &folder, int rows, int days, Clock &clock, int children = 0)
{
    {
        ProgressStore store(folder, clock);
        store.open();
        for (int c = 0; c < children; ++c)
            store.addChild(QStringLiteral("Child %1").arg(c + 1, 2, 10, QLatin1Char('0')));
    }
    const QString name = QStringLiteral("fill");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("progress.sqlite")));
        db.open();
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO answers (answered_at, operation, level, question, solved,"
                                      " first_try_right, tries, seconds, child) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const qint64 now = clock.millisecondsSinceEpoch();
        const qint64 span = qint64(days) * 24 * 3600 * 1000;
        const char *const operations[4] = {"+", "-", "x", ":"};
        for (int i = 0; i < rows; ++i) {
            insert.addBindValue(storedTime(now - span + span * i / rows));
            // Every other row a fact of its operation, the facts in turn.
            const Fact fact = Fact::atIndex(Operation(i % 4 + 1), i / 4 % Fact::PerOperation);
            if (i % 2 == 0) {
                insert.addBindValue(operationSymbol(fact.kind()));
                insert.addBindValue(fact.kind().level());
                insert.addBindValue(fact.questionText());
            } else {
                insert.addBindValue(QString::fromLatin1(operations[i % 4]));
                insert.addBindValue(i / 4 % 3 + 1);
                insert.addBindValue(QStringLiteral("53 x 34 = ?"));
            }
            insert.addBindValue(1);
            insert.addBindValue(int(i % 5 != 0));
            insert.addBindValue(i % 5 != 0 ? 1 : 2);
            insert.addBindValue(3.25);
            insert.addBindValue(children > 0 ? QVariant(i % children + 1) : QVariant());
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

// Milliseconds from creating My Progress until it is on screen and drawn;
// with `all`, then the overview of all children chosen, until it is drawn.
double openMyProgress(ProgressStore &store, Clock &clock, bool all = false)
{
    QElapsedTimer timer;
    timer.start();
    auto *window = new ProgressWindow(store, clock);
    PaintCounter counter;
    window->installEventFilter(&counter);
    window->show();
    while (!window->windowHandle()->isExposed() || counter.paints == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (all) {
        auto *choice = window->findChild<QComboBox *>(QStringLiteral("ChildChoice"));
        auto *overview = window->findChild<QWidget *>(QStringLiteral("ChildrenTable"));
        overview->installEventFilter(&counter);
        counter.paints = 0;
        choice->setCurrentIndex(choice->count() - 1);
        emit choice->activated(choice->count() - 1);
        while (counter.paints == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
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

// My Progress with 20 children, as the first use of the file: for the child
// practising, and for all children.
void compareChildren(const QString &empty, const QString &full, int rounds)
{
    SystemClock clock;
    std::vector<double> one[2], all[2];
    for (int r = 0; r < rounds; ++r) {
        for (int f = 0; f < 2; ++f) {
            ProgressStore fresh(f ? full : empty, clock);
            one[f].push_back(openMyProgress(fresh, clock));
        }
        for (int f = 0; f < 2; ++f) {
            ProgressStore fresh(f ? full : empty, clock);
            all[f].push_back(openMyProgress(fresh, clock, true));
        }
    }
    std::printf("My Progress on %s, 20 children, 100,000 answers over 1,000 days, first use (median of %d):\n",
                qPrintable(QGuiApplication::platformName()), rounds);
    auto line = [](const char *name, const std::vector<double> *times) {
        std::printf("  %-22s 20 children, no answer %7.1f ms   100,000 answers %7.1f ms   ratio %.2f\n", name,
                    median(times[0]), median(times[1]), median(times[1]) / median(times[0]));
    };
    line("one child", one);
    line("all children", all);
}

// Starting My Facts: the child's fact histories read from the file (open
// already), the fluency time, the schedule made and the first fact chosen;
// then each next fact chosen as the child answers. Milliseconds, median of
// `rounds`, and the longest choice of a run of 1,000 problems.
void compareMyFacts(const QString &empty, const QString &full, int rounds, qint64 child, const char *what)
{
    SystemClock clock;
    std::vector<double> start[2], choice[2];
    double longest[2] = {0, 0};
    for (int f = 0; f < 2; ++f) {
        ProgressStore store(f ? full : empty, clock);
        store.open();
        RandomSource random(12345);
        QElapsedTimer timer;
        for (int r = 0; r < rounds; ++r) {
            timer.start();
            FactHistories histories;
            store.factHistories(child, histories);
            FactSchedule schedule(Operation::Multiplication, histories, store.fluencyTime(child), random);
            const Fact first = schedule.next();
            start[f].push_back(timer.nsecsElapsed() / 1e6);
            Q_UNUSED(first);
            for (int i = 0; i < 1000; ++i) {
                timer.start();
                const Fact fact = schedule.next();
                const double ms = timer.nsecsElapsed() / 1e6;
                choice[f].push_back(ms);
                longest[f] = std::max(longest[f], ms);
                schedule.learn(fact, random.randomBelow(5) != 0, 0.5 + random.randomBelow(60) / 10.0);
            }
        }
    }
    std::printf("My Facts, %s (median of %d):\n", what, rounds);
    std::printf("  start (histories read, schedule made, first fact)  empty %6.2f ms   100,000 rows %6.2f ms\n",
                median(start[0]), median(start[1]));
    std::printf("  next fact                                          empty %6.4f ms   100,000 rows %6.4f ms"
                "   longest %.3f ms; against the bound of 1 ms: %.4f\n",
                median(choice[0]), median(choice[1]), longest[1], longest[1] / 1.0);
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

    QTemporaryDir childrenEmpty, childrenFull;
    fill(childrenEmpty.path(), 0, 1, clock, Children);
    fill(childrenFull.path(), Rows, 1000, clock, Children);

    const std::vector<double> onEmpty = recordAnswers(empty.path(), 1000);
    const std::vector<double> onFull = recordAnswers(spread.path(), 1000);
    std::printf("recording, per answer (median of %zu):\n", onFull.size());
    std::printf("  empty file %.3f ms   100,000 rows %.3f ms   ratio %.2f\n", median(onEmpty), median(onFull),
                median(onFull) / median(onEmpty));
    const std::vector<double> byChildEmpty = recordAnswers(childrenEmpty.path(), 1000);
    const std::vector<double> byChildFull = recordAnswers(childrenFull.path(), 1000);
    std::printf("recording, per answer, 20 children (median of %zu):\n", byChildFull.size());
    std::printf("  no answer %.3f ms   100,000 answers %.3f ms   ratio %.2f\n", median(byChildEmpty),
                median(byChildFull), median(byChildFull) / median(byChildEmpty));
    // The answers just recorded are in both files now: fill them anew.
    QTemporaryDir empty2, spread2;
    fill(empty2.path(), 0, 1, clock);
    fill(spread2.path(), Rows, 1000, clock);
    compareMyProgress(empty2.path(), spread2.path(), rounds, "100 rows a day over 1,000 days");
    compareMyProgress(empty2.path(), crowded.path(), rounds, "all in the last 30 days");
    QTemporaryDir childrenEmpty2, childrenFull2;
    fill(childrenEmpty2.path(), 0, 1, clock, Children);
    fill(childrenFull2.path(), Rows, 1000, clock, Children);
    compareChildren(childrenEmpty2.path(), childrenFull2.path(), rounds);
    compareMyFacts(empty2.path(), spread2.path(), rounds, 0, "one record");
    compareMyFacts(childrenEmpty2.path(), childrenFull2.path(), rounds, 1, "20 children, the first of them");
    if (argc > 2) {
        // The children's file for bench/startup.sh, the first child remembered.
        const QString kept = QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("Numora"));
        QDir().mkpath(kept);
        fill(kept, Rows, 1000, clock, Children);
        rememberChild(QDir(kept).filePath(QStringLiteral("progress.sqlite")), QStringLiteral("Child 01"));
        std::printf("the 20 children's file for bench/startup.sh: %s\n", qPrintable(kept));
    }

    const QString file = QDir(spread2.path()).filePath(QStringLiteral("progress.sqlite"));
    std::printf("a check of the whole file, 100,000 rows: PRAGMA quick_check %.1f ms, integrity_check %.1f ms\n",
                timed(file, QStringLiteral("PRAGMA quick_check")), timed(file, QStringLiteral("PRAGMA integrity_check")));
    // A file as the version before children and the summary kept it
    // (user_version 1), with 100,000 rows.
    QTemporaryDir before;
    const QString old = QDir(before.path()).filePath(QStringLiteral("progress.sqlite"));
    for (const char *sql :
         {"PRAGMA journal_mode = WAL",
          "CREATE TABLE answers (answered_at TEXT NOT NULL, operation TEXT NOT NULL, level INTEGER NOT NULL,"
          " question TEXT NOT NULL, solved INTEGER NOT NULL, first_try_right INTEGER NOT NULL, tries INTEGER NOT NULL,"
          " seconds REAL NOT NULL)",
          "CREATE INDEX answers_by_kind ON answers (operation, level)",
          "CREATE INDEX answers_by_time ON answers (answered_at, first_try_right)",
          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999)"
          " INSERT INTO answers SELECT strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || (864.0 * (100000 - i)) || ' seconds'),"
          " substr('+-x:', i % 4 + 1, 1), i / 4 % 3 + 1, '53 x 34 = ?', 1, i % 5 <> 0, 1, 3.25 FROM n",
          "PRAGMA user_version = 1"})
        timed(old, QString::fromLatin1(sql));
    QElapsedTimer timer;
    timer.start();
    {
        ProgressStore store(before.path(), clock);
        store.open();
    }
    std::printf("a file of version 1 (before the summary and the children), 100,000 rows, brought up to date: %.1f ms, once\n", timer.nsecsElapsed() / 1e6);
    // The first child named takes over the answers kept before.
    {
        ProgressStore store(before.path(), clock);
        store.open();
        timer.start();
        store.addChild(QStringLiteral("Anna"));
        std::printf("the first child named taking over 100,000 answers: %.1f ms, once\n", timer.nsecsElapsed() / 1e6);
    }
    return 0;
}
