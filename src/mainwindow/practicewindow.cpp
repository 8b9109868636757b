// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/practicewindow.h"

#include "app/appfolder.h"
#include "app/errorbox.h"
#include "app/identity.h"
#include "app/language.h"
#include "base/readfile.h"
#include "help/aboutdialog.h"
#include "mainwindow/focusframebutton.h"
#include "sound/modulecueplayer.h"
#include "practice/factpractice.h"
#include "practice/problems.h"
#include "practice/session.h"
#include "practice/spokenwords.h"
#include "progress/childname.h"
#include "progress/progressrecorder.h"
#include "progress/progressstore.h"
#include "progress/progresswindows.h"
#include "mainwindow/scoreline.h"
#include "quiz/quizflow.h"
#include "quiz/quizsettingsdialog.h"
#include "rtf/rtfreader.h"
#include "widgets/accessibility.h"
#include "widgets/announcer.h"
#include "widgets/look.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);
const QColor Lime(0, 255, 0);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

// The answers' font, 32 pixels high. The widest answer has four digits (99 x 99 =
// 9801); its ink stays inside the yellow focus frame, reaching at most into the
// frame's inner pixel on each side, as the designer's face (Arial's widths) does.
// A wider face, such as DejaVu Sans where it is the only one, is narrowed until
// the answer fits, keeping its height.
QFont answerFont(int buttonWidth)
{
    constexpr int Digits = 4;
    const int room = buttonWidth - 2 * (FocusFrameButton::FrameInset + FocusFrameButton::FrameWidth) + 2;
    QFont font = formFont(32);
    for (int stretch = 100; stretch >= 70; --stretch) {
        if (stretch < 100)
            font.setStretch(stretch);
        const QFontMetrics metrics(font);
        QChar widest = u'0';
        for (char16_t digit = u'1'; digit <= u'9'; ++digit)
            if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
                widest = QChar(digit);
        if (metrics.boundingRect(QString(Digits, widest)).width() <= room)
            break;
    }
    return font;
}

// Narrows the page's face, keeping its heights, until the whole page shows without
// scrolling: with a face wider than the designer's (DejaVu Sans, where it is the
// only one) the last lines would be cut off.
void fitToPage(QTextEdit *page)
{
    QTextDocument *document = page->document();
    const QSize room = page->viewport()->size();
    if (room.isEmpty())
        return;
    document->setTextWidth(room.width());
    QFont font = page->font();
    document->setDefaultFont(font);
    // A face narrowed to 70 % takes at most some 30 % off a page's height: a
    // page several times the room's height can never fit, and is not laid out
    // again and again in the trying.
    if (document->size().height() > 3 * room.height())
        return;
    for (int stretch = 98; stretch >= 70 && document->size().height() > room.height(); stretch -= 2) {
        font.setStretch(stretch);
        document->setDefaultFont(font);
    }
}

// True when the text holds more than `longest` characters in a row with no
// place to break a line. Qt wraps such a run, where it wraps at word ends, in a
// time that grows with the square of its length: a page of one word of a
// megabyte held the window for minutes.
bool hasUnbreakableRun(const QString &text, qsizetype longest)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype last = 0;
    for (qsizetype at = breaks.toNextBoundary(); at != -1; at = breaks.toNextBoundary()) {
        if (at - last > longest)
            return true;
        last = at;
    }
    return false;
}

void setButtonTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::ButtonText, colour);
    widget->setPalette(p);
}

// A key by its place where the window system says it, else by what it gives:
// the guard knows a key's press and release as one key, whatever the layout or
// Shift makes of it.
quint32 keyIdentity(const QKeyEvent *event)
{
    return event->nativeScanCode() != 0 ? event->nativeScanCode() : quint32(event->key()) | 0x80000000u;
}

bool isPressKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
}

} // namespace

