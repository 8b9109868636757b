// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window: its elements and menus, the problems the Level items
// ask for, answers with their feedback and cues, Next, the welcome page; the
// keyboard (with keys held, bounced or pressed twice), the focus, what a screen
// reader is told, and the colours with high contrast.
#include "app/appfolder.h"
#include "app/identity.h"
#include "sound/cuesink.h"
#include "mainwindow/focusframebutton.h"
#include "sound/modulecueplayer.h"
#include "mainwindow/practicewindow.h"
#include "practice/problems.h"
#include "practice/session.h"
#include "practice/spokenwords.h"
#include "quiz/countfield.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizsettingsdialog.h"
#include "support/elements.h"
#include "support/fakeclock.h"
#include "support/modal.h"
#include "support/modules.h"
#include "support/testapplication.h"
#include "widgets/announcer.h"
#include "widgets/look.h"

#include <QAccessibleTextInterface>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

namespace {

constexpr quint32 Noon = ((12 * 60 + 34) * 60 + 56) * 1000 + 789;   // 12:34:56.789

QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

// The next widget that Tab reaches from w.
QWidget *nextByTab(QWidget *w)
{
    for (QWidget *n = w->nextInFocusChain(); n != w; n = n->nextInFocusChain())
        if (n->focusPolicy() & Qt::TabFocus)
            return n;
    return nullptr;
}

// The shared libraries the process has loaded, as /proc lists them.
QString mappedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

// Writes down the cues the window asks for instead of playing them.
struct CueList : CueSink {
    QStringList paths;
    void play(const QString &path) override { paths << path; }
};

// The practice window on a fake clock at noon, with its data files and its
// progress file in `folder` and its cues going to `cues` (its own player when
// null, from the cue module in `modules`), and its elements, found by their names.
struct Practice {
    Practice(const QString &folder, CueSink *cues, quint32 clockStep = 0, Contrast contrast = Contrast::Designed,
             const QString &modules = QStringLiteral(NUMORA_BUILD_DIR))
        : clock(Noon, clockStep), window(PracticeEnvironment{&clock, folder, cues, folder, contrast, modules, {}})
    {
    }

    FakeClock clock;
    PracticeWindow window;
    QLabel *question = element<QLabel>(window, "Label1");
    QLabel *feedback = element<QLabel>(window, "Label2");
    QTextEdit *welcome = element<QTextEdit>(window, "RichEdit1");
    QWidget *topBand = element<QWidget>(window, "Bevel1");
    QWidget *bottomBand = element<QWidget>(window, "Bevel2");
    QPushButton *answers[4] = {element<QPushButton>(window, "Button1"), element<QPushButton>(window, "Button2"),
                               element<QPushButton>(window, "Button3"), element<QPushButton>(window, "Button4")};
    QPushButton *next = element<QPushButton>(window, "Button5");
    ModuleCuePlayer *player = element<ModuleCuePlayer>(window, "MediaPlayer1");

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
        const QStringList parts = question->text().split(QLatin1Char(' '));
        const int a = parts[0].toInt(), b = parts[2].toInt();
        const QString sign = parts[1];
        return QString::number(sign == "+" ? a + b : sign == "-" ? a - b : sign == "x" ? a * b : a / b);
    }

    QPushButton *aWrongButton() const
    {
        for (QPushButton *b : answers)
            if (b->text() != rightResult())
                return b;
        return nullptr;
    }

    PracticeSession *session() const { return window.findChild<PracticeSession *>(); }

    // Shown and active, so that the keyboard focus is real.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// A key pressed on whatever has the keyboard focus, as the keyboard does.
void typeKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

// A key held down: the repeated press that follows the first one.
void repeatKey(int key)
{
    QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(QApplication::focusWidget(), &held);
}

// A key event as the keyboard sends it, to whatever has the focus; Qt marks
// a held key's repeats, unless the machine is busy.
void sendKey(QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}

// How long a press must come after a new problem, or after Next came, to act.
int guardMs()
{
    return int(KeyGuard::ViewChangeMs);
}

QString descriptionOf(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
}

QString nameOf(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

// How many pixels of the image have exactly this colour.
int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

} // namespace

class TestPracticeWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> tempFolder;
    CueList cueList;
    QStringList &cues = cueList.paths;

    QTemporaryDir &folder() { return *tempFolder; }

private slots:
    void init()
    {
        tempFolder = std::make_unique<QTemporaryDir>();
        cues.clear();
        testApplication().errors.clear();
    }

    void cleanup()
    {
        QVERIFY2(testApplication().errors.isEmpty(), qPrintable(testApplication().errors.join(QLatin1Char('\n'))));
    }

