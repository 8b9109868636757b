/*
 * Runs the main practice window: a fixed blue client area with a question line, a welcome page, a
 * feedback line, four answer buttons and Next, under the Practice, Quiz and Help menus. A Level
 * item calls newProblem with a kind code from 1 to 12, which draws a problem and writes its
 * question and answers into the controls. The current problem is kept in the file-scope globals
 * Number1, Number2, AnswerButton and ProblemType, which newProblem writes and checkAnswer and
 * nextProblem read. An answer button hands its caption to checkAnswer, which shows Correct or
 * Wrong with a sound cue, and Next triggers the current kind's Level item again.
 */
#include "practice/practicewindow.h"

#include "help/aboutdialog.h"
#include "platform/appfolder.h"
#include "platform/errorbox.h"
#include "platform/look.h"
#include "platform/rtfreader.h"
#include "practice/problems.h"
#include "quiz/quizsettingsdialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

// The current problem, shared by newProblem, checkAnswer and nextProblem. All four are zero until
// the first Level item is chosen, and ProblemType 0 means there is no problem yet.
qint32 Number1 = 0;
qint32 Number2 = 0;
qint16 AnswerButton = 0;
qint16 ProblemType = 0;

namespace {

const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);
const QColor Lime(0, 255, 0);
const QColor Red(255, 0, 0);

// Only the WindowText role changes, which is the role a QLabel draws its text in, so the label's
// background stays as it was.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

} // namespace

// Besides minimize and close, the flags add no maximize button, and the fixed size constraint set
// below keeps the window from being resized.
PracticeWindow::PracticeWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Numora 1.2"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFont(formFont(11));
    createElements();
    createMenus();
    // With SetFixedSize the main window takes the size hint of its fixed 434 x 242 client plus the
    // menu bar, so it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void PracticeWindow::createElements()
{
    auto *client = new QWidget(this);
    // The answer buttons and Next are placed at absolute coordinates that assume this size; the
    // last button ends at 344 + 81 = 425, leaving a 9-pixel right margin.
    client->setFixedSize(434, 242);
    client->setAutoFillBackground(true);
    QPalette blue = client->palette();
    blue.setColor(QPalette::Window, Blue);
    client->setPalette(blue);
    setCentralWidget(client);

    // The bands stack from the top and bottom edges; the welcome page takes what is
    // left between them, and a hidden element takes no space.
    m_topBand = new Bevel(Bevel::Top, client);
    // In question mode the fixed heights are 25 + 24 + 29 + 25 = 103, so 139 pixels are left
    // between the question and feedback lines for the buttons.
    m_topBand->setFixedHeight(25);

    m_questionLabel = new QLabel(client);
    m_questionLabel->setFixedHeight(24);
    m_questionLabel->setFont(formFont(19));
    m_questionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_questionLabel->setMargin(0);
    m_questionLabel->setIndent(0);
    setTextColour(m_questionLabel, White);
    m_questionLabel->hide();

    m_welcomePage = new QTextEdit(client);
    m_welcomePage->setReadOnly(true);
    m_welcomePage->setFrameStyle(QFrame::NoFrame);
    m_welcomePage->setFont(formFont(11));
    m_welcomePage->setLineWrapMode(QTextEdit::WidgetWidth);
    m_welcomePage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_welcomePage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_welcomePage->setTextInteractionFlags(Qt::NoTextInteraction);
    // The welcome page can be reached with Tab but takes no focus from clicks. Together with
    // NoTextInteraction and the arrow cursor, it cannot be edited or selected.
    m_welcomePage->setFocusPolicy(Qt::TabFocus);
    m_welcomePage->viewport()->setCursor(Qt::ArrowCursor);
    QPalette page = m_welcomePage->palette();
    page.setColor(QPalette::Base, Blue);
    page.setColor(QPalette::Text, White);
    m_welcomePage->setPalette(page);

    m_feedbackLabel = new QLabel(client);
    m_feedbackLabel->setFixedHeight(29);
    m_feedbackLabel->setFont(formFont(24));
    m_feedbackLabel->setAlignment(Qt::AlignCenter);
    setTextColour(m_feedbackLabel, White);
    m_feedbackLabel->hide();

    m_bottomBand = new Bevel(Bevel::Bottom, client);
    m_bottomBand->setFixedHeight(25);

    auto *bands = new QVBoxLayout(client);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    bands->addWidget(m_topBand);
    bands->addWidget(m_questionLabel);
    bands->addWidget(m_welcomePage, 1);
    // When the welcome page is hidden, this spacer takes up the freed height, so the feedback line
    // stays against the bottom band and does not slide up under the question.
    bands->addStretch(0);
    bands->addWidget(m_feedbackLabel);
    bands->addWidget(m_bottomBand);

    // The push buttons lie above the bands and the welcome page.
    const int lefts[4] = {8, 120, 232, 344};
    // A table of pointers to the button fields, so the loop can store each new button in its
    // field.
    QPushButton **answers[4] = {&m_answerButtons[0], &m_answerButtons[1], &m_answerButtons[2], &m_answerButtons[3]};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(client);
        // The buttons are 81 pixels wide at a pitch of 112, with a 31-pixel gap between them. The
        // top at 96 lies below the question line, which ends at 25 + 24 = 49.
        button->setGeometry(lefts[i], 96, 81, 65);
        button->setFont(formFont(32));
        button->setCursor(Qt::PointingHandCursor);
        button->hide();
        *answers[i] = button;
    }
    // Next sits under the fourth answer button with the same left edge and width. It is shown only
    // after a right answer and hidden again by showQuestionMode.
    m_nextButton = new QPushButton(QStringLiteral("&Next >"), client);
    m_nextButton->setGeometry(344, 185, 81, 35);
    m_nextButton->setFont(formFont(16, true));
    QPalette black = m_nextButton->palette();
    black.setColor(QPalette::ButtonText, Qt::black);
    m_nextButton->setPalette(black);
    m_nextButton->hide();

    // Passing this as the context object means Qt drops these connections when the window is
    // destroyed.
    connect(m_answerButtons[0], &QPushButton::clicked, this, guarded(this, &PracticeWindow::answerButton1Click));
    connect(m_answerButtons[1], &QPushButton::clicked, this, guarded(this, &PracticeWindow::answerButton2Click));
    connect(m_answerButtons[2], &QPushButton::clicked, this, guarded(this, &PracticeWindow::answerButton3Click));
    connect(m_answerButtons[3], &QPushButton::clicked, this, guarded(this, &PracticeWindow::answerButton4Click));
    connect(m_nextButton, &QPushButton::clicked, this, guarded(this, &PracticeWindow::nextProblem));

    // Tab moves left to right through the answers, starting from the welcome page and ending at
    // Next.
    setTabOrder(m_welcomePage, m_answerButtons[0]);
    setTabOrder(m_answerButtons[0], m_answerButtons[1]);
    setTabOrder(m_answerButtons[1], m_answerButtons[2]);
    setTabOrder(m_answerButtons[2], m_answerButtons[3]);
    setTabOrder(m_answerButtons[3], m_nextButton);

    // The cue player is a child of the window, so it is destroyed with it.
    m_cuePlayer = new CuePlayer(this);
}

