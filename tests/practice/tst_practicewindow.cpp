// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window: its elements and menus, the problems the Level items
// ask for, answers with their feedback and cues, Next, the welcome page; the
// keyboard, the focus and what a screen reader is told.
#include "app/appfolder.h"
#include "app/identity.h"
#include "practice/cueplayer.h"
#include "practice/focusframebutton.h"
#include "practice/practicewindow.h"
#include "practice/problems.h"
#include "practice/session.h"
#include "quiz/countfield.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizsettingsdialog.h"
#include "support/elements.h"
#include "support/fakeclock.h"
#include "support/modal.h"
#include "support/testapplication.h"
#include "widgets/announcer.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// The same start time as the form tests. Level12 at this time asks 5 - 3 = ? with the answers 4,
// 2, 3, 0.
constexpr quint32 Noon = ((12 * 60 + 34) * 60 + 56) * 1000 + 789;   // 12:34:56.789

QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

// The next widget that Tab reaches from w.
QWidget *nextByTab(QWidget *w)
{
    // Stops on coming back to w, so a chain with nothing else Tab-focusable gives null.
    for (QWidget *n = w->nextInFocusChain(); n != w; n = n->nextInFocusChain())
        if (n->focusPolicy() & Qt::TabFocus)
            return n;
    return nullptr;
}

// Writes down the cues the window asks for instead of playing them.
struct CueList : CueSink {
    // Cue paths in the order the window asked for them. The test class clears them in init.
    QStringList paths;
    // Only records the path and plays nothing.
    void play(const QString &path) override { paths << path; }
};

// The practice window on a fake clock at noon, with its data files and its
// progress file in `folder` and its cues going to `cues` (its own player when
// null), and its elements, found by their names.
struct Practice {
    // Members are initialised in declaration order, so clock exists before window is handed its
    // address. Both the data-file and progress-file slots get the same folder, and clockStep goes
    // to FakeClock beside Noon.
    Practice(const QString &folder, CueSink *cues, quint32 clockStep = 0)
        : clock(Noon, clockStep), window(PracticeEnvironment{&clock, folder, cues, folder})
    {
    }

    // Declared before window: the window is built after the clock and destroyed before it.
    FakeClock clock;
    PracticeWindow window;
    // These members are initialised after window, as they are declared after it. Each is looked up
    // by its object name.
    QLabel *question = element<QLabel>(window, "Label1");
    QLabel *feedback = element<QLabel>(window, "Label2");
    QTextEdit *welcome = element<QTextEdit>(window, "RichEdit1");
    QWidget *topBand = element<QWidget>(window, "Bevel1");
    QWidget *bottomBand = element<QWidget>(window, "Bevel2");
    // answers[i] is Button i+1.
    QPushButton *answers[4] = {element<QPushButton>(window, "Button1"), element<QPushButton>(window, "Button2"),
                               element<QPushButton>(window, "Button3"), element<QPushButton>(window, "Button4")};
    QPushButton *next = element<QPushButton>(window, "Button5");
    CuePlayer *player = element<CuePlayer>(window, "MediaPlayer1");

    // Level items are named Level<level><operation>. For example, Level12 is subtraction level 1
    // and Level34 is division level 3.
    QAction *level(const char *name) const { return element<QAction>(window, name); }

    QStringList captions() const
    {
        return {answers[0]->text(), answers[1]->text(), answers[2]->text(), answers[3]->text()};
    }

    QPushButton *buttonWith(const QString &caption) const
    {
        for (QPushButton *b : answers)
            if (b->text() == caption)
                return b;
        return nullptr;
    }

    // The right result of the question on show, worked out from its text.
    QString rightResult() const
    {
        // Splits "a sign b = ..." on spaces into parts[0] a, parts[1] the sign and parts[2] b. For
        // example, "48 : 12 = ?" gives 48 / 12 = 4.
        const QStringList parts = question->text().split(QLatin1Char(' '));
        const int a = parts[0].toInt(), b = parts[2].toInt();
        const QString sign = parts[1];
        // Any sign other than +, - or x is taken as division, and the division is an integer one.
        return QString::number(sign == "+" ? a + b : sign == "-" ? a - b : sign == "x" ? a * b : a / b);
    }

    // Null only when every caption equals the right result.
    QPushButton *aWrongButton() const
    {
        for (QPushButton *b : answers)
            if (b->text() != rightResult())
                return b;
        return nullptr;
    }

