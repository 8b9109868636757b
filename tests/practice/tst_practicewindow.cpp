// The practice window: its elements and menus, the generators as the menu runs
// them, answers with their feedback and cues, Next, the welcome page.
#include "platform/appfolder.h"
#include "platform/cueplayer.h"
#include "platform/look.h"
#include "practice/practicewindow.h"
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

constexpr quint32 Noon = ((12 * 60 + 34) * 60 + 56) * 1000 + 789;   // 12:34:56.789

QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

QStringList captions(const PracticeWindow &form)
{
    return {form.m_answerButtons[0]->text(), form.m_answerButtons[1]->text(), form.m_answerButtons[2]->text(), form.m_answerButtons[3]->text()};
}

QPushButton *buttonWith(const PracticeWindow &form, const QString &caption)
{
    for (QPushButton *b : {form.m_answerButtons[0], form.m_answerButtons[1], form.m_answerButtons[2], form.m_answerButtons[3]})
        if (b->text() == caption)
            return b;
    return nullptr;
}

// The next widget that Tab reaches from w.
QWidget *nextByTab(QWidget *w)
{
    for (QWidget *n = w->nextInFocusChain(); n != w; n = n->nextInFocusChain())
        if (n->focusPolicy() & Qt::TabFocus)
            return n;
    return nullptr;
}

QPushButton *aWrongButton(const PracticeWindow &form)
{
    const QString right = QString::number(rightResult(ProblemType, Number1, Number2));
    for (QPushButton *b : {form.m_answerButtons[0], form.m_answerButtons[1], form.m_answerButtons[2], form.m_answerButtons[3]})
        if (b->text() != right)
            return b;
    return nullptr;
}

} // namespace