void PracticeWindow::createMenus()
{
    m_practiceMenu = menuBar()->addMenu(QStringLiteral("&Practice"));
    m_additionMenu = m_practiceMenu->addMenu(QStringLiteral("&Addition (+)"));
    m_subtractionMenu = m_practiceMenu->addMenu(QStringLiteral("&Subtraction (-)"));
    m_multiplicationMenu = m_practiceMenu->addMenu(QStringLiteral("&Multiplication (x)"));
    m_divisionMenu = m_practiceMenu->addMenu(QStringLiteral("&Division (:)"));
    m_levelsInfoAction = m_practiceMenu->addAction(QStringLiteral("Info About &Levels..."),
                                            this, guarded(this, &PracticeWindow::showLevelsInfo));

    // Each entry pairs a menu, the field that receives its action and the handler. The entries are
    // in code order, so m_levelActions[code - 1] is the item for that code, which levelAction
    // relies on.
    struct LevelItem {
        QMenu *menu;
        QAction **item;
        void (PracticeWindow::*handler)();
    };
    const LevelItem items[] = {
        {m_additionMenu, &m_levelActions[0], &PracticeWindow::level11Click},
        {m_additionMenu, &m_levelActions[1], &PracticeWindow::level21Click},
        {m_additionMenu, &m_levelActions[2], &PracticeWindow::level31Click},
        {m_subtractionMenu, &m_levelActions[3], &PracticeWindow::level12Click},
        {m_subtractionMenu, &m_levelActions[4], &PracticeWindow::level22Click},
        {m_subtractionMenu, &m_levelActions[5], &PracticeWindow::level32Click},
        {m_multiplicationMenu, &m_levelActions[6], &PracticeWindow::level13Click},
        {m_multiplicationMenu, &m_levelActions[7], &PracticeWindow::level23Click},
        {m_multiplicationMenu, &m_levelActions[8], &PracticeWindow::level33Click},
        {m_divisionMenu, &m_levelActions[9], &PracticeWindow::level14Click},
        {m_divisionMenu, &m_levelActions[10], &PracticeWindow::level24Click},
        {m_divisionMenu, &m_levelActions[11], &PracticeWindow::level34Click},
    };
    int level = 0;
    for (const LevelItem &entry : items) {
        // The level cycles 1, 2, 3, 1, … across the entries, giving each menu items numbered 1 to
        // 3. For the fourth entry it is 3 % 3 + 1 = 1. This holds only because each menu has
        // exactly three entries in level order.
        level = level % 3 + 1;
        *entry.item = entry.menu->addAction(QStringLiteral("Level &%1").arg(level), this,
                                            guarded(this, entry.handler));
    }

    m_quizMenu = menuBar()->addMenu(QStringLiteral("&Quiz"));
    m_quizSettingsAction = m_quizMenu->addAction(QStringLiteral("Generate Quiz to Print..."),
                                       this, guarded(this, &PracticeWindow::openQuizSettings));

    m_helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    m_commentAction = m_helpMenu->addAction(QStringLiteral("Send Your Comment..."),
                                        this, guarded(this, &PracticeWindow::askToOpenCommentPage));
    m_aboutAction = m_helpMenu->addAction(QStringLiteral("&About Numora..."), this,
                              guarded(this, &PracticeWindow::openAbout));
}