PracticeColours practiceColours(Contrast contrast, const QPalette &desktop)
{
    if (contrast == Contrast::Designed)
        return {Blue, White, Lime, Red, desktop.color(QPalette::ButtonText), Qt::black, Yellow};
    // The desktop's own colours, which a high-contrast theme chooses; the
    // verdicts keep their green and red, as light or as dark as they must be.
    const QColor background = desktop.color(QPalette::Window);
    const QColor face = desktop.color(QPalette::Button);
    const QColor buttonText = readableOn(desktop.color(QPalette::ButtonText), face, TextContrast);
    return {background,
            readableOn(desktop.color(QPalette::WindowText), background, TextContrast),
            readableOn(Lime, background, TextContrast),
            readableOn(Red, background, TextContrast),
            buttonText,
            buttonText,
            readableOn(Yellow, face, MarkContrast)};
}

PracticeWindow::PracticeWindow(const PracticeEnvironment &environment, QWidget *parent)
    : QMainWindow(parent),
      m_session(new PracticeSession(environment.clock ? *environment.clock : m_systemClock, m_random, this)),
      m_dataFolder(QDir::cleanPath(environment.dataFolder.isEmpty() ? AppFolder() : environment.dataFolder)),
      m_progressModule(environment.moduleFolder, QStringLiteral(NUMORA_PROGRESS_MODULE)),
      m_contrast(environment.contrast ? *environment.contrast : desktopContrast()),
      m_colours(practiceColours(m_contrast, QApplication::palette()))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Numora " NUMORA_VERSION));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFont(formFont(11));
    // X11 and Wayland give XKB keycodes as native scan codes: the keys' places.
    m_xkbKeycodes = QGuiApplication::platformName() == QLatin1String("xcb")
                    || QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    createElements(environment.moduleFolder);
    createProgress(environment);
    createMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_cues = environment.cues ? environment.cues : m_cuePlayer;
    m_quizFlow = new QuizFlow(*m_session, this, this);

    connect(m_session, &PracticeSession::problemChanged, this, &PracticeWindow::showProblem);
    connect(m_session, &PracticeSession::answeredRight, this, &PracticeWindow::showCorrect);
    connect(m_session, &PracticeSession::answeredWrong, this, &PracticeWindow::showWrong);
}

