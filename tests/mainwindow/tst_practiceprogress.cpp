// SPDX-License-Identifier: GPL-3.0-or-later
// The child's progress in the practice window: nothing opened at start, the
// score in the top band (moving and covering nothing, readable but not
// announced), the rows of the answers given with the mouse and the keys, a
// quiz's problems left out, the problem on show left as the window closes,
// "My Progress..." in the Practice menu (also as the file's first use), My
// Facts (the child's facts from the file, the band's title and count, a fact
// become fluent said once, a Level item leaving it), and
// the notice, told once, when the progress cannot be kept, gone once it is.
#include "sound/cuesink.h"
#include "mainwindow/practicewindow.h"
#include "practice/facts.h"
#include "practice/session.h"
#include "quiz/countfield.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizsettingsdialog.h"
#include "support/elements.h"
#include "support/fakeclock.h"
#include "support/filesizelimit.h"
#include "support/modal.h"
#include "support/modules.h"
#include "support/testapplication.h"
#include "progress/childname.h"
#include "progress/progressfixture.h"
#include "widgets/announcer.h"

#include <QAccessible>
#include <QDialog>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// 2024-05-06 12:34:56.789 UTC: Level12 asks 5 - 3 = ? with the answers 4, 2, 3, 0.
const QDateTime Noon(QDate(2024, 5, 6), QTime(12, 34, 56, 789), Qt::UTC);

struct Silence : CueSink {
    void play(const QString &) override {}
};

// The practice window on a fake clock, with its progress file in
// `progressFolder` and My Progress from the module in `modules`.
struct Practice {
    explicit Practice(const QString &dataFolder, const QString &progressFolder,
                      const QString &modules = QStringLiteral(NUMORA_BUILD_DIR), const QString &child = QString())
        : window(PracticeEnvironment{&clock, dataFolder, &silence, progressFolder, std::nullopt, modules, child})
    {
        clock.setDateTime(Noon);
        for (Announcer *announcer : window.findChildren<Announcer *>())
            QObject::connect(announcer, &Announcer::announced, [this](const QString &text) { said << text; });
    }

    FakeClock clock;
    Silence silence;
    PracticeWindow window;
    QStringList said;   // every announcement, in order
    QLabel *score = element<QLabel>(window, "Score");
    QLabel *notice = element<QLabel>(window, "ProgressNotice");

    PracticeSession *session() const { return window.findChild<PracticeSession *>(); }

    QPushButton *answer(bool right) const
    {
        for (int i = 1; i <= 4; ++i) {
            auto *button = element<QPushButton>(window, QStringLiteral("Button%1").arg(i));
            if ((button->text() == session()->resultText()) == right)
                return button;
        }
        return nullptr;
    }

    void click(bool right) { QTest::mouseClick(answer(right), Qt::LeftButton); }
};

QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPracticeProgress : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> folder;
    QStringList &errors = testApplication().errors;

    QString fileName() const { return folder->filePath(QStringLiteral("progress.sqlite")); }