    // Finds the session among the window's children by type.
    PracticeSession *session() const { return window.findChild<PracticeSession *>(); }

    // Shown and active, so that the keyboard focus is real.
    bool showActive()
    {
        // The keys in typeKey go to QApplication::focusWidget, which needs the window to be
        // active. The wait makes sure it is before keys are sent.
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// A key pressed on whatever has the keyboard focus, as the keyboard does.
void typeKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sends the key to whatever has the focus, not to a chosen widget, so the test sees where keys
    // really land.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

// A key held down: the repeated press that follows the first one.
void repeatKey(int key)
{
    // The last argument marks the event as an auto-repeat, as a held key sends after its first
    // press.
    QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(QApplication::focusWidget(), &held);
}

// How many pixels of the image have exactly this colour.
int pixelsOf(const QImage &image, const QColor &colour)
{
    // Counts only exact matches, so shades near the colour are not counted.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

} // namespace

// Init gives every slot a fresh folder and an empty cue list. Cleanup fails the slot if the test
// application collected any error while it ran.
class TestPracticeWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> tempFolder;
    CueList cueList;
    // An alias, so the tests read the recorded cues as a plain list.
    QStringList &cues = cueList.paths;

    QTemporaryDir &folder() { return *tempFolder; }

private slots:
    void init()
    {
        tempFolder = std::make_unique<QTemporaryDir>();
        cues.clear();
        // Errors left by an earlier slot are dropped, so cleanup judges this one alone.
        testApplication().errors.clear();
    }

    void cleanup()
    {
        // The failure message lists all the errors, one per line.
        QVERIFY2(testApplication().errors.isEmpty(), qPrintable(testApplication().errors.join(QLatin1Char('\n'))));
    }

    void windowElements()
    {
        Practice p(folder().path(), &cueList);
        PracticeWindow &form = p.window;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The object names are the ones element() looks widgets up by, starting with TForm1 for
        // the window.
        QCOMPARE(form.objectName(), QStringLiteral("TForm1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Numora " NUMORA_VERSION));
        QCOMPARE(form.centralWidget()->size(), QSize(434, 242));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(form.centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 255));

        // Welcome: the page fills the space between the bands; nothing to click.
        QCOMPARE(p.topBand->geometry(), QRect(0, 0, 434, 25));
        QCOMPARE(p.bottomBand->geometry(), QRect(0, 217, 434, 25));
        QVERIFY(p.welcome->isVisible());
        QCOMPARE(p.welcome->geometry(), QRect(0, 25, 434, 192));
        // The casts only let labels and buttons share one initializer list.
        for (QWidget *w : {(QWidget *)p.question, (QWidget *)p.feedback, (QWidget *)p.answers[0],
                           (QWidget *)p.answers[1], (QWidget *)p.answers[2], (QWidget *)p.answers[3],
                           (QWidget *)p.next})
            QVERIFY(!w->isVisible());

        p.level("Level11")->trigger();
        QCOMPARE(p.question->geometry(), QRect(0, 25, 434, 24));
        QCOMPARE(p.feedback->geometry(), QRect(0, 188, 434, 29));
        QCOMPARE(p.question->font().pixelSize(), 19);
        QCOMPARE(p.feedback->font().pixelSize(), 24);
        QCOMPARE(p.question->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(p.feedback->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(textColour(p.question), QColor(Qt::white));
        // The buttons are 81 wide with left edges 112 apart: 8, 120, 232, 344.
        QCOMPARE(p.answers[0]->geometry(), QRect(8, 96, 81, 65));
        QCOMPARE(p.answers[1]->geometry(), QRect(120, 96, 81, 65));
        QCOMPARE(p.answers[2]->geometry(), QRect(232, 96, 81, 65));
        QCOMPARE(p.answers[3]->geometry(), QRect(344, 96, 81, 65));
        QCOMPARE(p.next->geometry(), QRect(344, 185, 81, 35));
        QCOMPARE(p.answers[0]->font().pixelSize(), 32);
        QCOMPARE(p.answers[0]->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(p.next->text(), QStringLiteral("&Next >"));
        QVERIFY(p.next->font().bold());
        QCOMPARE(p.next->font().pixelSize(), 16);

        // Focus runs welcome page, Button1 .. Button5.
        QCOMPARE(nextByTab(p.welcome), p.answers[0]);
        QCOMPARE(nextByTab(p.answers[0]), p.answers[1]);
        QCOMPARE(nextByTab(p.answers[1]), p.answers[2]);
        QCOMPARE(nextByTab(p.answers[2]), p.answers[3]);
        QCOMPARE(nextByTab(p.answers[3]), p.next);
    }

    void menus()
    {
        Practice p(folder().path(), &cueList);
        PracticeWindow &form = p.window;
        QStringList top;
        for (QAction *a : form.menuBar()->actions())
            top << a->text();
        QCOMPARE(top, (QStringList{"&Practice", "&Quiz", "&Help"}));

        QStringList practice;
        for (QAction *a : element<QMenu>(form, "Practice1")->actions())
            practice << a->text();
        // My Progress... sits between the four operations and the levels information.
        QCOMPARE(practice, (QStringList{"&Addition (+)", "&Subtraction (-)", "&Multiplication (x)",
                                        "&Division (:)", "My Progress...", "Info About &Levels..."}));
        QCOMPARE(element<QAction>(form, "PreparetoPrint1")->text(), QStringLiteral("Generate Quiz to Print..."));
        QCOMPARE(element<QAction>(form, "SendYourComment1")->text(), QStringLiteral("Send Your Comment..."));
        QCOMPARE(element<QAction>(form, "About1")->text(), QStringLiteral("&About Numora..."));

        // Each operation's submenu holds Level &1 .. &3, named Level<level><operation>,
        // and each item asks for its own kind.
        const char *submenus[4] = {"Addition1", "Subtraction1", "Multiplication1", "Division1"};
        // The spaces around each sign match the operator position in "a sign b" rather than any
        // single character.
        const char *signs[4] = {" + ", " - ", " x ", " : "};
        for (int op = 0; op < 4; ++op) {
            const QList<QAction *> items = element<QMenu>(form, submenus[op])->actions();
            QCOMPARE(items.size(), 3);
            for (int level = 1; level <= 3; ++level) {
                QAction *item = items[level - 1];
                QCOMPARE(item->text(), QStringLiteral("Level &%1").arg(level));
                // The name puts the level first, so subtraction level 3 is Level32.
                QCOMPARE(item->objectName(), QStringLiteral("Level%1%2").arg(level).arg(op + 1));
                QVERIFY(item->isEnabled());
                QVERIFY(item->shortcut().isEmpty());
                item->trigger();
                // The kind code is 3 * op + level, from 1 to 12. Division level 3 gives 3 * 3 + 3
                // = 12.
                QCOMPARE(form.findChild<PracticeSession *>()->kind().code(), 3 * op + level);
                QVERIFY(p.question->text().contains(QLatin1String(signs[op])));
            }
        }
    }

    void levelItemFillsTheView()
    {
        Practice p(folder().path(), &cueList);
        p.level("Level11")->trigger();
        // At Noon, Level11 asks 5 + 3, whose result 8 is the second caption.
        QCOMPARE(p.question->text(), QStringLiteral("5 + 3 = ?"));
        QCOMPARE(p.captions(), (QStringList{"6", "8", "15", "5"}));
        QVERIFY(p.welcome->isHidden());
        QVERIFY(!p.question->isHidden() && !p.feedback->isHidden());
        QVERIFY(p.feedback->text().isEmpty());
        QVERIFY(p.next->isHidden());
        QVERIFY(cues.isEmpty());

        // Division level 3 at the same time asks 48 : 12, whose result 4 is the third caption.
        p.level("Level34")->trigger();
        QCOMPARE(p.question->text(), QStringLiteral("48 : 12 = ?"));
        QCOMPARE(p.captions(), (QStringList{"2", "3", "4", "0"}));
    }

    // Awaiting answer -> wrong -> right -> right again -> wrong -> Next.
    void answersFollowTheStateTable()
    {
        Practice p(folder().path(), &cueList);
        p.level("Level12")->trigger();                    // 5 - 3 = ?, right answer 2 on Button2
        QCOMPARE(p.question->text(), QStringLiteral("5 - 3 = ?"));

        // Button1 shows 4, a wrong answer. The question keeps its ? and Next stays hidden.
        QTest::mouseClick(p.answers[0], Qt::LeftButton);   // "4"
        QCOMPARE(p.feedback->text(), QStringLiteral("Wrong!"));
        QCOMPARE(textColour(p.feedback), QColor(255, 0, 0));
        QCOMPARE(p.question->text(), QStringLiteral("5 - 3 = ?"));
        QVERIFY(p.next->isHidden());

        QTest::mouseClick(p.answers[1], Qt::LeftButton);   // "2"
        QCOMPARE(p.question->text(), QStringLiteral("5 - 3 = 2"));
        QCOMPARE(p.feedback->text(), QStringLiteral("Correct!"));
        QCOMPARE(textColour(p.feedback), QColor(0, 255, 0));
        QVERIFY(!p.next->isHidden());

        // A repeated right click gives the same verdict and cue again. The question is not filled
        // in twice.
        QTest::mouseClick(p.answers[1], Qt::LeftButton);
        QCOMPARE(p.question->text(), QStringLiteral("5 - 3 = 2"));
        QCOMPARE(p.feedback->text(), QStringLiteral("Correct!"));

        // A wrong click after the right one still says Wrong!, but it changes neither the question
        // nor Next.
        QTest::mouseClick(p.answers[3], Qt::LeftButton);   // "0"
        QCOMPARE(p.feedback->text(), QStringLiteral("Wrong!"));
        QCOMPARE(textColour(p.feedback), QColor(255, 0, 0));
        QCOMPARE(p.question->text(), QStringLiteral("5 - 3 = 2"));
        QVERIFY(!p.next->isHidden());
        QCOMPARE(p.captions(), (QStringList{"4", "2", "3", "0"}));

        // Next makes its problem one millisecond on, and the new question must differ from the old
        // one.
        p.clock.set(Noon + 1);
        QTest::mouseClick(p.next, Qt::LeftButton);
        // Next repeats the kind: code 4 is subtraction level 1.
        QCOMPARE(p.window.findChild<PracticeSession *>()->kind().code(), 4);
        QVERIFY(p.question->text().endsWith(QLatin1String(" = ?")));
        QVERIFY(p.question->text() != QStringLiteral("5 - 3 = ?"));
        QVERIFY(p.feedback->text().isEmpty());
        QVERIFY(p.next->isHidden());

        const QString f = folder().path() + QLatin1Char('/');
        // One cue per click, in click order, all from the folder given as the data folder.
        QCOMPARE(cues, (QStringList{f + "wrong.wav", f + "correct.wav", f + "correct.wav",
                                    f + "wrong.wav", f + "next.wav"}));
    }

    // Before any problem, Next has no kind to repeat: it only sounds.
    void nextWithoutAKindOnlySounds()
    {
        Practice p(folder().path(), &cueList);
        // With no problem asked yet, Next only plays next.wav.
        p.next->click();
        QVERIFY(p.question->text().isEmpty());
        // isVisibleTo is used because the window is never shown here, which would make isVisible
        // false for every child.
        QVERIFY(p.welcome->isVisibleTo(&p.window));
        QCOMPARE(cues, QStringList{folder().path() + "/next.wav"});
    }

    // With the real player and no cue files beside the program, the view behaves the same.
    void missingCueFilesChangeNothingVisible()
    {
        // A null CueSink leaves the window to its own player, and the temporary folder holds no
        // wav files.
        Practice p(folder().path(), nullptr);
        p.level("Level11")->trigger();
        QTest::mouseClick(p.aWrongButton(), Qt::LeftButton);
        QCOMPARE(p.feedback->text(), QStringLiteral("Wrong!"));
        QTest::mouseClick(p.buttonWith(QStringLiteral("8")), Qt::LeftButton);
        QCOMPARE(p.feedback->text(), QStringLiteral("Correct!"));
        QCOMPARE(p.question->text(), QStringLiteral("5 + 3 = 8"));
        QVERIFY(!p.next->isHidden());
        // The player still takes the path of the last cue although the file is absent.
        QCOMPARE(p.player->fileName(), folder().path() + "/correct.wav");
    }

    void levelsMessageBox()
    {
        Practice p(folder().path(), &cueList);
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        // answerModal handles the next QMessageBox that goes modal. The lambda copies what the box
        // showed into locals and accepts it, so trigger returns and the comparisons happen
        // afterwards.
        ModalAnswerer box = answerModal<QMessageBox>([&](QMessageBox *b) {
            caption = b->windowTitle();
            text = b->text();
            icon = b->icon();
            buttons = b->standardButtons();
            b->accept();
        });
        element<QAction>(p.window, "InfoAboutLevels1")->trigger();
        // ok() and failure() report on the handler once trigger has returned.
        QVERIFY2(box.ok(), qPrintable(box.failure()));
        QCOMPARE(caption, QStringLiteral("Information About Levels"));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The paragraphs are separated by \r\r.
        QCOMPARE(text,
                 QStringLiteral("Level 1: Generates problems with a 1-digit number and another 1-digit number.\r\r"
                                "Level 2: Generates problems with a 2-digit number and another 1-digit number.\r\r"
                                "Level 3: Generates problems with a 2-digit number and another 2-digit number."));
    }

    void welcomePageIsReadAtEveryShow()
    {
        QFile page(folder().filePath("start.rtf"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("Plain words for the page");
        page.close();

        // start.rtf is written before the window is built, so the first show reads it.
        Practice p(folder().path(), &cueList);
        p.window.show();
        QCOMPARE(p.welcome->toPlainText(), QStringLiteral("Plain words for the page"));

        // A page that has gone leaves the content as it was.
        p.window.hide();
        // Removing the file between two shows keeps the last content read.
        QVERIFY(page.remove());
        p.window.show();
        QCOMPARE(p.welcome->toPlainText(), QStringLiteral("Plain words for the page"));

        // Read again, but it stays hidden once a problem has been asked.
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("Second text");
        page.close();
        // After a Level item, the next show rereads the file yet keeps the page hidden.
        p.level("Level11")->trigger();
        p.window.hide();
        p.window.show();
        QCOMPARE(p.welcome->toPlainText(), QStringLiteral("Second text"));
        QVERIFY(p.welcome->isHidden());
    }

    void noWelcomePageStartsEmpty()
    {
        Practice p(folder().path(), &cueList);
        p.window.show();
        // With no start.rtf the page is empty but still shown.
        QVERIFY(p.welcome->toPlainText().isEmpty());
        QVERIFY(p.welcome->isVisible());
    }

    // The window listens to the session the quiz is made with: afterwards it shows
    // the last quiz problem, unanswered.
    void showsTheLastQuizProblem()
    {
        // This test passes a clock step of 1. The quiz makes its problems through the same session
        // the window listens to.
        Practice p(folder().path(), &cueList, 1);
        p.window.show();
        p.level("Level33")->trigger();
        // Answering right first puts Next on show, so the test can see that the quiz leaves the
        // last problem unanswered.
        QTest::mouseClick(p.buttonWith(p.rightResult()), Qt::LeftButton);
        QVERIFY(!p.next->isHidden());

        QString quiz;
        // The second count field gets 3 and the other eleven get 0, then Button1 is pressed. The
        // settings dialog comes first and the preview after it.
        ModalAnswerer dialog = answerModal<QuizSettingsDialog>([](QuizSettingsDialog *d) {
            for (int i = 1; i <= 12; ++i)
                element<CountField>(*d, QStringLiteral("SpinEdit%1").arg(i))->setText(i == 2 ? "3" : "0");
            element<QPushButton>(*d, "Button1")->click();
        });
        // Only the preview's text is kept; closing the preview ends the quiz step.
        ModalAnswerer preview = answerModal<QuizPreviewDialog>([&](QuizPreviewDialog *d) {
            quiz = d->quizText();
            d->close();
        });
        element<QAction>(p.window, "PreparetoPrint1")->trigger();
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QVERIFY2(preview.ok(), qPrintable(preview.failure()));

        // Splitting on CRLF gives 3 problems of 3 lines, less one: 8 lines. lines[6] is the last
        // question with its numbering, and lines[7] holds its choices.
        const QStringList lines = quiz.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3 * 3 - 1);
        const QString last = lines[lines.size() - 2];
        // The question is the text after the first ") " in that line, and the window must show
        // exactly it.
        QCOMPARE(p.question->text(), last.mid(last.indexOf(QLatin1String(") ")) + 2));
        // The choices line reads a)... b)... c)... d)... with two spaces between entries, in
        // button order.
        QCOMPARE(QStringLiteral("a)%1  b)%2  c)%3  d)%4").arg(p.captions()[0], p.captions()[1],
                                                              p.captions()[2], p.captions()[3]),
                 lines.last());
        // Unanswered means no verdict and Next hidden, with the window still shown and enabled.
        QVERIFY(p.feedback->text().isEmpty());
        QVERIFY(p.next->isHidden());
        QVERIFY(p.window.isVisible() && p.window.isEnabled());
    }

    void centredOnlyAtTheFirstShow()
    {
        // Built directly with no Practice helper, since only placement is checked.
        PracticeWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect screen = form.screen()->availableGeometry();
        // Allows a pixel either way for rounding.
        QVERIFY(qAbs(form.frameGeometry().center().x() - screen.center().x()) <= 1);
        // Moving, hiding and showing again keeps the position, so the window is centred only at
        // the first show.
        form.move(10, 20);
        form.hide();
        form.show();
        QCOMPARE(form.pos(), QPoint(10, 20));
    }

    // Level12 at noon asks 5 - 3 = ? with the answers 4, 2, 3, 0: Button2 is right.
    void answerKeys_data()
    {
        QTest::addColumn<int>("focused");   // the answer button with the focus, 0 .. 3
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicked");   // the answer button chosen
        QTest::addColumn<QString>("verdict");
        const int none = Qt::NoModifier, keypad = Qt::KeypadModifier;
        // Digits 1 to 4, on the main keys or the keypad, click the button of that number wherever
        // the focus is. Return, keypad Enter and Space click the focused button.
        QTest::newRow("1") << 0 << int(Qt::Key_1) << none << 0 << "Wrong!";
        QTest::newRow("2") << 0 << int(Qt::Key_2) << none << 1 << "Correct!";
        QTest::newRow("3 from Button4") << 3 << int(Qt::Key_3) << none << 2 << "Wrong!";
        QTest::newRow("4") << 0 << int(Qt::Key_4) << none << 3 << "Wrong!";
        QTest::newRow("keypad 1") << 2 << int(Qt::Key_1) << keypad << 0 << "Wrong!";
        QTest::newRow("keypad 2") << 0 << int(Qt::Key_2) << keypad << 1 << "Correct!";
        QTest::newRow("Return on Button2") << 1 << int(Qt::Key_Return) << none << 1 << "Correct!";
        QTest::newRow("Return on Button3") << 2 << int(Qt::Key_Return) << none << 2 << "Wrong!";
        QTest::newRow("keypad Enter on Button1") << 0 << int(Qt::Key_Enter) << keypad << 0 << "Wrong!";
        QTest::newRow("keypad Enter on Button2") << 1 << int(Qt::Key_Enter) << keypad << 1 << "Correct!";
        QTest::newRow("Space on Button4") << 3 << int(Qt::Key_Space) << none << 3 << "Wrong!";
    }

    void answerKeys()
    {
        QFETCH(int, focused);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, clicked);
        QFETCH(QString, verdict);
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        p.level("Level12")->trigger();
        QCOMPARE(p.captions(), (QStringList{"4", "2", "3", "0"}));
        // TabFocusReason gives the focus as the keyboard would.
        p.answers[focused]->setFocus(Qt::TabFocusReason);
        // The spies are held through shared_ptr because QSignalSpy cannot be copied into a QList.
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (QPushButton *b : p.answers)
            spies << std::make_shared<QSignalSpy>(b, &QPushButton::clicked);

        typeKey(key, Qt::KeyboardModifiers(modifiers));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(spies[i]->count(), i == clicked ? 1 : 0);
        QCOMPARE(p.feedback->text(), verdict);
        // Exactly one click, so exactly one verdict cue.
        QCOMPARE(cues.size(), 1);
    }

    // The keys answer only while a problem waits for one; a held key answers once.
    void answerKeysDoNothingWithoutAWaitingProblem()
    {
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (QPushButton *b : p.answers)
            spies << std::make_shared<QSignalSpy>(b, &QPushButton::clicked);
        auto clicks = [&] {
            int n = 0;
            for (const auto &spy : spies)
                n += spy->count();
            return n;
        };

        // No problem yet.
        for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_Return, Qt::Key_Enter})
            typeKey(key);
        // With no problem, no key clicks a button, plays a cue or leaves the welcome page.
        QCOMPARE(clicks(), 0);
        QVERIFY(cues.isEmpty());
        QVERIFY(p.welcome->isVisible());
        QVERIFY(p.question->isHidden());

        // Answered right: Next has the focus, and the keys are spent.
        p.level("Level12")->trigger();
        // Key 2 clicks Button2, the right answer, and the focus moves to Next. After that no
        // digit, not even keypad 1, clicks anything.
        typeKey(Qt::Key_2);
        QCOMPARE(p.feedback->text(), QStringLiteral("Correct!"));
        for (int key : {Qt::Key_1, Qt::Key_3, Qt::Key_4, Qt::Key_2})
            typeKey(key);
        typeKey(Qt::Key_1, Qt::KeypadModifier);
        QCOMPARE(clicks(), 1);
        QCOMPARE(p.feedback->text(), QStringLiteral("Correct!"));
        QCOMPARE(cues.size(), 1);

        // Return on Next brings a new problem; the Return held on after it
        // answers nothing, and neither does a held digit or one with Ctrl.
        p.clock.set(Noon + 7);
        // Return on Next, at Noon + 7, makes a new problem and moves the focus to Button1.
        typeKey(Qt::Key_Return);
        QVERIFY(p.question->text().endsWith(QLatin1String("= ?")));
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        // An auto-repeated Return or digit answers nothing, and neither does Ctrl+3.
        repeatKey(Qt::Key_Return);
        repeatKey(Qt::Key_3);
        typeKey(Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(clicks(), 1);
        QVERIFY(p.feedback->text().isEmpty());
        // Only the correct cue and the next cue have played.
        QCOMPARE(cues.size(), 2);   // correct, next
    }

    // The focus goes with the problem: to Button1 for a new one, to Next after
    // a right answer, and never stays on a widget that is hidden.
    void focusFollowsTheProblem()
    {
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        // Before any problem, the welcome page holds the focus.
        QCOMPARE(QApplication::focusWidget(), p.welcome);

        p.level("Level12")->trigger();
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        QVERIFY(p.welcome->isHidden());

        // Key 3 clicks Button3, a wrong answer, and the focus does not move.
        typeKey(Qt::Key_3);   // wrong: the focus stays
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        p.answers[2]->setFocus(Qt::TabFocusReason);
        // Key 2 answers through Button2 even though Button3 has the focus.
        typeKey(Qt::Key_2);   // right
        QCOMPARE(QApplication::focusWidget(), p.next);
        QVERIFY(p.next->isVisible());

        p.clock.set(Noon + 3);
        typeKey(Qt::Key_Return);   // Next
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        QVERIFY(p.next->isHidden());

        // A Level item chosen with the focus elsewhere brings it back to Button1.
        p.answers[3]->setFocus(Qt::TabFocusReason);
        // A Level item brings the focus back to Button1 from wherever it was.
        p.level("Level34")->trigger();
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);

        // A problem made while the window is hidden, as a quiz makes them: the
        // window comes back with the focus on Button1.
        p.answers[2]->setFocus(Qt::TabFocusReason);
        p.window.hide();
        // A problem made on the session directly, with the window hidden, already sets the
        // window's focus widget to Button1 before it is shown.
        p.session()->newProblem(ProblemKind(Operation::Multiplication, 1));
        QCOMPARE(p.window.focusWidget(), p.answers[0]);
        p.window.show();
        // Activating the window makes QApplication::focusWidget report the window's focus again.
        QApplication::setActiveWindow(&p.window);
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
    }

    void focusMarkIsAThickYellowFrame_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("answer") << "Button1";
        QTest::newRow("Next") << "Button5";
    }