void PracticeWindow::createElements(const QString &moduleFolder)
{
    auto *client = new QWidget(this);
    client->setFixedSize(434, 242);
    client->setAutoFillBackground(true);
    // The window's background and text colours, which the score line takes too.
    QPalette blue = client->palette();
    blue.setColor(QPalette::Window, m_colours.background);
    blue.setColor(QPalette::WindowText, m_colours.text);
    client->setPalette(blue);
    setCentralWidget(client);

    // The bands stack from the top and bottom edges; the welcome page takes what is
    // left between them, and a hidden element takes no space.
    m_topBand = new Bevel(Bevel::Top, client);
    m_topBand->setObjectName(QStringLiteral("Bevel1"));
    m_topBand->setFixedHeight(25);

    m_questionLabel = new QLabel(client);
    m_questionLabel->setObjectName(QStringLiteral("Label1"));
    m_questionLabel->setFixedHeight(24);
    m_questionLabel->setFont(formFont(19));
    m_questionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_questionLabel->setMargin(0);
    m_questionLabel->setIndent(0);
    setTextColour(m_questionLabel, m_colours.text);
    m_questionLabel->hide();

    m_welcomePage = new QTextEdit(client);
    m_welcomePage->setObjectName(QStringLiteral("RichEdit1"));
    m_welcomePage->setReadOnly(true);
    m_welcomePage->setFrameStyle(QFrame::NoFrame);
    m_welcomePage->setFont(formFont(11));
    m_welcomePage->setLineWrapMode(QTextEdit::WidgetWidth);
    m_welcomePage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_welcomePage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Read from the top, line by line, with the caret: by the arrow keys and by
    // a screen reader's Say All. The mouse selects nothing, so the page looks
    // as it did.
    m_welcomePage->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    m_welcomePage->setFocusPolicy(Qt::TabFocus);
    m_welcomePage->viewport()->setCursor(Qt::ArrowCursor);
    //: The welcome page's name for a screen reader.
    m_welcomePage->setAccessibleName(tr("Welcome"));
    QPalette page = m_welcomePage->palette();
    page.setColor(QPalette::Base, m_colours.background);
    page.setColor(QPalette::Text, m_colours.text);
    m_welcomePage->setPalette(page);

    m_feedbackLabel = new QLabel(client);
    m_feedbackLabel->setObjectName(QStringLiteral("Label2"));
    m_feedbackLabel->setFixedHeight(29);
    m_feedbackLabel->setFont(formFont(24));
    m_feedbackLabel->setAlignment(Qt::AlignCenter);
    setTextColour(m_feedbackLabel, m_colours.text);
    m_feedbackLabel->hide();

    m_bottomBand = new Bevel(Bevel::Bottom, client);
    m_bottomBand->setObjectName(QStringLiteral("Bevel2"));
    m_bottomBand->setFixedHeight(25);

    auto *bands = new QVBoxLayout(client);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    bands->addWidget(m_topBand);
    bands->addWidget(m_questionLabel);
    bands->addWidget(m_welcomePage, 1);
    bands->addStretch(0);
    bands->addWidget(m_feedbackLabel);
    bands->addWidget(m_bottomBand);

    // The push buttons lie above the bands and the welcome page.
    const int lefts[4] = {8, 120, 232, 344};
    // Each answer is named by its caption and described by the question (describeAnswers);
    // its font is fitted once the window is on screen (fitAnswerFont).
    for (int i = 0; i < 4; ++i) {
        auto *button = new FocusFrameButton(client);
        button->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        button->setGeometry(lefts[i], 96, 81, 65);
        button->setCursor(Qt::PointingHandCursor);
        if (m_contrast == Contrast::High)
            setButtonTextColour(button, m_colours.answerText);
        button->setFrameColour(m_colours.focusFrame);
        button->hide();
        connect(button, &QPushButton::clicked, this, guarded([this, i] { answerClicked(i); }));
        m_answerButtons[i] = button;
    }
    //: The Next button, 81 pixels wide in a bold 16-pixel font; "&" marks the access key.
    m_nextButton = new FocusFrameButton(tr("&Next >"), client);
    m_nextButton->setObjectName(QStringLiteral("Button5"));
    //: The Next button's name for a screen reader: its caption without "&" and ">".
    m_nextButton->setAccessibleName(tr("Next"));
    m_nextButton->setFont(formFont(16, true));
    m_nextButton->setGeometry(344, 185, 81, 35);
    setButtonTextColour(m_nextButton, m_colours.nextText);
    m_nextButton->setFrameColour(m_colours.focusFrame);
    m_nextButton->hide();
    connect(m_nextButton, &QPushButton::clicked, this, guarded(this, &PracticeWindow::nextProblem));

    setTabOrder(m_welcomePage, m_answerButtons[0]);
    for (int i = 0; i < 3; ++i)
        setTabOrder(m_answerButtons[i], m_answerButtons[i + 1]);
    setTabOrder(m_answerButtons[3], m_nextButton);

    // Every key that reaches a control passes the guard (eventFilter).
    m_welcomePage->installEventFilter(this);
    for (QPushButton *button : m_answerButtons)
        button->installEventFilter(this);
    m_nextButton->installEventFilter(this);

    m_cuePlayer = new ModuleCuePlayer(moduleFolder, this);
    m_cuePlayer->setObjectName(QStringLiteral("MediaPlayer1"));
    m_announcer = new Announcer(client);
}

// The progress file is not opened here, so that start-up does not wait for it.
// The recorder hears each verdict before the window shows it.
void PracticeWindow::createProgress(const PracticeEnvironment &environment)
{
    m_progress = new ProgressStore(environment.progressFolder, m_session->clock(), this);
    // The child named on the command line (made if new), else the one
    // practising when the program last ran; remembered for the next start.
    const QString remembered = rememberedChild(m_progress->fileName());
    connect(m_progress, &ProgressStore::childChanged, this,
            [this](qint64, const QString &name) { rememberChild(m_progress->fileName(), name); });
    if (!environment.child.isEmpty())
        m_progress->chooseChild(environment.child, true);
    else if (!remembered.isEmpty())
        m_progress->chooseChild(remembered, false);
    m_recorder = new ProgressRecorder(*m_session, *m_progress, this);
    // My Facts hears each answer before the window shows its verdict, so that
    // the verdict can say that a fact became fluent.
    m_factPractice = new FactPractice(*m_session, m_random, this);
    // The child's facts as the file has them now: another child, answers
    // forgotten or another fluency time.
    connect(m_progress, &ProgressStore::childChanged, this, &PracticeWindow::reloadMyFacts);
    connect(m_progress, &ProgressStore::forgotten, this, &PracticeWindow::reloadMyFacts);
    connect(m_progress, &ProgressStore::fluencyTimeChanged, this, &PracticeWindow::reloadMyFacts);
    connect(m_progress, &ProgressStore::restarted, this, &PracticeWindow::reloadMyFacts);
    // In the top band's empty space, under its etched line.
    m_scoreLine = new ScoreLine(*m_recorder, *m_progress, *m_factPractice, centralWidget());
    m_scoreLine->setGeometry(0, 2, 434, 23);
}

