// The practice window: its elements and menus, the generators as the menu runs
// them, answers with their feedback and cues, Next, the welcome page.
#include "platform/appfolder.h"
#include "platform/cueplayer.h"
#include "platform/look.h"
#include "practice/main.h"
#include "practice/problems.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

// The number of milliseconds since midnight: 12 h 34 min is 754 minutes, so 45,296 s, so
// 45,296,789 ms. The fixed problems this file expects, such as 5 + 3 = ? from Level11, are the
// ones made at this clock value.
constexpr quint32 Noon = ((12 * 60 + 34) * 60 + 56) * 1000 + 789;   // 12:34:56.789

// Reads the foreground colour from the widget's palette. The red and green of the verdicts are
// checked there.
QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

// Gives the four answer captions in button order, Button1 to Button4, so that a whole row can be
// compared with one QStringList.
QStringList captions(const TForm1 &form)
{
    return {form.Button1->text(), form.Button2->text(), form.Button3->text(), form.Button4->text()};
}

// Returns the first answer button whose caption is exactly caption, or null when none matches.
// Callers click what it returns, so the caption must be on show.
QPushButton *buttonWith(const TForm1 &form, const QString &caption)
{
    for (QPushButton *b : {form.Button1, form.Button2, form.Button3, form.Button4})
        if (b->text() == caption)
            return b;
    return nullptr;
}

// The next widget that Tab reaches from w.
QWidget *nextByTab(QWidget *w)
{
    // Walks once round the focus chain from w and stops on coming back to w. A chain with no other
    // Tab-focusable widget therefore ends with null instead of looping.
    for (QWidget *n = w->nextInFocusChain(); n != w; n = n->nextInFocusChain())
        if (n->focusPolicy() & Qt::TabFocus)
            return n;
    return nullptr;
}

// The right result is worked out from the global ProblemType, Number1 and Number2 that the last
// generated problem left. Any button not showing it will do.
QPushButton *aWrongButton(const TForm1 &form)
{
    const QString right = QString::number(rightResult(ProblemType, Number1, Number2));
    for (QPushButton *b : {form.Button1, form.Button2, form.Button3, form.Button4})
        if (b->text() != right)
            return b;
    // Null only when all four captions show the right result.
    return nullptr;
}

} // namespace

// In init, each slot gets a fresh app folder, a cue observer that records instead of playing, and
// a fixed clock. Cleanup restores these and zeroes the shared globals, so one test's problem
// cannot leak into the next.
class TestMain : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> tempFolder;
    // Holds the cue paths in the order the form asked for them. It is cleared in init.
    QStringList cues;

    // Valid only between init and cleanup, while tempFolder holds a folder.
    QTemporaryDir &folder() { return *tempFolder; }