// Maps a kind code to its Level item. Code 0 (no problem yet) or any code outside 1 to 12 gives
// null, so Next then triggers nothing.
QAction *PracticeWindow::levelAction(int problemType) const
{
    QAction *const items[KindCount] = {m_levelActions[0], m_levelActions[1], m_levelActions[2], m_levelActions[3], m_levelActions[4], m_levelActions[5],
                                       m_levelActions[6], m_levelActions[7], m_levelActions[8], m_levelActions[9], m_levelActions[10], m_levelActions[11]};
    return problemType >= 1 && problemType <= KindCount ? items[problemType - 1] : nullptr;
}

QStringList PracticeWindow::answerTexts() const
{
    return {m_answerButtons[0]->text(), m_answerButtons[1]->text(), m_answerButtons[2]->text(), m_answerButtons[3]->text()};
}

QPushButton *PracticeWindow::answerButton(int number) const
{
    QPushButton *const buttons[4] = {m_answerButtons[0], m_answerButtons[1], m_answerButtons[2], m_answerButtons[3]};
    // The number must be 1 to 4; there is no range check.
    return buttons[number - 1];
}

// The digits in a handler's name are the level and then the operation, so level12Click is
// subtraction at level 1, code 4.
void PracticeWindow::level11Click() { newProblem(1); }
void PracticeWindow::level21Click() { newProblem(2); }
void PracticeWindow::level31Click() { newProblem(3); }
void PracticeWindow::level12Click() { newProblem(4); }
void PracticeWindow::level22Click() { newProblem(5); }
void PracticeWindow::level32Click() { newProblem(6); }
void PracticeWindow::level13Click() { newProblem(7); }
void PracticeWindow::level23Click() { newProblem(8); }
void PracticeWindow::level33Click() { newProblem(9); }
void PracticeWindow::level14Click() { newProblem(10); }
void PracticeWindow::level24Click() { newProblem(11); }
void PracticeWindow::level34Click() { newProblem(12); }

// One generator run: a new problem of the kind becomes the current problem.
void PracticeWindow::newProblem(int problemType)
{
    // ProblemType is set and the controls are cleared before the draw, so the buttons show no
    // stale captions while the new problem is written in.
    ProblemType = qint16(problemType);
    showQuestionMode();
    // The generator is reseeded just before each draw, as drawProblem expects of its caller.
    ReseedFromClock();
    const Problem problem = drawProblem(problemType);
    Number1 = problem.number1;
    Number2 = problem.number2;
    m_questionLabel->setText(questionText(problemType, Number1, Number2));
    // AnswerButton records which button carries the right answer; checkAnswer compares captions
    // with the computed result and does not read it.
    AnswerButton = problem.answerButton;
    for (int i = 0; i < 4; ++i)
        answerButton(i + 1)->setText(QString::number(problem.answers[i]));
}

// Hides the welcome page and shows the question and feedback lines with an empty verdict. The
// captions are cleared before the buttons are shown, and Next stays hidden until a right answer.
void PracticeWindow::showQuestionMode()
{
    m_welcomePage->hide();
    m_questionLabel->show();
    m_feedbackLabel->show();
    m_feedbackLabel->clear();
    for (int i = 1; i <= 4; ++i)
        answerButton(i)->setText(QString());
    for (int i = 1; i <= 4; ++i)
        answerButton(i)->show();
    m_nextButton->hide();
}