void PracticeWindow::createMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    // The access keys ("&") are unique within the menu bar and within each menu.
    //: Menu bar; "&" marks the access key, unique among Practice, Quiz and Help.
    m_practiceMenu = menuBar()->addMenu(tr("&Practice"));
    m_practiceMenu->setObjectName(QStringLiteral("Practice1"));
    const QString operations[4] = {
        //: Practice menu; the access keys of the four operations, "My &Progress..." and "Info About &Levels..." differ.
        tr("&Addition (+)"),
        //: Practice menu; the access keys of the four operations, "My &Progress..." and "Info About &Levels..." differ.
        tr("&Subtraction (-)"),
        //: Practice menu; the access keys of the four operations, "My &Progress..." and "Info About &Levels..." differ.
        tr("&Multiplication (x)"),
        //: Practice menu; the access keys of the four operations, "My &Progress..." and "Info About &Levels..." differ.
        tr("&Division (:)"),
    };
    const char *const operationItemNames[4] = {"Addition1", "Subtraction1", "Multiplication1", "Division1"};
    for (int op = 0; op < 4; ++op) {
        m_operationMenus[op] = m_practiceMenu->addMenu(operations[op]);
        m_operationMenus[op]->setObjectName(QString::fromLatin1(operationItemNames[op]));
    }
    //: Practice menu, after the operations; "..." because it opens a window; "&" marks the access key, which differs from those of the operations and "Info About &Levels...".
    m_myProgressAction = m_practiceMenu->addAction(tr("My &Progress..."), this,
                                                   guarded(this, &PracticeWindow::openMyProgress));
    m_myProgressAction->setObjectName(QStringLiteral("MyProgress1"));
    //: Practice menu, after My Progress; "&" marks the access key, unique in the menu; "..." because it opens a window.
    m_whoIsPractisingAction = m_practiceMenu->addAction(tr("&Who Is Practising..."), this,
                                                        guarded(this, &PracticeWindow::openWhoIsPractising));
    m_whoIsPractisingAction->setObjectName(QStringLiteral("WhoIsPractising1"));
    //: Practice menu; its access key differs from those of the four operations, "My &Progress..." and "&Who Is Practising...".
    m_levelsInfoAction = m_practiceMenu->addAction(tr("Info About &Levels..."), this,
                                                   guarded(this, &PracticeWindow::showLevelsInfo));
    m_levelsInfoAction->setObjectName(QStringLiteral("InfoAboutLevels1"));
    //: Practice menu, last: the submenu of practice of the facts learnt by heart; its access key differs from the others in the menu.
    m_myFactsMenu = m_practiceMenu->addMenu(tr("My &Facts"));
    m_myFactsMenu->setObjectName(QStringLiteral("MyFacts1"));
    const char *const factItemNames[4] = {"MyFactsAddition1", "MyFactsSubtraction1", "MyFactsMultiplication1",
                                          "MyFactsDivision1"};
    for (int op = 0; op < 4; ++op) {
        const Operation operation = Operation(op + 1);
        m_myFactsActions[op] = m_myFactsMenu->addAction(operations[op], this,
                                                        guarded([this, operation] { startMyFacts(operation); }));
        m_myFactsActions[op]->setObjectName(QString::fromLatin1(factItemNames[op]));
    }

    // Each operation's submenu holds its three levels; every item asks the session
    // for a new problem of its kind.
    for (const ProblemKind kind : ProblemKind::all()) {
        QMenu *menu = m_operationMenus[int(kind.operation()) - 1];
        //: An operation's submenu; %1 is the level, 1, 2 or 3, and its digit is the access key.
        QAction *item = menu->addAction(tr("Level &%1").arg(kind.level()), this,
                                        guarded([this, kind] { m_session->newProblem(kind); }));
        item->setObjectName(kind.menuItemName());
        m_levelActions[kind.code() - 1] = item;
    }

    //: Menu bar; "&" marks the access key, unique among Practice, Quiz and Help.
    m_quizMenu = menuBar()->addMenu(tr("&Quiz"));
    m_quizMenu->setObjectName(QStringLiteral("Quiz1"));
    //: Quiz menu; "..." because it opens a window.
    m_quizSettingsAction = m_quizMenu->addAction(tr("Generate Quiz to Print..."), this,
                                                 guarded(this, &PracticeWindow::openQuizSettings));
    m_quizSettingsAction->setObjectName(QStringLiteral("PreparetoPrint1"));

    //: Menu bar; "&" marks the access key, unique among Practice, Quiz and Help.
    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("Help1"));
    //: Help menu; "..." because it asks before opening the comment page.
    m_commentAction = m_helpMenu->addAction(tr("Send Your Comment..."), this,
                                            guarded(this, &PracticeWindow::askToOpenCommentPage));
    m_commentAction->setObjectName(QStringLiteral("SendYourComment1"));
    //: Help menu; "&" marks the access key; "..." because it opens the about box.
    m_aboutAction = m_helpMenu->addAction(tr("&About Numora..."), this,
                                          guarded(this, &PracticeWindow::openAbout));
    m_aboutAction->setObjectName(QStringLiteral("About1"));
}

