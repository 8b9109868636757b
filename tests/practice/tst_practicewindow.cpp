// The practice window: its elements and menus, the problems the Level items
// ask for, answers with their feedback and cues, Next, the welcome page.
#include "platform/appfolder.h"
#include "platform/cueplayer.h"
#include "practice/practicewindow.h"
#include "practice/problems.h"
#include "practice/session.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizsettingsdialog.h"
#include "platform/spinedit.h"
#include "support/elements.h"
#include "support/modal.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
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

// The practice window and its elements, found by their names.
struct Practice {
    PracticeWindow window;
    QLabel *question = element<QLabel>(window, "Label1");
    QLabel *feedback = element<QLabel>(window, "Label2");
    QTextEdit *welcome = element<QTextEdit>(window, "RichEdit1");
    QWidget *topBand = element<QWidget>(window, "Bevel1");
    QWidget *bottomBand = element<QWidget>(window, "Bevel2");
    QPushButton *answers[4] = {element<QPushButton>(window, "Button1"), element<QPushButton>(window, "Button2"),
                               element<QPushButton>(window, "Button3"), element<QPushButton>(window, "Button4")};
    QPushButton *next = element<QPushButton>(window, "Button5");
    CuePlayer *player = element<CuePlayer>(window, "MediaPlayer1");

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
};

} // namespace

class TestPracticeWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> tempFolder;
    QStringList cues;

    QTemporaryDir &folder() { return *tempFolder; }

private slots:
    void init()
    {
        tempFolder = std::make_unique<QTemporaryDir>();
        setAppFolder(folder().path());
        cues.clear();
        CuePlayer::setObserver([this](const QString &path) { cues << path; });
        setClock([] { return Noon; });
    }

    void cleanup()
    {
        CuePlayer::setObserver({});
        setClock({});
        setAppFolder({});
    }

    void windowElements()
    {
        Practice p;
        PracticeWindow &form = p.window;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.objectName(), QStringLiteral("TForm1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Numora 1.2"));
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
        Practice p;
        PracticeWindow &form = p.window;
        QStringList top;
        for (QAction *a : form.menuBar()->actions())
            top << a->text();
        QCOMPARE(top, (QStringList{"&Practice", "&Quiz", "&Help"}));

        QStringList practice;
        for (QAction *a : element<QMenu>(form, "Practice1")->actions())
            practice << a->text();
        QCOMPARE(practice, (QStringList{"&Addition (+)", "&Subtraction (-)", "&Multiplication (x)",
                                        "&Division (:)", "Info About &Levels..."}));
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
                QCOMPARE(form.findChild<PracticeSession *>()->problemType(), 3 * op + level);
                QVERIFY(p.question->text().contains(QLatin1String(signs[op])));
            }
        }
    }

    void levelItemFillsTheView()
    {
        Practice p;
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
        Practice p;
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

        setClock([] { return Noon + 1; });
        QTest::mouseClick(p.next, Qt::LeftButton);
        QCOMPARE(p.window.findChild<PracticeSession *>()->problemType(), 4);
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
        Practice p;
        p.next->click();
        QVERIFY(p.question->text().isEmpty());
        QVERIFY(p.welcome->isVisibleTo(&p.window));
        QCOMPARE(cues, QStringList{folder().path() + "/next.wav"});
    }

    // With the real player and no cue files beside the program, the view behaves the same.
    void missingCueFilesChangeNothingVisible()
    {
        CuePlayer::setObserver({});
        Practice p;
        p.level("Level11")->trigger();
        QTest::mouseClick(p.aWrongButton(), Qt::LeftButton);
        QCOMPARE(p.feedback->text(), QStringLiteral("Wrong!"));
        QTest::mouseClick(p.buttonWith(QStringLiteral("8")), Qt::LeftButton);
        QCOMPARE(p.feedback->text(), QStringLiteral("Correct!"));
        QCOMPARE(p.question->text(), QStringLiteral("5 + 3 = 8"));
        QVERIFY(!p.next->isHidden());
        QCOMPARE(p.player->fileName(), folder().path() + "/correct.wav");
    }

    void levelsMessageBox()
    {
        Practice p;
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

        Practice p;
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

    void noWelcomePageStartsEmpty()
    {
        Practice p;
        p.window.show();
        QVERIFY(p.welcome->toPlainText().isEmpty());
        QVERIFY(p.welcome->isVisible());
    }

    // The window listens to the session the quiz is made with: afterwards it shows
    // the last quiz problem, unanswered.
    void showsTheLastQuizProblem()
    {
        quint32 clock = Noon;
        setClock([&clock] { return clock++; });
        Practice p;
        p.window.show();
        p.level("Level33")->trigger();
        QTest::mouseClick(p.buttonWith(p.rightResult()), Qt::LeftButton);
        QVERIFY(!p.next->isHidden());

        QString quiz;
        ModalAnswerer dialog = answerModal<QuizSettingsDialog>([](QuizSettingsDialog *d) {
            for (int i = 1; i <= 12; ++i)
                element<SpinEdit>(*d, QStringLiteral("SpinEdit%1").arg(i))->setText(i == 2 ? "3" : "0");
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
};

QTEST_MAIN(TestPracticeWindow)
#include "tst_practicewindow.moc"