private slots:
    void init()
    {
        errors.clear();
        folder = std::make_unique<QTemporaryDir>();
    }

    void cleanup()
    {
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    // Start-up opens no file and loads no database driver.
    void nothingAtStart()
    {
        Practice p(folder->path(), folder->path());
        p.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        element<QAction>(p.window, "Level12")->trigger();
        QVERIFY(!QFile::exists(fileName()));
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        QVERIFY(!p.score->isVisible());
        QVERIFY(!p.notice->isVisible());
    }

    // My Progress as the first use of the file in a run: it opens the file
    // then, and shows the answers kept before.
    void myProgressFirst()
    {
        {
            FakeClock clock;
            ProgressStore earlier(folder->path(), clock);
            for (int i = 0; i < 3; ++i)
                QVERIFY(earlier.add(recordOf(6, Noon.addSecs(-i), true)) >= 0);
        }
        Practice p(folder->path(), folder->path());
        p.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        QString done;
        ModalAnswerer shown = answerModal<QDialog>([&](QDialog *w) {
            if (w->objectName() == QLatin1String("MyProgress"))
                done = element<QTableWidget>(*w, "KindTable")->item(5, 2)->text();   // subtraction, level 3
            w->reject();
        });
        element<QAction>(p.window, "MyProgress1")->trigger();
        QVERIFY2(shown.ok(), qPrintable(shown.failure()));
        QCOMPARE(done, QStringLiteral("3"));
    }

    // The run's score, told at each problem's first answer, in the top band's
    // empty space: clear of every other element.
    void scoreInTheTopBand()
    {
        Practice p(folder->path(), folder->path());
        p.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        element<QAction>(p.window, "Level12")->trigger();
        p.click(false);
        QVERIFY(p.score->isVisible());
        QCOMPARE(p.score->text(), QStringLiteral("Right first time: 0 / 1"));
        p.click(true);
        QCOMPARE(p.score->text(), QStringLiteral("Right first time: 0 / 1"));
        p.clock.advance(1000);
        element<QPushButton>(p.window, "Button5")->click();
        p.click(true);
        QCOMPARE(p.score->text(), QStringLiteral("Right first time: 1 / 2"));
        QCOMPARE(QAccessible::queryAccessibleInterface(p.score)->text(QAccessible::Name),
                 QStringLiteral("Right first time: 1 of 2"));

        QWidget *client = p.window.centralWidget();
        const QRect scoreRect(p.score->mapTo(client, QPoint(0, 0)), p.score->size());
        QVERIFY(p.score->width() >= p.score->sizeHint().width());
        QCOMPARE(scoreRect.right(), 434 - 6 - 1);
        QVERIFY2(QRect(0, 2, 434, 23).contains(scoreRect), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                          .arg(scoreRect.x())
                                                                          .arg(scoreRect.y())
                                                                          .arg(scoreRect.width())
                                                                          .arg(scoreRect.height())));
        for (const char *name : {"Label1", "Label2", "RichEdit1", "Button1", "Button2", "Button3", "Button4",
                                 "Button5"})
            QVERIFY2(!element<QWidget>(p.window, name)->geometry().intersects(scoreRect), name);
        QCOMPARE(element<QWidget>(p.window, "Bevel1")->geometry(), QRect(0, 0, 434, 25));
        QCOMPARE(element<QWidget>(p.window, "Label1")->geometry(), QRect(0, 25, 434, 24));

        // The verdicts are announced; the score is not.
        QCOMPARE(p.said.size(), 3);
        for (const QString &text : p.said)
            QVERIFY2(!text.contains(QLatin1String("first time")), qPrintable(text));
    }

    // "My Facts" comes last in the Practice menu, a submenu of the four
    // operations with the captions of their own submenus.
    void myFactsMenu()
    {
        Practice p(folder->path(), folder->path());
        auto *practice = element<QMenu>(p.window, "Practice1");
        QAction *last = practice->actions().constLast();
        QCOMPARE(last->text(), QStringLiteral("My &Facts"));
        QCOMPARE(last->menu(), element<QMenu>(p.window, "MyFacts1"));
        QStringList captions;
        for (const QAction *item : last->menu()->actions())
            captions << item->text();
        QCOMPARE(captions, (QStringList{"&Addition (+)", "&Subtraction (-)", "&Multiplication (x)", "&Division (:)"}));
        QCOMPARE(last->menu()->actions().at(2), element<QAction>(p.window, "MyFactsMultiplication1"));
    }

    // My Facts on a file where every multiplication fact is fluent but 7 x 8,
    // missed lately: 7 x 8 comes first, in the same window, with the band's
    // title and the count of fluent facts; answered right it becomes fluent,
    // which the verdict line says once and a screen reader hears; its answer
    // is a row like any; Next brings the next fact, and a Level item leaves
    // My Facts for the run's score again.
    void myFacts()
    {
        {
            FakeClock clock;
            ProgressStore earlier(folder->path(), clock);
            qint64 at = Noon.addDays(-1).toMSecsSinceEpoch();
            for (const Fact &fact : Fact::allOf(Operation::Multiplication)) {
                const bool sevenEights = fact == Fact(Operation::Multiplication, 7, 8);
                for (const bool right : {!sevenEights, true, !sevenEights}) {
                    AnswerRecord record{at += 1000, fact.kind(), fact.questionText(), true, right, right ? 1 : 2, 1.0};
                    QVERIFY(earlier.add(record) >= 0);
                }
            }
        }
        Practice p(folder->path(), folder->path());
        p.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        element<QAction>(p.window, "Level11")->trigger();
        p.click(true);
        QCOMPARE(p.score->text(), QStringLiteral("Right first time: 1 / 1"));
        auto *title = element<QLabel>(p.window, "FactsTitle");
        QVERIFY(!title->isVisible());

        element<QAction>(p.window, "MyFactsMultiplication1")->trigger();
        QVERIFY(title->isVisible());
        QCOMPARE(title->text(), QStringLiteral("My Facts: Multiplication"));
        QCOMPARE(p.score->text(), QStringLiteral("Fluent facts: 80 of 81"));
        QCOMPARE(p.session()->question(), QStringLiteral("7 x 8 = ?"));
        QCOMPARE(QAccessible::queryAccessibleInterface(title)->text(QAccessible::Name), title->text());
        // The band's labels side by side, within it.
        QVERIFY(title->geometry().right() < p.score->geometry().left());
        QVERIFY(title->width() >= title->sizeHint().width());
        p.said.clear();
        p.clock.advance(2000);
        p.click(true);
        auto *verdict = element<QLabel>(p.window, "Label2");
        QCOMPARE(verdict->text(), QStringLiteral("7 x 8 is now fluent!"));
        QCOMPARE(p.said, QStringList{"7 times 8 is now fluent! 7 times 8 equals 56"});
        QCOMPARE(p.score->text(), QStringLiteral("Fluent facts: 81 of 81"));
        QCOMPARE(RawConnection(fileName()).value(QStringLiteral("SELECT operation || level || question || first_try_right"
                                                                " || seconds FROM answers ORDER BY rowid DESC LIMIT 1")),
                 QStringLiteral("x17 x 8 = ?12.0"));
        // Said once: the next right answers are "Correct!".
        element<QPushButton>(p.window, "Button5")->click();
        const Fact next = Fact::ofQuestion(p.session()->question());
        QVERIFY(next.isValid() && next.operation() == Operation::Multiplication);
        QVERIFY(next != Fact(Operation::Multiplication, 7, 8));
        p.click(true);
        QCOMPARE(verdict->text(), QStringLiteral("Correct!"));

        // A Level item leaves My Facts, and Next after it draws that kind again.
        element<QAction>(p.window, "Level13")->trigger();
        QVERIFY(!title->isVisible());
        p.click(true);
        QCOMPARE(p.score->text(), QStringLiteral("Right first time: 4 / 4"));
        element<QPushButton>(p.window, "Button5")->click();
        QCOMPARE(p.session()->kind(), ProblemKind::fromCode(7));
        QVERIFY(!title->isVisible());
    }

    // A fact is kept with the level of the kind that draws its question:
    // "13 - 5" at level 2, the subtraction fact missed lately.
    void myFactsAtTheirLevel()
    {
        {
            FakeClock clock;
            ProgressStore earlier(folder->path(), clock);
            qint64 at = Noon.addDays(-1).toMSecsSinceEpoch();
            for (const Fact &fact : Fact::allOf(Operation::Subtraction)) {
                const bool missed = fact == Fact(Operation::Subtraction, 8, 5);
                AnswerRecord record{at += 1000, fact.kind(), fact.questionText(), true, !missed, 1, 1.0};
                QVERIFY(earlier.add(record) >= 0);
            }
        }
        Practice p(folder->path(), folder->path());
        p.window.show();
        element<QAction>(p.window, "MyFactsSubtraction1")->trigger();
        QCOMPARE(p.session()->question(), QStringLiteral("13 - 5 = ?"));
        QCOMPARE(p.session()->kind(), ProblemKind(Operation::Subtraction, 2));
        p.click(false);
        p.click(true);
        QCOMPARE(RawConnection(fileName()).value(QStringLiteral("SELECT level || question || first_try_right || tries"
                                                                " FROM answers ORDER BY rowid DESC LIMIT 1")),
                 QStringLiteral("213 - 5 = ?02"));
        // The missed fact comes back within 3 problems.
        bool back = false;
        for (int i = 0; i < 3 && !back; ++i) {
            element<QPushButton>(p.window, "Button5")->click();
            back = p.session()->question() == QLatin1String("13 - 5 = ?");
            p.click(true);
        }
        QVERIFY(back);
    }

    // Answers by the keys and by the mouse become rows; closing the window
    // leaves the problem on show, after a wrong answer.
    void answersBecomeRows()
    {
        {
            Practice p(folder->path(), folder->path());
            p.window.show();
            p.window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&p.window));
            element<QAction>(p.window, "Level12")->trigger();   // 5 - 3 = ?: 2 on Button2
            p.clock.advance(1500);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
            QCOMPARE(element<QLabel>(p.window, "Label2")->text(), QStringLiteral("Correct!"));
            p.clock.advance(500);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // Next
            const QString second = p.session()->question();
            p.clock.advance(2000);
            p.click(false);
            p.clock.advance(4000);
            p.window.close();
            RawConnection raw(fileName());
            QCOMPARE(raw.rows(QStringLiteral("SELECT answered_at, operation, level, question, solved,"
                                             " first_try_right, tries, seconds FROM answers ORDER BY rowid")),
                     (QStringList{"2024-05-06T12:34:58.289Z|-|1|5 - 3 = ?|1|1|1|1.5",
                                  "2024-05-06T12:35:00.789Z|-|1|" + second + "|0|0|1|6"}));
        }
    }

    // A quiz's problems are not recorded: the problem on show is left as the
    // quiz begins, and the last quiz problem, on show afterwards, is practice
    // from the moment the quiz is over.
    void quizProblemsLeftOut()
    {
        Practice p(folder->path(), folder->path());
        p.window.show();
        element<QAction>(p.window, "Level33")->trigger();
        const QString practised = p.session()->question();
        p.click(false);
        ModalAnswerer dialog = answerModal<QuizSettingsDialog>([](QuizSettingsDialog *d) {
            for (int i = 1; i <= 12; ++i)
                element<CountField>(*d, QStringLiteral("SpinEdit%1").arg(i))->setText(i <= 4 ? "2" : "0");
            element<QPushButton>(*d, "Button1")->click();
        });
        // The preview is read for a minute.
        ModalAnswerer preview = answerModal<QuizPreviewDialog>([&](QuizPreviewDialog *d) {
            p.clock.advance(60000);
            d->close();
        });
        element<QAction>(p.window, "PreparetoPrint1")->trigger();
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QVERIFY2(preview.ok(), qPrintable(preview.failure()));
        const QString last = p.session()->question();
        QVERIFY(last.endsWith(QLatin1String("= ?")));
        p.clock.advance(2000);
        p.click(true);
        RawConnection raw(fileName());
        QCOMPARE(raw.rows(QStringLiteral("SELECT question, solved, tries FROM answers ORDER BY rowid")),
                 (QStringList{practised + "|0|1", last + "|1|1"}));
        QCOMPARE(raw.value(QStringLiteral("SELECT seconds FROM answers WHERE solved = 1")), QStringLiteral("2"));
    }

    // "My Progress..." follows the operations and opens My Progress on the
    // window's progress file.
    void myProgressItem()
    {
        Practice p(folder->path(), folder->path());
        p.window.show();
        element<QAction>(p.window, "Level12")->trigger();
        p.click(true);
        const QList<QAction *> items = element<QMenu>(p.window, "Practice1")->actions();
        QAction *item = element<QAction>(p.window, "MyProgress1");
        QCOMPARE(item->text(), QStringLiteral("My &Progress..."));
        QCOMPARE(items.indexOf(item), 4);
        QCOMPARE(items.value(3)->menu(), element<QMenu>(p.window, "Division1"));
        QString done;
        // My Progress comes from its module, which this suite does not link: it
        // is known by its name.
        ModalAnswerer shown = answerModal<QDialog>([&](QDialog *w) {
            if (w->objectName() == QLatin1String("MyProgress"))
                done = element<QTableWidget>(*w, "KindTable")->item(3, 2)->text();   // subtraction, level 1
            w->reject();
        });
        item->trigger();
        QVERIFY2(shown.ok(), qPrintable(shown.failure()));
        QCOMPARE(done, QStringLiteral("1"));
    }

    void myProgressWithoutModule_data()
    {
        QTest::addColumn<QString>("module");   // what lies where the progress module belongs
        QTest::newRow("none") << "none";
        QTest::newRow("not a library") << "text";
        QTest::newRow("a library without My Progress") << "other";
    }

    // My Progress without its module says why in the error box, and opens
    // nothing; practice and its progress go on.
    void myProgressWithoutModule()
    {
        QFETCH(QString, module);
        QTemporaryDir modules;
        const QString file = modules.filePath(QStringLiteral(NUMORA_PROGRESS_MODULE));
        QVERIFY(placeModule(module, modules.path(), QStringLiteral(NUMORA_PROGRESS_MODULE),
                            QStringLiteral(NUMORA_CUE_MODULE)));
        Practice p(folder->path(), folder->path(), modules.path());
        p.window.show();
        element<QAction>(p.window, "Level12")->trigger();
        element<QAction>(p.window, "MyProgress1")->trigger();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(QLatin1String("My Progress cannot be opened: ")) && errors[0].contains(file),
                 qPrintable(errors[0]));
        errors.clear();
        QVERIFY(p.window.findChildren<QDialog *>().isEmpty());
        p.click(true);
        QCOMPARE(p.score->text(), QStringLiteral("Right first time: 1 / 1"));
        // A second try says it again: nothing was left half loaded.
        element<QAction>(p.window, "MyProgress1")->trigger();
        QCOMPARE(errors.size(), 1);
        errors.clear();
    }

    void notice_data()
    {
        QTest::addColumn<QString>("kind");   // "cannot write" or "damaged"
        QTest::addColumn<QString>("text");
        QTest::newRow("the folder cannot be made") << "cannot write" << "Progress not saved";
        QTest::newRow("a damaged file") << "damaged" << "New progress file started";
    }

    // Practice goes on; the child is told once, by a short notice and one
    // announcement, however many answers follow.
    void notice()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QString progressFolder = folder->path();
        const QByteArray damaged("not a database, but a page of homework");
        if (kind == QLatin1String("damaged")) {
            QFile file(fileName());
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(damaged) == damaged.size());
        } else {
            progressFolder = folder->filePath(QStringLiteral("in-the-way"));
            QFile blocker(progressFolder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        Practice p(folder->path(), progressFolder);
        p.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        QVERIFY(!p.notice->isVisible());
        for (int round = 0; round < 3; ++round) {
            p.clock.advance(1000);
            element<QAction>(p.window, "Level21")->trigger();
            p.click(false);
            QCOMPARE(element<QLabel>(p.window, "Label2")->text(), QStringLiteral("Wrong!"));
            p.click(true);
            QCOMPARE(element<QLabel>(p.window, "Label2")->text(), QStringLiteral("Correct!"));
        }
        QVERIFY(p.notice->isVisible());
        QCOMPARE(p.notice->text(), text);
        QCOMPARE(p.score->text(), QStringLiteral("Right first time: 0 / 3"));
        const QString story = p.notice->toolTip();
        QCOMPARE(QAccessible::queryAccessibleInterface(p.notice)->text(QAccessible::Description), story);
        QCOMPARE(p.said.count(story), 1);
        QCOMPARE(p.said.size(), 7);   // six verdicts and the notice
        if (kind == QLatin1String("damaged")) {
            const QStringList aside = QDir(folder->path()).entryList({"progress.sqlite.damaged-*"}, QDir::Files);
            QCOMPARE(aside.size(), 1);
            QCOMPARE(contentOf(folder->filePath(aside[0])), damaged);
            QCOMPARE(story, QStringLiteral("Your progress file was damaged. It was kept as %1, and a new one was started.")
                                .arg(folder->filePath(aside[0])));
            RawConnection raw(fileName());
            QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers")), QStringLiteral("3"));
        } else {
            QCOMPARE(story, QStringLiteral("Your progress cannot be saved in %1/progress.sqlite. The folder cannot be made."
                                           " You can go on practising.")
                                .arg(progressFolder));
        }
    }

    // The disk is full at the first answer: the notice says so, once, while
    // answers are not kept; once there is room again the next answer is kept,
    // and the notice goes. No empty file is left meanwhile.
    void noticeGoesOnceSavedAgain()
    {
        Practice p(folder->path(), folder->path());
        p.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        {
            FileSizeLimit full(0);
            QVERIFY(full.isSet());
            for (int round = 0; round < 2; ++round) {
                p.clock.advance(1000);
                element<QAction>(p.window, "Level31")->trigger();
                p.click(true);
            }
            QVERIFY(!QFile::exists(fileName()));
        }
        QVERIFY(p.notice->isVisible());
        QCOMPARE(p.notice->text(), QStringLiteral("Progress not saved"));
        const QString story = p.notice->toolTip();
        QVERIFY2(story.endsWith(QLatin1String(". You can go on practising.")) && !story.contains(QLatin1String("..")),
                 qPrintable(story));
        QCOMPARE(p.said.count(story), 1);

        p.clock.advance(1000);
        element<QAction>(p.window, "Level31")->trigger();
        p.click(true);
        QVERIFY(!p.notice->isVisible());
        QVERIFY(QAccessible::queryAccessibleInterface(p.notice)->text(QAccessible::Description).isEmpty());
        QCOMPARE(p.said.count(story), 1);
        QCOMPARE(p.score->text(), QStringLiteral("Right first time: 3 / 3"));
        RawConnection raw(fileName());
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM answers")), QStringLiteral("1"));
    }

    // Before any child is named, no name shows anywhere; with children, the
    // child remembered from the run before shows in the top band from the
    // start, before the file is opened, and beside the score after answers.
    void childInTheBand()
    {
        {
            Practice p(folder->path(), folder->path());
            p.window.show();
            element<QAction>(p.window, "Level12")->trigger();
            p.click(true);
            QCOMPARE(p.score->text(), QStringLiteral("Right first time: 1 / 1"));
            QVERIFY(!QFile::exists(folder->filePath(QStringLiteral("practice.ini"))));
        }
        {
            FakeClock clock;
            ProgressStore earlier(folder->path(), clock);
            QVERIFY(earlier.addChild(QStringLiteral("Anna")) > 0);
            QVERIFY(earlier.addChild(QStringLiteral("Ben")) > 0);
        }
        rememberChild(fileName(), QStringLiteral("Ben"));
        Practice p(folder->path(), folder->path());
        p.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        QVERIFY(p.score->isVisible());
        QCOMPARE(p.score->text(), QStringLiteral("Ben"));
        QCOMPARE(QAccessible::queryAccessibleInterface(p.score)->text(QAccessible::Name), QStringLiteral("Ben"));
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        element<QAction>(p.window, "Level12")->trigger();
        p.click(false);
        QCOMPARE(p.score->text(), QStringLiteral("Ben · Right first time: 0 / 1"));
        QCOMPARE(QAccessible::queryAccessibleInterface(p.score)->text(QAccessible::Name),
                 QStringLiteral("Ben, Right first time: 0 of 1"));
        RawConnection raw(fileName());
        QCOMPARE(raw.value(QStringLiteral("SELECT name FROM answers JOIN children ON children.id = answers.child"
                                          " ORDER BY answers.rowid DESC")),
                 QStringLiteral("Ben"));
        // Clear of the rest of the band.
        const QRect band(0, 2, 434, 23);
        QVERIFY(band.contains(QRect(p.score->mapTo(p.window.centralWidget(), QPoint(0, 0)), p.score->size())));
    }

    // A name too long for the band is cut short there, never the score, and
    // is read whole by a screen reader.
    void longNameInTheBand()
    {
        const QString name = QStringLiteral("Maximilian-Alexander Wolfgang Amadeus");
        Practice p(folder->path(), folder->path(), QStringLiteral(NUMORA_BUILD_DIR), name);
        p.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        element<QAction>(p.window, "Level12")->trigger();
        p.click(true);
        QVERIFY2(p.score->text().endsWith(QStringLiteral(" · Right first time: 1 / 1")), qPrintable(p.score->text()));
        QVERIFY(p.score->width() >= p.score->sizeHint().width());
        QVERIFY(p.score->x() >= 0);
        QCOMPARE(QAccessible::queryAccessibleInterface(p.score)->text(QAccessible::Name),
                 name + QStringLiteral(", Right first time: 1 of 1"));
    }

    // The child named on the command line practises from the first answer,
    // made then, and is remembered for the next start.
    void childOnTheCommandLine()
    {
        {
            Practice p(folder->path(), folder->path(), QStringLiteral(NUMORA_BUILD_DIR), QStringLiteral("Carla"));
            p.window.show();
            QCOMPARE(p.score->text(), QStringLiteral("Carla"));
            element<QAction>(p.window, "Level12")->trigger();
            p.click(true);
            QCOMPARE(p.score->text(), QStringLiteral("Carla · Right first time: 1 / 1"));
        }
        QCOMPARE(rememberedChild(fileName()), QStringLiteral("Carla"));
        RawConnection raw(fileName());
        QCOMPARE(raw.rows(QStringLiteral("SELECT name FROM answers JOIN children ON children.id = answers.child")),
                 QStringList{"Carla"});
    }

    // "Who Is Practising..." follows My Progress and opens its window from the
    // progress module; picking another child shows the name, starts the score
    // again, and the next answers are that child's.
    void whoIsPractisingItem()
    {
        {
            FakeClock clock;
            ProgressStore earlier(folder->path(), clock);
            QVERIFY(earlier.addChild(QStringLiteral("Anna")) > 0);
            QVERIFY(earlier.addChild(QStringLiteral("Ben")) > 0);
        }
        Practice p(folder->path(), folder->path());
        p.window.show();
        element<QAction>(p.window, "Level12")->trigger();
        p.click(true);
        // The first child by name, found as the file opened.
        QTRY_COMPARE(p.score->text(), QStringLiteral("Anna · Right first time: 1 / 1"));
        const QList<QAction *> items = element<QMenu>(p.window, "Practice1")->actions();
        QAction *item = element<QAction>(p.window, "WhoIsPractising1");
        QCOMPARE(item->text(), QStringLiteral("&Who Is Practising..."));
        QCOMPARE(items.indexOf(item), items.indexOf(element<QAction>(p.window, "MyProgress1")) + 1);
        ModalAnswerer shown = answerModal<QDialog>([&](QDialog *w) {
            QCOMPARE(w->objectName(), QStringLiteral("WhoIsPractising"));
            for (QPushButton *name : w->findChildren<QPushButton *>(QStringLiteral("ChildName")))
                if (name->accessibleName() == QLatin1String("Ben"))
                    name->click();
        });
        item->trigger();
        QVERIFY2(shown.ok(), qPrintable(shown.failure()));
        QCOMPARE(p.score->text(), QStringLiteral("Ben"));
        QCOMPARE(p.said.count(QStringLiteral("Ben is practising")), 1);   // the choice is heard
        QCOMPARE(rememberedChild(fileName()), QStringLiteral("Ben"));
        p.clock.advance(1000);
        element<QPushButton>(p.window, "Button5")->click();
        p.click(true);
        QCOMPARE(p.score->text(), QStringLiteral("Ben · Right first time: 1 / 1"));
        RawConnection raw(fileName());
        QCOMPARE(raw.rows(QStringLiteral("SELECT name FROM answers JOIN children ON children.id = answers.child"
                                         " ORDER BY answers.rowid")),
                 (QStringList{"Anna", "Ben"}));
    }
};

NUMORA_TEST_MAIN(TestPracticeProgress)
#include "tst_practiceprogress.moc"