private slots:
    void init()
    {
        // Replacing the pointer destroys the previous test's folder. Files one test writes, such
        // as start.rtf, are therefore never seen by another.
        tempFolder = std::make_unique<QTemporaryDir>();
        setAppFolder(folder().path());
        cues.clear();
        // Recording the paths lets answersFollowTheStateTable compare the exact sequence of wav
        // files.
        CuePlayer::setObserver([this](const QString &path) { cues << path; });
        // Pins the clock, so each Level item makes the same problem on every run.
        setClock([] { return Noon; });
    }

    void cleanup()
    {
        // An empty observer, clock and folder put the defaults back before the next init.
        CuePlayer::setObserver({});
        setClock({});
        setAppFolder({});
        // These globals outlive every form, so they are reset here by hand.
        Number1 = Number2 = 0;
        AnswerButton = ProblemType = 0;
    }

    void windowElements()
    {
        TForm1 form;
        form.show();
        // Geometry and visibility are only meaningful once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Numora 1.2"));
        QCOMPARE(form.centralWidget()->size(), QSize(434, 242));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(form.centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 255));

        // Welcome: the page fills the space between the bands; nothing to click.
        QCOMPARE(form.Bevel1->geometry(), QRect(0, 0, 434, 25));
        QCOMPARE(form.Bevel2->geometry(), QRect(0, 217, 434, 25));
        QVERIFY(form.RichEdit1->isVisible());
        QCOMPARE(form.RichEdit1->geometry(), QRect(0, 25, 434, 192));
        // The casts only let labels and buttons share one initializer list.
        for (QWidget *w : {(QWidget *)form.Label1, (QWidget *)form.Label2, (QWidget *)form.Button1,
                           (QWidget *)form.Button2, (QWidget *)form.Button3, (QWidget *)form.Button4,
                           (QWidget *)form.Button5})
            QVERIFY(!w->isVisible());

        // A Level item swaps the welcome page for the problem view, which makes the problem
        // widgets' geometry checkable.
        form.Level11->trigger();
        QCOMPARE(form.Label1->geometry(), QRect(0, 25, 434, 24));
        QCOMPARE(form.Label2->geometry(), QRect(0, 188, 434, 29));
        QCOMPARE(form.Label1->font().pixelSize(), 19);
        QCOMPARE(form.Label2->font().pixelSize(), 24);
        QCOMPARE(form.Label1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(form.Label2->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(textColour(form.Label1), QColor(Qt::white));
        // The buttons are 81 wide with left edges 112 apart from x 8: 8, 120, 232, 344. Button5
        // shares Button4's left edge.
        QCOMPARE(form.Button1->geometry(), QRect(8, 96, 81, 65));
        QCOMPARE(form.Button2->geometry(), QRect(120, 96, 81, 65));
        QCOMPARE(form.Button3->geometry(), QRect(232, 96, 81, 65));
        QCOMPARE(form.Button4->geometry(), QRect(344, 96, 81, 65));
        QCOMPARE(form.Button5->geometry(), QRect(344, 185, 81, 35));
        QCOMPARE(form.Button1->font().pixelSize(), 32);
        QCOMPARE(form.Button1->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(form.Button5->text(), QStringLiteral("&Next >"));
        QVERIFY(form.Button5->font().bold());
        QCOMPARE(form.Button5->font().pixelSize(), 16);

        // Focus runs welcome page, Button1 .. Button5.
        QCOMPARE(nextByTab(form.RichEdit1), form.Button1);
        QCOMPARE(nextByTab(form.Button1), form.Button2);
        QCOMPARE(nextByTab(form.Button2), form.Button3);
        QCOMPARE(nextByTab(form.Button3), form.Button4);
        QCOMPARE(nextByTab(form.Button4), form.Button5);
    }

    void menus()
    {
        TForm1 form;
        QStringList top;
        for (QAction *a : form.menuBar()->actions())
            top << a->text();
        QCOMPARE(top, (QStringList{"&Practice", "&Quiz", "&Help"}));

        QStringList practice;
        for (QAction *a : form.Practice1->actions())
            practice << a->text();
        QCOMPARE(practice, (QStringList{"&Addition (+)", "&Subtraction (-)", "&Multiplication (x)",
                                        "&Division (:)", "Info About &Levels..."}));
        QCOMPARE(form.PreparetoPrint1->text(), QStringLiteral("Generate Quiz to Print..."));
        QCOMPARE(form.SendYourComment1->text(), QStringLiteral("Send Your Comment..."));
        QCOMPARE(form.About1->text(), QStringLiteral("&About Numora..."));

        // Each operation's submenu holds Level &1 .. &3, and each item runs its own kind.
        const QMenu *submenus[4] = {form.Addition1, form.Subtraction1, form.Multiplication1, form.Division1};
        // The type code is 3 * op + level, so addition gives 1 to 3, subtraction 4 to 6,
        // multiplication 7 to 9 and division 10 to 12. For example, Multiplication Level 2 is 3 *
        // 2 + 2 = 8.
        for (int op = 0; op < 4; ++op) {
            const QList<QAction *> items = submenus[op]->actions();
            QCOMPARE(items.size(), 3);
            for (int level = 1; level <= 3; ++level) {
                QAction *item = items[level - 1];
                QCOMPARE(item->text(), QStringLiteral("Level &%1").arg(level));
                QVERIFY(item->isEnabled());
                QVERIFY(item->shortcut().isEmpty());
                const int type = 3 * op + level;
                // levelItem maps a type code back to the very QAction the submenu holds.
                QCOMPARE(item, form.levelItem(type));
                item->trigger();
                QCOMPARE(int(ProblemType), type);
                // The question must carry the sign that kindOf gives for the type, which ties each
                // item to its operation.
                QVERIFY(form.Label1->text().contains(QLatin1String(kindOf(type).sign)));
            }
        }
    }

    void generatorFillsTheView()
    {
        TForm1 form;
        form.Level11->trigger();
        // At Noon, Level11 always asks 5 + 3. Its result 8 is the second caption, and AnswerButton
        // is 2.
        QCOMPARE(form.Label1->text(), QStringLiteral("5 + 3 = ?"));
        QCOMPARE(captions(form), (QStringList{"6", "8", "15", "5"}));
        QCOMPARE(Number1, 5);
        QCOMPARE(Number2, 3);
        QCOMPARE(int(AnswerButton), 2);
        QVERIFY(form.RichEdit1->isHidden());
        QVERIFY(!form.Label1->isHidden() && !form.Label2->isHidden());
        QVERIFY(form.Label2->text().isEmpty());
        QVERIFY(form.Button5->isHidden());
        // Making a problem plays no cue.
        QVERIFY(cues.isEmpty());

        // Level34 is division level 3, type 3 * 3 + 3 = 12. Its result 4 is the third caption.
        form.Level34->trigger();
        QCOMPARE(form.Label1->text(), QStringLiteral("48 : 12 = ?"));
        QCOMPARE(captions(form), (QStringList{"2", "3", "4", "0"}));
    }

    // Awaiting answer -> wrong -> right -> right again -> wrong -> Next.
    void answersFollowTheStateTable()
    {
        TForm1 form;
        form.Level12->trigger();                    // 5 - 3 = ?, right answer 2 on Button2
        QCOMPARE(form.Label1->text(), QStringLiteral("5 - 3 = ?"));

        // A wrong answer keeps the ? in the question and leaves Next hidden.
        QTest::mouseClick(form.Button1, Qt::LeftButton);   // "4"
        QCOMPARE(form.Label2->text(), QStringLiteral("Wrong!"));
        QCOMPARE(textColour(form.Label2), QColor(255, 0, 0));
        QCOMPARE(form.Label1->text(), QStringLiteral("5 - 3 = ?"));
        QVERIFY(form.Button5->isHidden());

        // The right answer replaces the ? with the result and shows Next.
        QTest::mouseClick(form.Button2, Qt::LeftButton);   // "2"
        QCOMPARE(form.Label1->text(), QStringLiteral("5 - 3 = 2"));
        QCOMPARE(form.Label2->text(), QStringLiteral("Correct!"));
        QCOMPARE(textColour(form.Label2), QColor(0, 255, 0));
        QVERIFY(!form.Button5->isHidden());

        // A second click on the right answer repeats the verdict and its cue. The question is not
        // filled in again.
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(form.Label1->text(), QStringLiteral("5 - 3 = 2"));
        QCOMPARE(form.Label2->text(), QStringLiteral("Correct!"));

        // A wrong click after the right one still says Wrong!. It leaves the filled-in question,
        // Next and the captions as they were.
        QTest::mouseClick(form.Button4, Qt::LeftButton);   // "0"
        QCOMPARE(form.Label2->text(), QStringLiteral("Wrong!"));
        QCOMPARE(textColour(form.Label2), QColor(255, 0, 0));
        QCOMPARE(form.Label1->text(), QStringLiteral("5 - 3 = 2"));
        QVERIFY(!form.Button5->isHidden());
        QCOMPARE(captions(form), (QStringList{"4", "2", "3", "0"}));

        // The new problem is made one millisecond later than the first.
        setClock([] { return Noon + 1; });
        QTest::mouseClick(form.Button5, Qt::LeftButton);
        // Next repeats the last kind, so ProblemType stays 4, subtraction level 1.
        QCOMPARE(int(ProblemType), 4);
        QVERIFY(form.Label1->text().endsWith(QLatin1String(" = ?")));
        QVERIFY(form.Label2->text().isEmpty());
        QVERIFY(form.Button5->isHidden());

        const QString f = folder().path() + QLatin1Char('/');
        // One cue per click, in click order, each taken from the app folder.
        QCOMPARE(cues, (QStringList{f + "wrong.wav", f + "correct.wav", f + "correct.wav",
                                    f + "wrong.wav", f + "next.wav"}));
    }

    void rightAnswerOnAQuestionWithoutQuestionMark()
    {
        TForm1 form;
        form.Level21->trigger();
        // Cevap is called with the answer text directly, without a button. With no ? in the
        // question the text stays as it is, though the verdict is still Correct!. An empty
        // question also stays empty.
        form.Label1->setText(QStringLiteral("53 + 3 = "));
        form.Cevap(QStringLiteral("56"));
        QCOMPARE(form.Label1->text(), QStringLiteral("53 + 3 = "));
        QCOMPARE(form.Label2->text(), QStringLiteral("Correct!"));
        QVERIFY(!form.Button5->isHidden());

        form.Label1->clear();
        form.Cevap(QStringLiteral("56"));
        QVERIFY(form.Label1->text().isEmpty());
    }

    void answersAreComparedAsTexts_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        // Only an exact text match with the result is right. Blanks, leading zeros or a sign make
        // it wrong even though the text would parse to 56.
        QTest::newRow("the result") << "56" << true;
        QTest::newRow("leading blank") << " 56" << false;
        QTest::newRow("leading zero") << "056" << false;
        QTest::newRow("plus sign") << "+56" << false;
        QTest::newRow("another number") << "55" << false;
    }

    void answersAreComparedAsTexts()
    {
        QFETCH(QString, answer);
        QFETCH(bool, right);
        TForm1 form;
        form.Level21->trigger();                    // 53 + 3 = ?
        form.Cevap(answer);
        QCOMPARE(form.Label2->text(), right ? QStringLiteral("Correct!") : QStringLiteral("Wrong!"));
    }

    void nextWithoutAKindOnlySounds()
    {
        TForm1 form;
        form.Level11->trigger();
        const QString question = form.Label1->text();
        // 13 lies past the twelve kinds the menus make, so Next has no kind to repeat. The
        // question is unchanged and next.wav is the only cue.
        ProblemType = 13;
        form.Button5Click();
        QCOMPARE(form.Label1->text(), question);
        QCOMPARE(cues, QStringList{folder().path() + "/next.wav"});
    }

    // With the real player and no cue files beside the program, the view behaves the same.
    void missingCueFilesChangeNothingVisible()
    {
        // With an empty observer the real player handles the cues, and the temporary folder holds
        // no wav files.
        CuePlayer::setObserver({});
        TForm1 form;
        form.Level11->trigger();
        QTest::mouseClick(aWrongButton(form), Qt::LeftButton);
        QCOMPARE(form.Label2->text(), QStringLiteral("Wrong!"));
        QTest::mouseClick(buttonWith(form, QStringLiteral("8")), Qt::LeftButton);
        QCOMPARE(form.Label2->text(), QStringLiteral("Correct!"));
        QCOMPARE(form.Label1->text(), QStringLiteral("5 + 3 = 8"));
        QVERIFY(!form.Button5->isHidden());
        // The player still takes the path of the last cue even though the file is absent.
        QCOMPARE(form.MediaPlayer1->fileName(), folder().path() + "/correct.wav");
    }

    void levelsMessageBox()
    {
        TForm1 form;
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The box runs its own modal loop inside trigger. The checks are queued on a zero timer so
        // they run inside that loop, read the box and accept it, which lets trigger return.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            box->accept();
        });
        form.InfoAboutLevels1->trigger();
        QCOMPARE(caption, QStringLiteral("Information About Levels"));
        QCOMPARE(icon, QMessageBox::Question);
        // Paragraphs are separated by \r\r.
        QCOMPARE(text,
                 QStringLiteral("Level 1: Generates problems with a 1-digit number and another 1-digit number.\r\r"
                                "Level 2: Generates problems with a 2-digit number and another 1-digit number.\r\r"
                                "Level 3: Generates problems with a 2-digit number and another 2-digit number."));
    }

    void welcomePageIsReadAtEveryShow()
    {
        // start.rtf in the app folder supplies the welcome page.
        QFile page(folder().filePath("start.rtf"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("Plain words for the page");
        page.close();

        TForm1 form;
        form.show();
        QCOMPARE(form.RichEdit1->toPlainText(), QStringLiteral("Plain words for the page"));

        // A page that has gone leaves the content as it was.
        form.hide();
        // Removing the file between two shows keeps the last content read.
        QVERIFY(page.remove());
        form.show();
        QCOMPARE(form.RichEdit1->toPlainText(), QStringLiteral("Plain words for the page"));

        // Read again, but it stays hidden once a problem has been asked.
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("Second text");
        page.close();
        // Once a Level item has run, showing the window again rereads the file but keeps the page
        // hidden.
        form.Level11->trigger();
        form.hide();
        form.show();
        QCOMPARE(form.RichEdit1->toPlainText(), QStringLiteral("Second text"));
        QVERIFY(form.RichEdit1->isHidden());
    }

    void noWelcomePageStartsEmpty()
    {
        // Without start.rtf the page is empty but still shown.
        TForm1 form;
        form.show();
        QVERIFY(form.RichEdit1->toPlainText().isEmpty());
        QVERIFY(form.RichEdit1->isVisible());
    }

    void centredOnlyAtTheFirstShow()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect screen = form.screen()->availableGeometry();
        // Allows a pixel either way for the rounding of an odd width.
        QVERIFY(qAbs(form.frameGeometry().center().x() - screen.center().x()) <= 1);
        // Moving, hiding and showing again keeps the position, so the centring happens only at the
        // first show.
        form.move(10, 20);
        form.hide();
        form.show();
        QCOMPARE(form.pos(), QPoint(10, 20));
    }
};

// A full application object is needed, since the tests build widgets.
QTEST_MAIN(TestMain)
#include "tst_main.moc"