// The answers' font takes some milliseconds to fit, and the buttons are hidden
// until the first problem: it is fitted after the window has appeared, or for
// that problem if it comes first.
void PracticeWindow::fitAnswerFont()
{
    if (m_answerFontFitted)
        return;
    m_answerFontFitted = true;
    const QFont answers = answerFont(81);
    for (QPushButton *button : m_answerButtons)
        button->setFont(answers);
}

// A new problem: the question, the four answers, and nothing answered yet.
// While a quiz is made, its problems pass through the session one after
// another with the window hidden: none of them is shown, nor told to a screen
// reader, which would fall behind with thousands of changes and miss what the
// progress panel says. The last one shows once the window is back.
void PracticeWindow::showProblem()
{
    m_problemPending = m_quizFlow->isRunning() && !isVisible();
    if (m_problemPending)
        return;
    fitAnswerFont();
    m_questionLabel->show();
    m_feedbackLabel->show();
    m_feedbackLabel->clear();
    m_feedbackLabel->setAccessibleName(QString());
    m_questionLabel->setText(m_session->question());
    const QStringList answers = m_session->answerTexts();
    for (int i = 0; i < 4; ++i) {
        m_answerButtons[i]->setText(answers.value(i));
        m_answerButtons[i]->show();
    }
    m_pressedAnswer = -1;
    describeAnswers();
    viewChanged();
    // The focus moves before the page and Next are hidden, so that it never
    // stays on a hidden widget.
    focusFirstAnswer();
    m_welcomePage->hide();
    m_nextButton->hide();
}

// Something new to answer is on show: a key held or pressed a moment ago acts
// on nothing yet.
void PracticeWindow::viewChanged()
{
    m_keyGuard.viewChanged(m_session->clock().steadyMilliseconds());
}

// The first answer takes the focus, and a screen reader reads it with the
// question. A window that is hidden (during a quiz) or inactive gives it the
// focus when it becomes active again.
void PracticeWindow::focusFirstAnswer()
{
    QPushButton *first = m_answerButtons[0];
    if (first->hasFocus())
        announceFocus(first);   // still read anew, e.g. after a menu closed over it
    else
        first->setFocus(Qt::OtherFocusReason);
}