    void windowElements()
    {
        Practice p(folder().path(), &cueList);
        PracticeWindow &form = p.window;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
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
        QCOMPARE(practice, (QStringList{"&Addition (+)", "&Subtraction (-)", "&Multiplication (x)",
                                        "&Division (:)", "My &Progress...", "&Who Is Practising...",
                                        "Info About &Levels...", "My &Facts"}));
        QCOMPARE(element<QAction>(form, "PreparetoPrint1")->text(), QStringLiteral("Generate Quiz to Print..."));
        QCOMPARE(element<QAction>(form, "SendYourComment1")->text(), QStringLiteral("Send Your Comment..."));
        QCOMPARE(element<QAction>(form, "About1")->text(), QStringLiteral("&About Numora..."));

        // Each operation's submenu holds Level &1 .. &3, named Level<level><operation>,
        // and each item asks for its own kind.
        const char *submenus[4] = {"Addition1", "Subtraction1", "Multiplication1", "Division1"};
        const char *signs[4] = {" + ", " - ", " x ", " : "};
        for (int op = 0; op < 4; ++op) {
            const QList<QAction *> items = element<QMenu>(form, submenus[op])->actions();
            QCOMPARE(items.size(), 3);
            for (int level = 1; level <= 3; ++level) {
                QAction *item = items[level - 1];
                QCOMPARE(item->text(), QStringLiteral("Level &%1").arg(level));
                QCOMPARE(item->objectName(), QStringLiteral("Level%1%2").arg(level).arg(op + 1));
                QVERIFY(item->isEnabled());
                QVERIFY(item->shortcut().isEmpty());
                item->trigger();
                QCOMPARE(form.findChild<PracticeSession *>()->kind().code(), 3 * op + level);
                QVERIFY(p.question->text().contains(QLatin1String(signs[op])));
            }
        }
    }

    void levelItemFillsTheView()
    {
        Practice p(folder().path(), &cueList);
        p.level("Level11")->trigger();
        QCOMPARE(p.question->text(), QStringLiteral("5 + 3 = ?"));
        QCOMPARE(p.captions(), (QStringList{"6", "8", "15", "5"}));
        QVERIFY(p.welcome->isHidden());
        QVERIFY(!p.question->isHidden() && !p.feedback->isHidden());
        QVERIFY(p.feedback->text().isEmpty());
        QVERIFY(p.next->isHidden());
        QVERIFY(cues.isEmpty());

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

        QTest::mouseClick(p.answers[1], Qt::LeftButton);
        QCOMPARE(p.question->text(), QStringLiteral("5 - 3 = 2"));
        QCOMPARE(p.feedback->text(), QStringLiteral("Correct!"));

        QTest::mouseClick(p.answers[3], Qt::LeftButton);   // "0"
        QCOMPARE(p.feedback->text(), QStringLiteral("Wrong!"));
        QCOMPARE(textColour(p.feedback), QColor(255, 0, 0));
        QCOMPARE(p.question->text(), QStringLiteral("5 - 3 = 2"));
        QVERIFY(!p.next->isHidden());
        QCOMPARE(p.captions(), (QStringList{"4", "2", "3", "0"}));

        p.clock.set(Noon + 1);
        QTest::mouseClick(p.next, Qt::LeftButton);
        QCOMPARE(p.window.findChild<PracticeSession *>()->kind().code(), 4);
        QVERIFY(p.question->text().endsWith(QLatin1String(" = ?")));
        QVERIFY(p.question->text() != QStringLiteral("5 - 3 = ?"));
        QVERIFY(p.feedback->text().isEmpty());
        QVERIFY(p.next->isHidden());

        const QString f = folder().path() + QLatin1Char('/');
        QCOMPARE(cues, (QStringList{f + "wrong.wav", f + "correct.wav", f + "correct.wav",
                                    f + "wrong.wav", f + "next.wav"}));
    }

    // Before any problem, Next has no kind to repeat: it only sounds.
    void nextWithoutAKindOnlySounds()
    {
        Practice p(folder().path(), &cueList);
        p.next->click();
        QVERIFY(p.question->text().isEmpty());
        QVERIFY(p.welcome->isVisibleTo(&p.window));
        QCOMPARE(cues, QStringList{folder().path() + "/next.wav"});
    }

    // With the real player and no cue files beside the program, the view behaves the same.
    void missingCueFilesChangeNothingVisible()
    {
        Practice p(folder().path(), nullptr);
        p.level("Level11")->trigger();
        QTest::mouseClick(p.aWrongButton(), Qt::LeftButton);
        QCOMPARE(p.feedback->text(), QStringLiteral("Wrong!"));
        QTest::mouseClick(p.buttonWith(QStringLiteral("8")), Qt::LeftButton);
        QCOMPARE(p.feedback->text(), QStringLiteral("Correct!"));
        QCOMPARE(p.question->text(), QStringLiteral("5 + 3 = 8"));
        QVERIFY(!p.next->isHidden());
        QCOMPARE(p.player->fileName(), folder().path() + "/correct.wav");
    }

    void cueModule_data()
    {
        QTest::addColumn<QString>("module");   // what lies where the cue module belongs
        QTest::newRow("the module") << "built";
        QTest::newRow("none") << "none";
        QTest::newRow("not a library") << "text";
        QTest::newRow("a library without the player") << "other";
    }