void PracticeWindow::answerButton1Click() { checkAnswer(m_answerButtons[0]->text()); }
void PracticeWindow::answerButton2Click() { checkAnswer(m_answerButtons[1]->text()); }
void PracticeWindow::answerButton3Click() { checkAnswer(m_answerButtons[2]->text()); }
void PracticeWindow::answerButton4Click() { checkAnswer(m_answerButtons[3]->text()); }

// Codes 10 to 12 are division. Code 0 is also treated as division, but then Number2 is still 0, so
// Wrong is shown without dividing. For example, code 11 with 48 and 6 gives a result of 8, and
// only the caption "8" is right.
void PracticeWindow::checkAnswer(const QString &answer)
{
    // Before the first problem there is nothing to divide by; no answer can be right.
    const bool division = ProblemType < 1 || ProblemType > 9;
    if (division && Number2 == 0) {
        showWrong();
        return;
    }
    // The comparison is between decimal texts: the caption and QString::number of the computed
    // result.
    const QString result = QString::number(rightResult(ProblemType, Number1, Number2));
    if (answer == result)
        showCorrect(result);
    else
        showWrong();
}

// Replaces the trailing '?' with the result, so "7 + 5 = ?" becomes "7 + 5 = 12". A second click
// on the right answer finds no '?' and leaves the question as it is, but shows the verdict and
// plays the cue again.
void PracticeWindow::showCorrect(const QString &result)
{
    QString question = m_questionLabel->text();
    if (question.endsWith(QLatin1Char('?'))) {
        question.chop(1);
        m_questionLabel->setText(question + result);
    }
    setTextColour(m_feedbackLabel, Lime);
    m_feedbackLabel->setText(QStringLiteral("Correct!"));
    playCue(QStringLiteral("correct.wav"));
    m_nextButton->show();
}

// Next stays hidden and the answers stay clickable, so the child can try again on the same
// problem.
void PracticeWindow::showWrong()
{
    setTextColour(m_feedbackLabel, Red);
    m_feedbackLabel->setText(QStringLiteral("Wrong!"));
    playCue(QStringLiteral("wrong.wav"));
}

// Triggering the current kind's Level item runs its handler as the menu does, drawing a new
// problem of the same kind. Before any problem there is no item, and only the cue plays.
void PracticeWindow::nextProblem()
{
    if (QAction *item = levelAction(ProblemType))
        item->trigger();
    playCue(QStringLiteral("next.wav"));
}

// The cue files are looked up through appFilePath.
void PracticeWindow::playCue(const QString &bareName)
{
    m_cuePlayer->play(appFilePath(bareName));
}

void PracticeWindow::showLevelsInfo()
{
    // The "\r\r" pairs separate the three level descriptions in the box text.
    const QString text =
        QStringLiteral("Level 1: Generates problems with a 1-digit number and another 1-digit number.")
        + QStringLiteral("\r\r")
        + QStringLiteral("Level 2: Generates problems with a 2-digit number and another 1-digit number.")
        + QStringLiteral("\r\r")
        + QStringLiteral("Level 3: Generates problems with a 2-digit number and another 2-digit number.");
    QMessageBox box(QMessageBox::Question, QStringLiteral("Information About Levels"), text,
                    QMessageBox::Ok, this);
    box.exec();
}

void PracticeWindow::openQuizSettings()
{
    // The dialog is given the window and parented to it, so it lives until the window is
    // destroyed; exec runs it modally.
    auto *dialog = new QuizSettingsDialog(*this, this);
    dialog->exec();
}

void PracticeWindow::askToOpenCommentPage()
{
    offerCommentPage(this);
}

void PracticeWindow::openAbout()
{
    auto *box = new AboutDialog(this);
    box->exec();
}

// If start.rtf is missing or cannot be opened, the welcome page stays empty and nothing is
// reported.
void PracticeWindow::loadWelcomePage()
{
    QFile file(appFilePath(QStringLiteral("start.rtf")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    readRtf(file.readAll(), *m_welcomePage->document());
}

// Spontaneous show events come from the window system, for example on restore from minimized. Only
// a show requested by the program centres the window and loads the welcome page.
void PracticeWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    centreAtFirstShow(this);
    loadWelcomePage();
}

void PracticeWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program; nothing is asked or saved.
    event->accept();
    // Quitting ends the event loop even if other top-level windows are open.
    QCoreApplication::quit();
}