    void focusMarkIsAThickYellowFrame()
    {
        QFETCH(QString, button);
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        p.level("Level12")->trigger();
        // A right answer puts Next on show, so both buttons can take the focus.
        typeKey(Qt::Key_2);   // Next shows
        auto *marked = element<QPushButton>(p.window, button);
        // The button the frame is compared against is Button4 when Next is marked and Button2 when
        // Button1 is.
        QPushButton *other = marked == p.next ? p.answers[3] : p.answers[1];
        marked->setFocus(Qt::TabFocusReason);

        const QColor yellow(255, 255, 0);
        // grab renders the button with its current focus state.
        const QImage focused = marked->grab().toImage();
        QCOMPARE(pixelsOf(other->grab().toImage(), yellow), 0);
        // At least 3 pixels thick on every side, inside the button's rectangle.
        const int w = focused.width(), h = focused.height();
        // The frame begins FrameInset pixels in from each edge. Depths inset, inset + 1 and inset
        // + 2 are checked at the middle of every side.
        const int inset = FocusFrameButton::FrameInset;
        for (int depth = inset; depth < inset + 3; ++depth) {
            QCOMPARE(focused.pixelColor(depth, h / 2), yellow);
            QCOMPARE(focused.pixelColor(w - 1 - depth, h / 2), yellow);
            QCOMPARE(focused.pixelColor(w / 2, depth), yellow);
            QCOMPARE(focused.pixelColor(w / 2, h - 1 - depth), yellow);
        }
        // The centre pixel must not be yellow.
        QVERIFY(focused.pixelColor(w / 2, h / 2) != yellow);   // the caption's middle stays

        // The mark goes with the focus.
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(pixelsOf(marked->grab().toImage(), yellow), 0);
        // The lower bound scales with the button's size. For an 81 by 65 button it is 3 * 2 * (81
        // + 65 - 12) = 804 yellow pixels.
        QVERIFY(pixelsOf(other->grab().toImage(), yellow) >= 3 * 2 * (other->width() + other->height() - 12));
    }