// What a screen reader is told of the problem. The question line is named by
// the problem in words; each answer is described by it, and the answer that was
// pressed by the verdict first: the verdict belongs to that answer alone.
// Returns the pressed answer's description, the verdict with the problem.
QString PracticeWindow::describeAnswers()
{
    const QString problem = spokenProblem(*m_session);
    m_questionLabel->setAccessibleName(problem);
    const QString verdict = m_feedbackLabel->text().isEmpty() ? QString() : m_feedbackLabel->accessibleName();
    const QString withVerdict = verdict.isEmpty()
        ? problem
        //: What a screen reader says with the answer button that was pressed: %1 is the verdict, %2 the question or the completed equation in words.
        : tr("%1 %2", "answer button's description: the verdict, then the question or the completed equation")
              .arg(verdict, problem);
    for (int i = 0; i < 4; ++i)
        m_answerButtons[i]->setAccessibleDescription(i == m_pressedAnswer ? withVerdict : problem);
    return withVerdict;
}

void PracticeWindow::answerClicked(int button)
{
    m_pressedAnswer = button;
    m_session->checkAnswer(m_answerButtons[button]->text());
}

// The verdict line's text, in its colour, and as a screen reader hears it. A
// text too wide for the room beside Next takes a smaller size.
void PracticeWindow::showVerdict(const QString &text, const QString &spoken, const QColor &colour)
{
    setTextColour(m_feedbackLabel, colour);
    QFont font = formFont(24);
    const int room = 2 * (std::min(344, 425 - std::max(81, m_nextButton->sizeHint().width())) - 8 - 434 / 2);
    for (int pixels = 24; pixels > 12 && QFontMetrics(font).horizontalAdvance(text) > room; --pixels)
        font = formFont(pixels - 1);
    m_feedbackLabel->setFont(font);
    m_feedbackLabel->setText(text);
    m_feedbackLabel->setAccessibleName(spoken);
}

// The verdict with the completed equation is announced; then the focus moves
// to Next, which a screen reader reads after it. A fact that has just become
// fluent in My Facts is said in place of "Correct!".
void PracticeWindow::showCorrect(const QString &)
{
    m_questionLabel->setText(m_session->question());
    const Fact fluent = m_factPractice->newlyFluent();
    if (fluent.isValid()) {
        //: The feedback line once a fact has become fluent in My Facts (answered right at the first try, quickly, in 2 of its last 3 answers); %1 is the fact, such as "7 x 8", or as a screen reader says it, "7 times 8".
        const QString message = tr("%1 is now fluent!");
        QString fact = fluent.questionText();
        fact.truncate(fact.indexOf(QLatin1String(" = ")));
        showVerdict(message.arg(fact), message.arg(spokenOperation(fluent.operation(), fluent.number1(), fluent.number2())),
                    m_colours.right);
    } else {
        //: The feedback line after a right answer, in large letters; a screen reader hears it before the equation.
        const QString correct = tr("Correct!");
        showVerdict(correct, correct, m_colours.right);
    }
    playCue(QStringLiteral("correct.wav"));
    m_announcer->announce(describeAnswers());
    fitNextButton();
    m_nextButton->show();
    // Next is new: a key held on the right answer, or pressed twice, does not press it.
    viewChanged();
    m_nextButton->setFocus(Qt::OtherFocusReason);
}

// Next is 81 pixels wide with its right edge at 425; a longer caption widens it
// to the left. Measured when it first shows, so that start-up need not load its
// bold font.
void PracticeWindow::fitNextButton()
{
    const int width = std::max(81, m_nextButton->sizeHint().width());
    m_nextButton->setGeometry(425 - width, 185, width, 35);
}

// The verdict with the question is announced; the focus stays where it is.
void PracticeWindow::showWrong()
{
    //: The feedback line after a wrong answer, in large letters; a screen reader hears it before the question.
    const QString wrong = tr("Wrong!");
    showVerdict(wrong, wrong, m_colours.wrong);
    playCue(QStringLiteral("wrong.wav"));
    m_announcer->announce(describeAnswers());
}

int PracticeWindow::answerOfKey(const QKeyEvent *key) const
{
    return ::answerOfKey(key->key(), key->modifiers(), key->nativeScanCode(), m_xkbKeycodes);
}