    // The window's own player loads the cue module, and with it Qt Multimedia,
    // once the window has been drawn, so that neither start-up nor the first cue
    // waits for it. Without a module that loads, practice goes on the same, in
    // silence, and the reason goes to the log.
    void cueModule()
    {
        QFETCH(QString, module);
        QTemporaryDir modules;
        const QString file = modules.filePath(QStringLiteral(NUMORA_CUE_MODULE));
        QVERIFY(placeModule(module, modules.path(), QStringLiteral(NUMORA_CUE_MODULE),
                            QStringLiteral(NUMORA_PROGRESS_MODULE)));
        if (module != "built")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No sound cues: .*%1")
                                                                      .arg(QRegularExpression::escape(file))));

        Practice p(folder().path(), nullptr, 0, Contrast::Designed, modules.path());
        QVERIFY(!p.player->player());
        p.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        if (module == "built") {
            QTRY_VERIFY(p.player->player());
            QVERIFY(mappedLibraries().contains(QLatin1String("libQt6Multimedia.so")));
        } else {
            QTest::qWait(50);
            QVERIFY(!p.player->player());
        }

        p.level("Level11")->trigger();
        QTest::mouseClick(p.aWrongButton(), Qt::LeftButton);
        QCOMPARE(p.feedback->text(), QStringLiteral("Wrong!"));
        QCOMPARE(p.player->fileName(), folder().path() + "/wrong.wav");
        QTest::mouseClick(p.buttonWith(QStringLiteral("8")), Qt::LeftButton);
        QCOMPARE(p.feedback->text(), QStringLiteral("Correct!"));
        QCOMPARE(p.player->fileName(), folder().path() + "/correct.wav");
        QCOMPARE(bool(p.player->player()), module == "built");
    }

    void levelsMessageBox()
    {
        Practice p(folder().path(), &cueList);
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        ModalAnswerer box = answerModal<QMessageBox>([&](QMessageBox *b) {
            caption = b->windowTitle();
            text = b->text();
            icon = b->icon();
            buttons = b->standardButtons();
            b->accept();
        });
        element<QAction>(p.window, "InfoAboutLevels1")->trigger();
        QVERIFY2(box.ok(), qPrintable(box.failure()));
        QCOMPARE(caption, QStringLiteral("Information About Levels"));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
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

        Practice p(folder().path(), &cueList);
        p.window.show();
        QCOMPARE(p.welcome->toPlainText(), QStringLiteral("Plain words for the page"));

        // A page that has gone leaves the content as it was.
        p.window.hide();
        QVERIFY(page.remove());
        p.window.show();
        QCOMPARE(p.welcome->toPlainText(), QStringLiteral("Plain words for the page"));

        // Read again, but it stays hidden once a problem has been asked.
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("Second text");
        page.close();
        p.level("Level11")->trigger();
        p.window.hide();
        p.window.show();
        QCOMPARE(p.welcome->toPlainText(), QStringLiteral("Second text"));
        QVERIFY(p.welcome->isHidden());
    }

    // The page is read from the top, line by line, by the keyboard and a
    // screen reader: the caret starts at the top at every show, the arrow keys
    // move it, the text interface gives the whole page; and it stays read-only,
    // with nothing for the mouse to select.
    void welcomePageIsReadWithTheCaret()
    {
        QFile page(folder().filePath("start.rtf"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // A small spacing line above the first words, as the program's own pages have.
        page.write("{\\rtf1\\ansi{\\colortbl ;\\red255\\green255\\blue255;}\\cf1 {\\fs8\\par}Welcome!\\par "
                   "Press 1 to 4.\\par Have fun!\\par}");
        page.close();
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        QCOMPARE(QApplication::focusWidget(), p.welcome);
        QVERIFY(p.welcome->isReadOnly());
        QCOMPARE(p.welcome->textInteractionFlags(), Qt::TextSelectableByKeyboard);
        const int top = p.welcome->toPlainText().indexOf(QLatin1String("Welcome!"));
        QCOMPARE(top, 1);
        QCOMPARE(p.welcome->textCursor().position(), top);

        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(p.welcome)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), p.welcome->toPlainText());
        QCOMPARE(text->cursorPosition(), top);
        int start = -1, end = -1;
        QCOMPARE(text->textAtOffset(top, QAccessible::LineBoundary, &start, &end).trimmed(), QStringLiteral("Welcome!"));

        typeKey(Qt::Key_Down);
        QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed(),
                 QStringLiteral("Press 1 to 4."));
        typeKey(Qt::Key_Down);
        QCOMPARE(p.welcome->textCursor().block().text(), QStringLiteral("Have fun!"));

        // Keys and the mouse change and select nothing.
        const QString before = p.welcome->toPlainText();
        typeKey(Qt::Key_X);
        typeKey(Qt::Key_Return);
        typeKey(Qt::Key_Delete);
        QCOMPARE(p.welcome->toPlainText(), before);
        QWidget *viewport = p.welcome->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(viewport, QPoint(200, 40));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(200, 40));
        QVERIFY(!p.welcome->textCursor().hasSelection());

        // Shown again, it is read from the top again.
        p.window.hide();
        QVERIFY(p.showActive());
        QCOMPARE(p.welcome->textCursor().position(), top);
    }

    void noWelcomePageStartsEmpty()
    {
        Practice p(folder().path(), &cueList);
        p.window.show();
        QVERIFY(p.welcome->toPlainText().isEmpty());
        QVERIFY(p.welcome->isVisible());
    }

    // The window listens to the session the quiz is made with: afterwards it shows
    // the last quiz problem, unanswered.
    void showsTheLastQuizProblem()
    {
        Practice p(folder().path(), &cueList, 1);
        p.window.show();
        p.level("Level33")->trigger();
        QTest::mouseClick(p.buttonWith(p.rightResult()), Qt::LeftButton);
        QVERIFY(!p.next->isHidden());

        QString quiz;
        ModalAnswerer dialog = answerModal<QuizSettingsDialog>([](QuizSettingsDialog *d) {
            for (int i = 1; i <= 12; ++i)
                element<CountField>(*d, QStringLiteral("SpinEdit%1").arg(i))->setText(i == 2 ? "3" : "0");
            element<QPushButton>(*d, "Button1")->click();
        });
        ModalAnswerer preview = answerModal<QuizPreviewDialog>([&](QuizPreviewDialog *d) {
            quiz = d->quizText();
            d->close();
        });
        element<QAction>(p.window, "PreparetoPrint1")->trigger();
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QVERIFY2(preview.ok(), qPrintable(preview.failure()));

        const QStringList lines = quiz.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3 * 3 - 1);
        const QString last = lines[lines.size() - 2];
        QCOMPARE(p.question->text(), last.mid(last.indexOf(QLatin1String(") ")) + 2));
        QCOMPARE(QStringLiteral("a)%1  b)%2  c)%3  d)%4").arg(p.captions()[0], p.captions()[1],
                                                              p.captions()[2], p.captions()[3]),
                 lines.last());
        QVERIFY(p.feedback->text().isEmpty());
        QVERIFY(p.next->isHidden());
        QVERIFY(p.window.isVisible() && p.window.isEnabled());
    }

    // While a quiz is made, the hidden window changes nothing that assistive
    // technology reads: a name and a description for every candidate problem,
    // thousands of them for a long quiz, would bury what the progress panel
    // says. Once back, it shows and tells the last problem of the quiz.
    void quizIsMadeSilently()
    {
        Practice p(folder().path(), &cueList, 1);
        QVERIFY(p.showActive());
        p.level("Level33")->trigger();
        // What a screen reader reads of the window: every name, description and caption.
        auto readable = [&p] {
            QStringList texts;
            for (QWidget *w : p.window.findChildren<QWidget *>()) {
                if (w->window() != &p.window)
                    continue;
                texts << w->objectName() << w->accessibleName() << w->accessibleDescription()
                      << QString::number(w->isVisible());
                if (auto *label = qobject_cast<QLabel *>(w))
                    texts << label->text();
                if (auto *button = qobject_cast<QPushButton *>(w))
                    texts << button->text();
            }
            return texts;
        };
        int candidates = 0;
        int changedWhileHidden = 0;
        QStringList before;
        connect(p.session(), &PracticeSession::problemChanged, this, [&] {
            if (p.window.isVisible())
                return;
            ++candidates;
            if (before.isEmpty())
                before = readable();
            else if (readable() != before)
                ++changedWhileHidden;
        });

        QString quiz;
        ModalAnswerer dialog = answerModal<QuizSettingsDialog>([](QuizSettingsDialog *d) {
            // The default counts: 10 of each operation at level 2, 40 questions.
            for (int i = 1; i <= 12; ++i)
                element<CountField>(*d, QStringLiteral("SpinEdit%1").arg(i))->setText(i >= 5 && i <= 8 ? "10" : "0");
            element<QPushButton>(*d, "Button1")->click();
        });
        ModalAnswerer preview = answerModal<QuizPreviewDialog>([&](QuizPreviewDialog *d) {
            quiz = d->quizText();
            d->close();
        });
        element<QAction>(p.window, "PreparetoPrint1")->trigger();
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QVERIFY2(preview.ok(), qPrintable(preview.failure()));

        QCOMPARE(quiz.count(QStringLiteral("-) ")), 40);
        QVERIFY(candidates >= 40);
        QCOMPARE(changedWhileHidden, 0);
        const QStringList lines = quiz.split(QStringLiteral("\r\n"));
        const QString last = lines[lines.size() - 2];
        QCOMPARE(p.question->text(), last.mid(last.indexOf(QLatin1String(") ")) + 2));
        QCOMPARE(p.question->accessibleName(), spokenProblem(*p.session()));
        QCOMPARE(descriptionOf(p.answers[0]), spokenProblem(*p.session()));
        QCOMPARE(p.captions(), p.session()->answerTexts());
    }

    void centredOnlyAtTheFirstShow()
    {
        PracticeWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect screen = form.screen()->availableGeometry();
        QVERIFY(qAbs(form.frameGeometry().center().x() - screen.center().x()) <= 1);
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
        QTest::newRow("1") << 0 << int(Qt::Key_1) << none << 0 << "Wrong!";
        QTest::newRow("2") << 0 << int(Qt::Key_2) << none << 1 << "Correct!";
        QTest::newRow("3 from Button4") << 3 << int(Qt::Key_3) << none << 2 << "Wrong!";
        QTest::newRow("4") << 0 << int(Qt::Key_4) << none << 3 << "Wrong!";
        QTest::newRow("keypad 1") << 2 << int(Qt::Key_1) << keypad << 0 << "Wrong!";
        QTest::newRow("keypad 2") << 0 << int(Qt::Key_2) << keypad << 1 << "Correct!";
        // The digits that Shift gives, as on an AZERTY number row.
        QTest::newRow("Shift+2") << 0 << int(Qt::Key_2) << int(Qt::ShiftModifier) << 1 << "Correct!";
        QTest::newRow("Shift+4") << 2 << int(Qt::Key_4) << int(Qt::ShiftModifier) << 3 << "Wrong!";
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
        p.answers[focused]->setFocus(Qt::TabFocusReason);
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (QPushButton *b : p.answers)
            spies << std::make_shared<QSignalSpy>(b, &QPushButton::clicked);

        typeKey(key, Qt::KeyboardModifiers(modifiers));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(spies[i]->count(), i == clicked ? 1 : 0);
        QCOMPARE(p.feedback->text(), verdict);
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
        QCOMPARE(clicks(), 0);
        QVERIFY(cues.isEmpty());
        QVERIFY(p.welcome->isVisible());
        QVERIFY(p.question->isHidden());

        // Answered right: Next has the focus, and the keys are spent.
        p.level("Level12")->trigger();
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
        typeKey(Qt::Key_Return);
        QVERIFY(p.question->text().endsWith(QLatin1String("= ?")));
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        repeatKey(Qt::Key_Return);
        repeatKey(Qt::Key_3);
        typeKey(Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(clicks(), 1);
        QVERIFY(p.feedback->text().isEmpty());
        QCOMPARE(cues.size(), 2);   // correct, next
    }

    // Return held on Next: the first press brings the new problem, and the
    // repeats, marked as such or not (a busy X11 sends them as a release and a
    // press that Qt no longer pairs up), answer nothing, however long the key
    // is held; once let go, a press answers.
    void heldReturnAnswersNothing_data()
    {
        QTest::addColumn<bool>("marked");
        QTest::newRow("repeats marked") << true;
        QTest::newRow("repeats as releases and presses") << false;
    }

    void heldReturnAnswersNothing()
    {
        QFETCH(bool, marked);
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        p.clock.holdSteady();
        p.level("Level12")->trigger();
        p.clock.pass(1000);
        typeKey(Qt::Key_2);
        QCOMPARE(QApplication::focusWidget(), p.next);
        p.clock.pass(1000);

        p.clock.set(Noon + 7);
        sendKey(QEvent::KeyPress, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        const QString question = p.question->text();
        QVERIFY(question.endsWith(QLatin1String("= ?")));
        // Held for three seconds, as a child holds a key: a repeat every 33 ms
        // after the first 660.
        p.clock.pass(660);
        for (int repeat = 0; repeat < 70; ++repeat) {
            if (!marked)
                sendKey(QEvent::KeyRelease, Qt::Key_Return);
            sendKey(QEvent::KeyPress, Qt::Key_Return, marked);
            p.clock.pass(33);
        }
        QCOMPARE(p.question->text(), question);
        QVERIFY(p.feedback->text().isEmpty());
        QCOMPARE(cues.size(), 2);   // correct, next

        sendKey(QEvent::KeyRelease, Qt::Key_Return);
        p.clock.pass(guardMs());
        sendKey(QEvent::KeyPress, Qt::Key_Return);
        sendKey(QEvent::KeyRelease, Qt::Key_Return);
        QVERIFY(!p.feedback->text().isEmpty());
        QCOMPARE(cues.size(), 3);
    }

    // Return twice on Next, or Space: the second press a moment after the first
    // answers nothing, also when a busy program reads the release and the
    // second press together long after the first; a deliberate press later does.
    void doubledKeysAnswerNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("busy");
        QTest::newRow("Return twice") << int(Qt::Key_Return) << false;
        QTest::newRow("Return twice, read in a burst") << int(Qt::Key_Return) << true;
        QTest::newRow("Space twice") << int(Qt::Key_Space) << false;
    }

    void doubledKeysAnswerNothing()
    {
        QFETCH(int, key);
        QFETCH(bool, busy);
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        p.clock.holdSteady();
        p.level("Level12")->trigger();
        p.clock.pass(1000);
        typeKey(Qt::Key_2);
        p.clock.pass(1000);

        p.clock.set(Noon + 7);
        sendKey(QEvent::KeyPress, key);
        p.clock.pass(busy ? guardMs() + 200 : 40);
        sendKey(QEvent::KeyRelease, key);   // Space presses Next here
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        if (!busy)
            p.clock.pass(50);
        sendKey(QEvent::KeyPress, key);
        sendKey(QEvent::KeyRelease, key);
        QVERIFY(p.question->text().endsWith(QLatin1String("= ?")));
        QVERIFY(p.feedback->text().isEmpty());
        QCOMPARE(cues.size(), 2);   // correct, next

        p.clock.pass(guardMs());
        sendKey(QEvent::KeyPress, key);
        sendKey(QEvent::KeyRelease, key);
        QVERIFY(!p.feedback->text().isEmpty());
        QCOMPARE(cues.size(), 3);
    }

    // Return on the right answer, pressed again: a press a moment after Next
    // came does not press it; a quick child's Return ("3, Return") does, from
    // the guard's time on. A digit pressed just after a new problem answers
    // nothing.
    void returnAfterTheRightAnswer_data()
    {
        QTest::addColumn<int>("after");     // ms from the right answer to the second Return
        QTest::addColumn<bool>("pressed");  // whether it pressed Next
        QTest::newRow("doubled, a moment before the guard's time") << guardMs() - 1 << false;
        QTest::newRow("at the guard's time") << guardMs() << true;
        QTest::newRow("a quick child, 250 ms") << 250 << true;
        QTest::newRow("a quick child, 350 ms") << 350 << true;
    }

    void returnAfterTheRightAnswer()
    {
        QFETCH(int, after);
        QFETCH(bool, pressed);
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        p.clock.holdSteady();
        p.level("Level12")->trigger();
        p.clock.pass(100);
        typeKey(Qt::Key_1);
        QVERIFY(p.feedback->text().isEmpty());
        p.clock.pass(guardMs());
        p.answers[1]->setFocus(Qt::TabFocusReason);
        sendKey(QEvent::KeyPress, Qt::Key_Return);
        p.clock.pass(40);
        sendKey(QEvent::KeyRelease, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), p.next);
        p.clock.pass(after - 40);
        sendKey(QEvent::KeyPress, Qt::Key_Return);
        sendKey(QEvent::KeyRelease, Qt::Key_Return);
        if (pressed) {
            QVERIFY(p.question->text().endsWith(QLatin1String("= ?")));
            QCOMPARE(cues, QStringList({folder().path() + "/correct.wav", folder().path() + "/next.wav"}));
        } else {
            QCOMPARE(p.question->text(), QStringLiteral("5 - 3 = 2"));
            QCOMPARE(cues, QStringList{folder().path() + "/correct.wav"});
        }
    }

    // Space on a wrong answer, Tab, and Space again at once: the second Space
    // presses the answer Tab went to.
    void spaceTabSpace()
    {
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        p.clock.holdSteady();
        p.level("Level12")->trigger();
        p.clock.pass(500);
        sendKey(QEvent::KeyPress, Qt::Key_Space);
        p.clock.pass(60);
        sendKey(QEvent::KeyRelease, Qt::Key_Space);
        QCOMPARE(p.feedback->text(), QStringLiteral("Wrong!"));
        p.clock.pass(60);
        typeKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p.answers[1]);
        p.clock.pass(180);
        sendKey(QEvent::KeyPress, Qt::Key_Space);
        sendKey(QEvent::KeyRelease, Qt::Key_Space);
        QCOMPARE(p.feedback->text(), QStringLiteral("Correct!"));
    }

    // The focus goes with the problem: to Button1 for a new one, to Next after
    // a right answer, and never stays on a widget that is hidden.
    void focusFollowsTheProblem()
    {
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        QCOMPARE(QApplication::focusWidget(), p.welcome);

        p.level("Level12")->trigger();
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        QVERIFY(p.welcome->isHidden());

        typeKey(Qt::Key_3);   // wrong: the focus stays
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        p.answers[2]->setFocus(Qt::TabFocusReason);
        typeKey(Qt::Key_2);   // right
        QCOMPARE(QApplication::focusWidget(), p.next);
        QVERIFY(p.next->isVisible());

        p.clock.set(Noon + 3);
        typeKey(Qt::Key_Return);   // Next
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        QVERIFY(p.next->isHidden());

        // A Level item chosen with the focus elsewhere brings it back to Button1.
        p.answers[3]->setFocus(Qt::TabFocusReason);
        p.level("Level34")->trigger();
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);

        // A problem made while the window is hidden, as a quiz makes them: the
        // window comes back with the focus on Button1.
        p.answers[2]->setFocus(Qt::TabFocusReason);
        p.window.hide();
        p.session()->newProblem(ProblemKind(Operation::Multiplication, 1));
        QCOMPARE(p.window.focusWidget(), p.answers[0]);
        p.window.show();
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
        typeKey(Qt::Key_2);   // Next shows
        auto *marked = element<QPushButton>(p.window, button);
        QPushButton *other = marked == p.next ? p.answers[3] : p.answers[1];
        marked->setFocus(Qt::TabFocusReason);

        const QColor yellow(255, 255, 0);
        const QImage focused = marked->grab().toImage();
        QCOMPARE(pixelsOf(other->grab().toImage(), yellow), 0);
        // At least 3 pixels thick on every side, inside the button's rectangle.
        const int w = focused.width(), h = focused.height();
        const int inset = FocusFrameButton::FrameInset;
        for (int depth = inset; depth < inset + 3; ++depth) {
            QCOMPARE(focused.pixelColor(depth, h / 2), yellow);
            QCOMPARE(focused.pixelColor(w - 1 - depth, h / 2), yellow);
            QCOMPARE(focused.pixelColor(w / 2, depth), yellow);
            QCOMPARE(focused.pixelColor(w / 2, h - 1 - depth), yellow);
        }
        QVERIFY(focused.pixelColor(w / 2, h / 2) != yellow);   // the caption's middle stays

        // The mark goes with the focus.
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(pixelsOf(marked->grab().toImage(), yellow), 0);
        QVERIFY(pixelsOf(other->grab().toImage(), yellow) >= 3 * 2 * (other->width() + other->height() - 12));
    }

    // What a screen reader is told: the focused answer named by its caption and
    // described by the question in words; every verdict announced, a repeated
    // one too, and kept by the answer that was pressed alone; after a right
    // answer, Next takes the focus after the announcement.
    void screenReaderHearsQuestionAndVerdicts()
    {
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        auto *announcer = p.window.findChild<Announcer *>();
        QVERIFY(announcer);
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
        QStringList said;
        QList<QWidget *> focusWhenSaid;
        connect(announcer, &Announcer::announced, this, [&](const QString &text) {
            said << text;
            focusWhenSaid << QApplication::focusWidget();
        });
        const QString question = QStringLiteral("What is 5 minus 3?");

        p.level("Level12")->trigger();
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        QCOMPARE(nameOf(p.answers[0]), QStringLiteral("4"));
        for (QPushButton *b : p.answers)
            QCOMPARE(descriptionOf(b), question);
        // The question line shows its signs and is read in words.
        QCOMPARE(p.question->text(), QStringLiteral("5 - 3 = ?"));
        QCOMPARE(nameOf(p.question), question);
        QVERIFY(said.isEmpty());

        typeKey(Qt::Key_1);
        typeKey(Qt::Key_1);
        QCOMPARE(said, (QStringList{"Wrong! " + question, "Wrong! " + question}));
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        QCOMPARE(descriptionOf(p.answers[0]), "Wrong! " + question);
        // The verdict belongs to the answer pressed: tabbing to another one reads the question alone.
        for (int i = 1; i < 4; ++i)
            QCOMPARE(descriptionOf(p.answers[i]), question);
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name), "Wrong! " + question);

        // Another wrong answer takes the verdict with it.
        typeKey(Qt::Key_4);
        QCOMPARE(descriptionOf(p.answers[3]), "Wrong! " + question);
        QCOMPARE(descriptionOf(p.answers[0]), question);

        typeKey(Qt::Key_2);
        QCOMPARE(said.last(), QStringLiteral("Correct! 5 minus 3 equals 2"));
        QCOMPARE(focusWhenSaid.last(), p.answers[0]);   // said before the focus moves on
        QCOMPARE(QApplication::focusWidget(), p.next);
        QCOMPARE(nameOf(p.next), QStringLiteral("Next"));
        QCOMPARE(descriptionOf(p.answers[1]), QStringLiteral("Correct! 5 minus 3 equals 2"));
        for (int i : {0, 2, 3})
            QCOMPARE(descriptionOf(p.answers[i]), QStringLiteral("5 minus 3 equals 2"));
        QCOMPARE(nameOf(p.question), QStringLiteral("5 minus 3 equals 2"));

        // Next: Button1 with the new question; nothing is announced.
        p.clock.set(Noon + 5);
        typeKey(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), p.answers[0]);
        QVERIFY(p.question->text().endsWith(QLatin1String("= ?")));
        QVERIFY(descriptionOf(p.answers[0]).startsWith(QLatin1String("What is ")));
        QCOMPARE(descriptionOf(p.answers[0]), nameOf(p.question));
        QCOMPARE(said.size(), 4);
    }

    // What a screen reader is given never holds the problem's signs: the
    // operation is a word, in the question and in the completed equation.
    void problemsAreSpokenInWords_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("equation");
        QTest::newRow("addition") << "Level11" << "5 + 3 = ?" << "What is 5 plus 3?" << "5 plus 3 equals 8";
        QTest::newRow("subtraction") << "Level12" << "5 - 3 = ?" << "What is 5 minus 3?" << "5 minus 3 equals 2";
        QTest::newRow("multiplication") << "Level23" << "53 x 3 = ?" << "What is 53 times 3?" << "53 times 3 equals 159";
        QTest::newRow("division") << "Level34" << "48 : 12 = ?" << "What is 48 divided by 12?"
                                  << "48 divided by 12 equals 4";
    }

    void problemsAreSpokenInWords()
    {
        QFETCH(QString, level);
        QFETCH(QString, shown);
        QFETCH(QString, question);
        QFETCH(QString, equation);
        Practice p(folder().path(), &cueList);
        auto *announcer = p.window.findChild<Announcer *>();
        p.level(qPrintable(level))->trigger();
        QCOMPARE(p.question->text(), shown);
        QCOMPARE(nameOf(p.question), question);
        QCOMPARE(descriptionOf(p.answers[2]), question);

        QTest::mouseClick(p.buttonWith(p.rightResult()), Qt::LeftButton);
        QCOMPARE(nameOf(p.question), equation);
        QCOMPARE(announcer->lastText(), "Correct! " + equation);
        for (QPushButton *b : p.answers) {
            for (const char *sign : {" + ", " - ", " x ", " : ", "=", "?"})
                QVERIFY2(!descriptionOf(b).contains(QLatin1String(sign)), qPrintable(descriptionOf(b)));
        }
    }

    // The designer's colours by default; with high contrast, the desktop's
    // window and text colours, and every text at 4.5 : 1 or more to its
    // background (a focus mark at 3 : 1), on a light desktop and a dark one.
    void coloursForContrast_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("windowText");
        QTest::addColumn<QColor>("button");
        QTest::addColumn<QColor>("buttonText");
        QTest::newRow("light") << QColor(255, 255, 255) << QColor(0, 0, 0) << QColor(239, 239, 239) << QColor(0, 0, 0);
        QTest::newRow("dark") << QColor(0, 0, 0) << QColor(255, 255, 255) << QColor(20, 20, 20) << QColor(255, 255, 255);
        QTest::newRow("grey, as Qt's own") << QColor(239, 239, 239) << QColor(0, 0, 0) << QColor(239, 239, 239)
                                           << QColor(0, 0, 0);
        // A desktop whose own text is weak: the window makes it readable.
        QTest::newRow("weak desktop") << QColor(128, 128, 128) << QColor(100, 100, 100) << QColor(128, 128, 128)
                                      << QColor(150, 150, 150);
    }

    void coloursForContrast()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, windowText);
        QFETCH(QColor, button);
        QFETCH(QColor, buttonText);
        QPalette desktop;
        desktop.setColor(QPalette::Window, window);
        desktop.setColor(QPalette::WindowText, windowText);
        desktop.setColor(QPalette::Button, button);
        desktop.setColor(QPalette::ButtonText, buttonText);

        const PracticeColours designed = practiceColours(Contrast::Designed, desktop);
        QCOMPARE(designed.background, QColor(0, 0, 255));
        QCOMPARE(designed.text, QColor(255, 255, 255));
        QCOMPARE(designed.right, QColor(0, 255, 0));
        QCOMPARE(designed.wrong, QColor(255, 0, 0));
        QCOMPARE(designed.nextText, QColor(0, 0, 0));
        QCOMPARE(designed.focusFrame, QColor(255, 255, 0));
        QVERIFY(contrastRatio(designed.wrong, designed.background) < 2.2);   // why high contrast is needed

        const PracticeColours high = practiceColours(Contrast::High, desktop);
        QCOMPARE(high.background, window);
        QVERIFY2(contrastRatio(high.text, high.background) >= 4.5, qPrintable(high.text.name()));
        QVERIFY2(contrastRatio(high.right, high.background) >= 4.5, qPrintable(high.right.name()));
        QVERIFY2(contrastRatio(high.wrong, high.background) >= 4.5, qPrintable(high.wrong.name()));
        QVERIFY2(contrastRatio(high.answerText, button) >= 4.5, qPrintable(high.answerText.name()));
        QVERIFY2(contrastRatio(high.nextText, button) >= 4.5, qPrintable(high.nextText.name()));
        QVERIFY2(contrastRatio(high.focusFrame, button) >= 3.0, qPrintable(high.focusFrame.name()));
        // The verdicts stay a green and a red.
        QVERIFY(high.right.green() > high.right.red() && high.right.green() > high.right.blue());
        QVERIFY(high.wrong.red() > high.wrong.green() && high.wrong.red() > high.wrong.blue());
    }

    // The window with high contrast, read back from its widgets: the question,
    // both verdicts, the captions and the welcome page's own coloured text.
    void highContrastWindow()
    {
        QFile page(folder().filePath("start.rtf"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("{\\rtf1\\ansi{\\colortbl ;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}"
                   "\\cf1 White words, {\\cf2\\highlight1 red on white}.\\par}");
        page.close();
        Practice p(folder().path(), &cueList, 0, Contrast::High);
        QVERIFY(p.showActive());
        const QColor background = p.window.centralWidget()->palette().color(QPalette::Window);
        QCOMPARE(background, QApplication::palette().color(QPalette::Window));
        auto readable = [](const QColor &text, const QColor &on) { return contrastRatio(text, on) >= 4.5; };

        const QColor pageBackground = p.welcome->palette().color(QPalette::Base);
        QCOMPARE(pageBackground, background);
        for (QTextBlock block = p.welcome->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                const QColor text = format.foreground().style() == Qt::NoBrush ? p.welcome->palette().color(QPalette::Text)
                                                                                : format.foreground().color();
                const QColor on = format.background().style() == Qt::NoBrush ? pageBackground
                                                                               : format.background().color();
                QVERIFY2(readable(text, on), qPrintable(it.fragment().text()));
            }
        }

        p.level("Level12")->trigger();
        QVERIFY(readable(textColour(p.question), background));
        QTest::mouseClick(p.answers[0], Qt::LeftButton);
        QCOMPARE(p.feedback->text(), QStringLiteral("Wrong!"));
        QVERIFY(readable(textColour(p.feedback), background));
        QTest::mouseClick(p.answers[1], Qt::LeftButton);
        QCOMPARE(p.feedback->text(), QStringLiteral("Correct!"));
        QVERIFY(readable(textColour(p.feedback), background));
        for (QPushButton *b : {p.answers[0], p.answers[3], p.next})
            QVERIFY(readable(b->palette().color(QPalette::ButtonText), b->palette().color(QPalette::Button)));
        QVERIFY(contrastRatio(static_cast<FocusFrameButton *>(p.next)->frameColour(),
                              p.next->palette().color(QPalette::Button)) >= 3.0);
    }

    // Every control a screen reader can reach has a name.
    void controlsAreNamed()
    {
        Practice p(folder().path(), &cueList);
        QVERIFY(p.showActive());
        QCOMPARE(QAccessible::queryAccessibleInterface(p.welcome)->text(QAccessible::Name), QStringLiteral("Welcome"));
        p.level("Level12")->trigger();
        typeKey(Qt::Key_2);
        for (QWidget *w : p.window.findChildren<QWidget *>()) {
            if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus)
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(iface && !iface->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
        }

        QString iconName;
        ModalAnswerer box = answerModal<QMessageBox>([&](QMessageBox *b) {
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