class TestMain : public QObject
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
        Number1 = Number2 = 0;
        AnswerButton = ProblemType = 0;
    }

    void windowElements()
    {
        PracticeWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Numora 1.2"));
        QCOMPARE(form.centralWidget()->size(), QSize(434, 242));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(form.centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 255));

        // Welcome: the page fills the space between the bands; nothing to click.
        QCOMPARE(form.m_topBand->geometry(), QRect(0, 0, 434, 25));
        QCOMPARE(form.m_bottomBand->geometry(), QRect(0, 217, 434, 25));
        QVERIFY(form.m_welcomePage->isVisible());
        QCOMPARE(form.m_welcomePage->geometry(), QRect(0, 25, 434, 192));
        for (QWidget *w : {(QWidget *)form.m_questionLabel, (QWidget *)form.m_feedbackLabel, (QWidget *)form.m_answerButtons[0],
                           (QWidget *)form.m_answerButtons[1], (QWidget *)form.m_answerButtons[2], (QWidget *)form.m_answerButtons[3],
                           (QWidget *)form.m_nextButton})
            QVERIFY(!w->isVisible());

        form.m_levelActions[0]->trigger();
        QCOMPARE(form.m_questionLabel->geometry(), QRect(0, 25, 434, 24));
        QCOMPARE(form.m_feedbackLabel->geometry(), QRect(0, 188, 434, 29));
        QCOMPARE(form.m_questionLabel->font().pixelSize(), 19);
        QCOMPARE(form.m_feedbackLabel->font().pixelSize(), 24);
        QCOMPARE(form.m_questionLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(form.m_feedbackLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(textColour(form.m_questionLabel), QColor(Qt::white));
        QCOMPARE(form.m_answerButtons[0]->geometry(), QRect(8, 96, 81, 65));
        QCOMPARE(form.m_answerButtons[1]->geometry(), QRect(120, 96, 81, 65));
        QCOMPARE(form.m_answerButtons[2]->geometry(), QRect(232, 96, 81, 65));
        QCOMPARE(form.m_answerButtons[3]->geometry(), QRect(344, 96, 81, 65));
        QCOMPARE(form.m_nextButton->geometry(), QRect(344, 185, 81, 35));
        QCOMPARE(form.m_answerButtons[0]->font().pixelSize(), 32);
        QCOMPARE(form.m_answerButtons[0]->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(form.m_nextButton->text(), QStringLiteral("&Next >"));
        QVERIFY(form.m_nextButton->font().bold());
        QCOMPARE(form.m_nextButton->font().pixelSize(), 16);

        // Focus runs welcome page, m_answerButtons[0] .. m_nextButton.
        QCOMPARE(nextByTab(form.m_welcomePage), form.m_answerButtons[0]);
        QCOMPARE(nextByTab(form.m_answerButtons[0]), form.m_answerButtons[1]);
        QCOMPARE(nextByTab(form.m_answerButtons[1]), form.m_answerButtons[2]);
        QCOMPARE(nextByTab(form.m_answerButtons[2]), form.m_answerButtons[3]);
        QCOMPARE(nextByTab(form.m_answerButtons[3]), form.m_nextButton);
    }

    void menus()
    {
        PracticeWindow form;
        QStringList top;
        for (QAction *a : form.menuBar()->actions())
            top << a->text();
        QCOMPARE(top, (QStringList{"&Practice", "&Quiz", "&Help"}));

        QStringList practice;
        for (QAction *a : form.m_practiceMenu->actions())
            practice << a->text();
        QCOMPARE(practice, (QStringList{"&Addition (+)", "&Subtraction (-)", "&Multiplication (x)",
                                        "&Division (:)", "Info About &Levels..."}));
        QCOMPARE(form.m_quizSettingsAction->text(), QStringLiteral("Generate Quiz to Print..."));
        QCOMPARE(form.m_commentAction->text(), QStringLiteral("Send Your Comment..."));
        QCOMPARE(form.m_aboutAction->text(), QStringLiteral("&About Numora..."));

        // Each operation's submenu holds Level &1 .. &3, and each item runs its own kind.
        const QMenu *submenus[4] = {form.m_additionMenu, form.m_subtractionMenu, form.m_multiplicationMenu, form.m_divisionMenu};
        for (int op = 0; op < 4; ++op) {
            const QList<QAction *> items = submenus[op]->actions();
            QCOMPARE(items.size(), 3);
            for (int level = 1; level <= 3; ++level) {
                QAction *item = items[level - 1];
                QCOMPARE(item->text(), QStringLiteral("Level &%1").arg(level));
                QVERIFY(item->isEnabled());
                QVERIFY(item->shortcut().isEmpty());
                const int type = 3 * op + level;
                QCOMPARE(item, form.levelAction(type));
                item->trigger();
                QCOMPARE(int(ProblemType), type);
                QVERIFY(form.m_questionLabel->text().contains(QLatin1String(kindOf(type).sign)));
            }
        }
    }

    void generatorFillsTheView()
    {
        PracticeWindow form;
        form.m_levelActions[0]->trigger();
        QCOMPARE(form.m_questionLabel->text(), QStringLiteral("5 + 3 = ?"));
        QCOMPARE(captions(form), (QStringList{"6", "8", "15", "5"}));
        QCOMPARE(Number1, 5);
        QCOMPARE(Number2, 3);
        QCOMPARE(int(AnswerButton), 2);
        QVERIFY(form.m_welcomePage->isHidden());
        QVERIFY(!form.m_questionLabel->isHidden() && !form.m_feedbackLabel->isHidden());
        QVERIFY(form.m_feedbackLabel->text().isEmpty());
        QVERIFY(form.m_nextButton->isHidden());
        QVERIFY(cues.isEmpty());

        form.m_levelActions[11]->trigger();
        QCOMPARE(form.m_questionLabel->text(), QStringLiteral("48 : 12 = ?"));
        QCOMPARE(captions(form), (QStringList{"2", "3", "4", "0"}));
    }

    // Awaiting answer -> wrong -> right -> right again -> wrong -> Next.
    void answersFollowTheStateTable()
    {
        PracticeWindow form;
        form.m_levelActions[3]->trigger();                    // 5 - 3 = ?, right answer 2 on m_answerButtons[1]
        QCOMPARE(form.m_questionLabel->text(), QStringLiteral("5 - 3 = ?"));

        QTest::mouseClick(form.m_answerButtons[0], Qt::LeftButton);   // "4"
        QCOMPARE(form.m_feedbackLabel->text(), QStringLiteral("Wrong!"));
        QCOMPARE(textColour(form.m_feedbackLabel), QColor(255, 0, 0));
        QCOMPARE(form.m_questionLabel->text(), QStringLiteral("5 - 3 = ?"));
        QVERIFY(form.m_nextButton->isHidden());

        QTest::mouseClick(form.m_answerButtons[1], Qt::LeftButton);   // "2"
        QCOMPARE(form.m_questionLabel->text(), QStringLiteral("5 - 3 = 2"));
        QCOMPARE(form.m_feedbackLabel->text(), QStringLiteral("Correct!"));
        QCOMPARE(textColour(form.m_feedbackLabel), QColor(0, 255, 0));
        QVERIFY(!form.m_nextButton->isHidden());

        QTest::mouseClick(form.m_answerButtons[1], Qt::LeftButton);
        QCOMPARE(form.m_questionLabel->text(), QStringLiteral("5 - 3 = 2"));
        QCOMPARE(form.m_feedbackLabel->text(), QStringLiteral("Correct!"));

        QTest::mouseClick(form.m_answerButtons[3], Qt::LeftButton);   // "0"
        QCOMPARE(form.m_feedbackLabel->text(), QStringLiteral("Wrong!"));
        QCOMPARE(textColour(form.m_feedbackLabel), QColor(255, 0, 0));
        QCOMPARE(form.m_questionLabel->text(), QStringLiteral("5 - 3 = 2"));
        QVERIFY(!form.m_nextButton->isHidden());
        QCOMPARE(captions(form), (QStringList{"4", "2", "3", "0"}));

        setClock([] { return Noon + 1; });
        QTest::mouseClick(form.m_nextButton, Qt::LeftButton);
        QCOMPARE(int(ProblemType), 4);
        QVERIFY(form.m_questionLabel->text().endsWith(QLatin1String(" = ?")));
        QVERIFY(form.m_feedbackLabel->text().isEmpty());
        QVERIFY(form.m_nextButton->isHidden());

        const QString f = folder().path() + QLatin1Char('/');
        QCOMPARE(cues, (QStringList{f + "wrong.wav", f + "correct.wav", f + "correct.wav",
                                    f + "wrong.wav", f + "next.wav"}));
    }

    void rightAnswerOnAQuestionWithoutQuestionMark()
    {
        PracticeWindow form;
        form.m_levelActions[1]->trigger();
        form.m_questionLabel->setText(QStringLiteral("53 + 3 = "));
        form.checkAnswer(QStringLiteral("56"));
        QCOMPARE(form.m_questionLabel->text(), QStringLiteral("53 + 3 = "));
        QCOMPARE(form.m_feedbackLabel->text(), QStringLiteral("Correct!"));
        QVERIFY(!form.m_nextButton->isHidden());

        form.m_questionLabel->clear();
        form.checkAnswer(QStringLiteral("56"));
        QVERIFY(form.m_questionLabel->text().isEmpty());
    }

    void answersAreComparedAsTexts_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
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
        PracticeWindow form;
        form.m_levelActions[1]->trigger();                    // 53 + 3 = ?
        form.checkAnswer(answer);
        QCOMPARE(form.m_feedbackLabel->text(), right ? QStringLiteral("Correct!") : QStringLiteral("Wrong!"));
    }

    void nextWithoutAKindOnlySounds()
    {
        PracticeWindow form;
        form.m_levelActions[0]->trigger();
        const QString question = form.m_questionLabel->text();
        ProblemType = 13;
        form.nextProblem();
        QCOMPARE(form.m_questionLabel->text(), question);
        QCOMPARE(cues, QStringList{folder().path() + "/next.wav"});
    }

    // With the real player and no cue files beside the program, the view behaves the same.
    void missingCueFilesChangeNothingVisible()
    {
        CuePlayer::setObserver({});
        PracticeWindow form;
        form.m_levelActions[0]->trigger();
        QTest::mouseClick(aWrongButton(form), Qt::LeftButton);
        QCOMPARE(form.m_feedbackLabel->text(), QStringLiteral("Wrong!"));
        QTest::mouseClick(buttonWith(form, QStringLiteral("8")), Qt::LeftButton);
        QCOMPARE(form.m_feedbackLabel->text(), QStringLiteral("Correct!"));
        QCOMPARE(form.m_questionLabel->text(), QStringLiteral("5 + 3 = 8"));
        QVERIFY(!form.m_nextButton->isHidden());
        QCOMPARE(form.m_cuePlayer->fileName(), folder().path() + "/correct.wav");
    }

    void levelsMessageBox()
    {
        PracticeWindow form;
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            box->accept();
        });
        form.m_levelsInfoAction->trigger();
        QCOMPARE(caption, QStringLiteral("Information About Levels"));
        QCOMPARE(icon, QMessageBox::Question);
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

        PracticeWindow form;
        form.show();
        QCOMPARE(form.m_welcomePage->toPlainText(), QStringLiteral("Plain words for the page"));

        // A page that has gone leaves the content as it was.
        form.hide();
        QVERIFY(page.remove());
        form.show();
        QCOMPARE(form.m_welcomePage->toPlainText(), QStringLiteral("Plain words for the page"));

        // Read again, but it stays hidden once a problem has been asked.
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("Second text");
        page.close();
        form.m_levelActions[0]->trigger();
        form.hide();
        form.show();
        QCOMPARE(form.m_welcomePage->toPlainText(), QStringLiteral("Second text"));
        QVERIFY(form.m_welcomePage->isHidden());
    }

    void noWelcomePageStartsEmpty()
    {
        PracticeWindow form;
        form.show();
        QVERIFY(form.m_welcomePage->toPlainText().isEmpty());
        QVERIFY(form.m_welcomePage->isVisible());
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

QTEST_MAIN(TestMain)
#include "tst_practicewindow.moc"