// The keys 1 to 4 choose an answer while a problem waits for one. A menu or a
// modal window takes the keys itself; the menu bar's keyboard mode is left alone
// too. A held key answers once: the guard has let only a deliberate press through.
// Returns whether the key chose an answer.
bool PracticeWindow::answerByKey(QKeyEvent *event)
{
    const int answer = answerOfKey(event);
    if (answer < 0 || !m_session->awaitsAnswer() || QApplication::activePopupWidget()
        || qobject_cast<QMenuBar *>(QApplication::focusWidget()))
        return false;
    event->accept();
    if (!event->isAutoRepeat())
        m_answerButtons[answer]->click();
    return true;
}

void PracticeWindow::keyPressEvent(QKeyEvent *event)
{
    if (!answerByKey(event))
        QMainWindow::keyPressEvent(event);
}

// The keys that answer, press a button or choose Next.
bool PracticeWindow::keyActsOnView(const QKeyEvent *key) const
{
    return answerOfKey(key) >= 0 || isPressKey(key);
}

// Every key that reaches the page or a button is shown to the guard; a press
// that only goes on from before is taken here, before it can answer or press.
// An answer key answers here too, before a button takes it for itself (the
// keypad's 2, 4 without Num Lock are arrows, which move the focus).
bool PracticeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        const qint64 now = m_session->clock().steadyMilliseconds();
        if (event->type() == QEvent::KeyRelease) {
            m_keyGuard.noteRelease(keyIdentity(key), key->isAutoRepeat(), now, key->timestamp());
        } else if (!m_keyGuard.notePress(keyIdentity(key), key->isAutoRepeat(), now, key->timestamp())) {
            if (keyActsOnView(key)) {
                key->accept();
                return true;
            }
        } else if (answerByKey(key)) {
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Keys released in another window never come here: none is held any more.
void PracticeWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_keyGuard.forgetKeys();
    QMainWindow::changeEvent(event);
}

// Next: the Level item of the present kind again, or in My Facts the next
// fact; then the next cue.
void PracticeWindow::nextProblem()
{
    if (m_factPractice->isActive())
        m_factPractice->next();
    else if (m_session->hasProblem())
        m_levelActions[m_session->kind().code() - 1]->trigger();
    playCue(QStringLiteral("next.wav"));
}

// My Facts of an operation: the child's facts as the file has them, and the
// first fact the schedule chooses. A file that cannot be read leaves every
// fact not yet seen; practice goes on all the same.
void PracticeWindow::startMyFacts(Operation operation)
{
    FactHistories histories;
    m_progress->open();
    const qint64 child = m_progress->child();
    m_progress->factHistories(child, histories);
    m_factPractice->start(operation, histories, m_progress->fluencyTime(child));
}

void PracticeWindow::reloadMyFacts()
{
    if (!m_factPractice->isActive())
        return;
    FactHistories histories;
    const qint64 child = m_progress->child();
    m_progress->factHistories(child, histories);
    m_factPractice->restart(histories, m_progress->fluencyTime(child));
}

void PracticeWindow::playCue(const QString &bareName)
{
    m_cues->play(QDir(m_dataFolder).filePath(bareName));
}

void PracticeWindow::showLevelsInfo()
{
    // Three paragraphs with a blank line between them.
    const QString text =
        //: The levels box, first of three paragraphs.
        tr("Level 1: Generates problems with a 1-digit number and another 1-digit number.")
        + QStringLiteral("\r\r")
        //: The levels box, second of three paragraphs.
        + tr("Level 2: Generates problems with a 2-digit number and another 1-digit number.")
        + QStringLiteral("\r\r")
        //: The levels box, third of three paragraphs.
        + tr("Level 3: Generates problems with a 2-digit number and another 2-digit number.");
    //: The levels box's caption.
    QMessageBox box(QMessageBox::Question, tr("Information About Levels"), text, QMessageBox::Ok, this);
    //: The name a screen reader speaks for the message box's question-mark icon.
    nameMessageBoxIcon(box, tr("Question mark"));
    box.exec();
}

void PracticeWindow::openQuizSettings()
{
    auto *dialog = new QuizSettingsDialog(m_dataFolder, this);
    m_quizFlow->serve(*dialog);
    // The quiz's problems are not practice: none of them is recorded.
    m_recorder->pause();
    dialog->exec();
    m_recorder->resume();
}

void PracticeWindow::askToOpenCommentPage()
{
    offerCommentPage(this);
}