    // What a screen reader is told: the focused answer named by its caption and
    // described by the question; every verdict announced, a repeated one too;
    // after a right answer, Next takes the focus after the announcement.
    void screenReaderHearsQuestionAndVerdicts()
    {
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        auto *announcer = p.window.findChild<Announcer *>();
        QVERIFY(announcer);
        // The announcer is exposed to accessibility with the Notification role.
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
        QStringList said;
        QList<QWidget *> focusWhenSaid;
        // Each announcement is recorded with the focus at that moment, so the order of announcing
        // and moving the focus can be checked.
        connect(announcer, &Announcer::announced, this, [&](const QString &text) {
            said << text;
            focusWhenSaid << QApplication::focusWidget();
        });
        auto description = [](QWidget *w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
        };

        p.level("Level12")->trigger();
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        // Button1's accessible name is its caption, 4.
        QCOMPARE(QAccessible::queryAccessibleInterface(p.answers[0])->text(QAccessible::Name), QStringLiteral("4"));
        // Every answer button is described by the question on show.
        for (QPushButton *b : p.answers)
            QCOMPARE(description(b), QStringLiteral("5 - 3 = ?"));
        QVERIFY(said.isEmpty());

        // Key 1 twice: the same verdict is announced again, not dropped as a repeat.
        typeKey(Qt::Key_1);
        typeKey(Qt::Key_1);
        QCOMPARE(said, (QStringList{"Wrong! 5 - 3 = ?", "Wrong! 5 - 3 = ?"}));
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        // After a verdict, each description reads the verdict and then the question. The
        // announcer's name holds the latest announcement.
        QCOMPARE(description(p.answers[3]), QStringLiteral("Wrong! 5 - 3 = ?"));
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name),
                 QStringLiteral("Wrong! 5 - 3 = ?"));

        typeKey(Qt::Key_2);
        QCOMPARE(said.last(), QStringLiteral("Correct! 5 - 3 = 2"));
        // The right verdict is announced while Button1 still has the focus, and only then does the
        // focus move to Next.
        QCOMPARE(focusWhenSaid.last(), p.answers[0]);   // said before the focus moves on
        QCOMPARE(QApplication::focusWidget(), p.next);
        // Next's accessible name is plain Next, without the & or the >.
        QCOMPARE(QAccessible::queryAccessibleInterface(p.next)->text(QAccessible::Name), QStringLiteral("Next"));
        QCOMPARE(description(p.answers[0]), QStringLiteral("Correct! 5 - 3 = 2"));

        // Next: Button1 with the new question; nothing is announced.
        p.clock.set(Noon + 5);
        typeKey(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        QVERIFY(p.question->text().endsWith(QLatin1String("= ?")));
        QCOMPARE(description(p.answers[0]), p.question->text());
        // No fourth announcement: a new problem is not announced.
        QCOMPARE(said.size(), 3);
    }

    // Every control a screen reader can reach has a name.
    void controlsAreNamed()
    {
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        // The welcome page is named Welcome.
        QCOMPARE(QAccessible::queryAccessibleInterface(p.welcome)->text(QAccessible::Name), QStringLiteral("Welcome"));
        p.level("Level12")->trigger();
        typeKey(Qt::Key_2);
        // After a right answer, every visible widget that can take focus must have a non-empty
        // accessible name. A failure names the widget.
        for (QWidget *w : p.window.findChildren<QWidget *>()) {
            if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus)
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(iface && !iface->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
        }

        QString iconName;
        ModalAnswerer box = answerModal<QMessageBox>([&](QMessageBox *b) {
            // The icon is the label in the box that holds a pixmap, and its accessible name must
            // be Question mark.
            for (QLabel *label : b->findChildren<QLabel *>())
                if (!label->pixmap().isNull())
                    iconName = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            b->accept();
        });
        element<QAction>(p.window, "InfoAboutLevels1")->trigger();
        QVERIFY2(box.ok(), qPrintable(box.failure()));
        QCOMPARE(iconName, QStringLiteral("Question mark"));
    }
};

NUMORA_TEST_MAIN(TestPracticeWindow)
#include "tst_practicewindow.moc"