void PracticeWindow::openAbout()
{
    auto *box = new AboutDialog(this, m_contrast);
    box->exec();
}

void PracticeWindow::openMyProgress()
{
    auto *windows = m_progressModule.instance<ProgressWindows>();
    if (!windows) {
        //: The error box when My Progress is missing or damaged beside the program; %1 is the system's reason.
        showErrorBox(tr("My Progress cannot be opened: %1").arg(m_progressModule.errorString()));
        return;
    }
    QDialog *window = windows->makeProgressWindow(*m_progress, m_session->clock(), this);
    window->exec();
}

void PracticeWindow::openWhoIsPractising()
{
    auto *windows = m_progressModule.instance<ProgressWindows>();
    if (!windows) {
        //: The error box when Who Is Practising is missing or damaged beside the program; %1 is the system's reason.
        showErrorBox(tr("Who Is Practising cannot be opened: %1").arg(m_progressModule.errorString()));
        return;
    }
    QDialog *window = windows->makeChildrenWindow(*m_progress, this);
    window->exec();
}

void PracticeWindow::loadWelcomePage()
{
    // A welcome page holds kilobytes; one of megabytes takes seconds to lay out.
    constexpr qint64 WelcomePageMaxSize = 1024 * 1024;
    // start.<language>.rtf where the program speaks a language that has one.
    // Only a regular file of a sane size is read, so that no odd file in its
    // place can hang or slow the start; any other stays unshown, as a missing
    // page. The program never writes the page: a lock another program holds on
    // it is not waited for.
    const FileContent page = readFile(localizedFilePath(m_dataFolder, QStringLiteral("start.rtf")),
                                      WelcomePageMaxSize, SavesInPlace::Ignore);
    if (page.status != FileStatus::Read)
        return;
    // Read with lines wrapped anywhere, which takes a time in proportion to the
    // page's length; then wrapped at word ends, unless a run of text with
    // nowhere to break a line would make that take minutes.
    constexpr qsizetype LongestWord = 1000;
    m_welcomePage->setWordWrapMode(QTextOption::WrapAnywhere);
    readRtf(page.bytes, *m_welcomePage->document());
    if (!hasUnbreakableRun(m_welcomePage->document()->toPlainText(), LongestWord))
        m_welcomePage->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    fitToPage(m_welcomePage);
    showPageInContrast();
    // The caret at the top, where reading starts: on the first word, so that a
    // spacing line above it is not read first as a blank.
    QTextCursor caret(m_welcomePage->document());
    const QTextCursor firstWord = m_welcomePage->document()->find(QRegularExpression(QStringLiteral("\\S")));
    if (!firstWord.isNull())
        caret.setPosition(firstWord.selectionStart());
    m_welcomePage->setTextCursor(caret);
}

// With high contrast the page's own colours give way to the window's text on
// its background.
void PracticeWindow::showPageInContrast()
{
    if (m_contrast != Contrast::High)
        return;
    QTextCursor all(m_welcomePage->document());
    all.select(QTextCursor::Document);
    QTextCharFormat colours;
    colours.setForeground(m_colours.text);
    colours.setBackground(Qt::NoBrush);
    all.mergeCharFormat(colours);
}

void PracticeWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    centreAtFirstShow(this);
    m_welcomePending = true;
}

// Once the window has been drawn, the sound player's module is loaded in the
// next pass of the event loop: neither the window nor the first cue waits for it.
void PracticeWindow::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    if (m_drawn)
        return;
    m_drawn = true;
    if (m_cues == m_cuePlayer)
        QTimer::singleShot(0, m_cuePlayer, &ModuleCuePlayer::load);
}

// The window is mapped first and then reads its welcome page and fits the
// answers' font, before it is first painted: it appears sooner, and its first
// paint already holds the page.
void PracticeWindow::setVisible(bool visible)
{
    QMainWindow::setVisible(visible);
    if (!visible || !isVisible())
        return;
    if (m_problemPending)
        showProblem();
    fitAnswerFont();
    if (m_welcomePending) {
        m_welcomePending = false;
        loadWelcomePage();
    }
}

void PracticeWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program; nothing is asked, and the
    // problem on show is left.
    m_recorder->finish();
    event->accept();
    QCoreApplication::quit();
}
