/*
 * Builds the practice window and runs its problems: a fixed-size blue client area with a column of
 * bands, four answer buttons placed over it, and menus whose Level items each map to a problem
 * type from 1 to 12. A Level item runs generate, which fills the global current problem and the
 * button captions. An answer button passes its caption to Cevap, which checks it against
 * rightResult and calls Correct or Wrong. Next, shown only after a right answer, triggers the same
 * Level item again. The welcome page is read from start.rtf when the program shows the window.
 */
#include "practice/main.h"

#include "help/about.h"
#include "platform/appfolder.h"
#include "platform/errorbox.h"
#include "platform/look.h"
#include "platform/rtfreader.h"
#include "practice/problems.h"
#include "quiz/qopt.h"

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

qint32 Number1 = 0;
qint32 Number2 = 0;
qint16 AnswerButton = 0;
qint16 ProblemType = 0;

namespace {

const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);
const QColor Lime(0, 255, 0);
const QColor Red(255, 0, 0);

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Numora 1.2"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFont(formFont(11));
    createElements();
    createMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm1::createElements()
{
    auto *client = new QWidget(this);
    client->setFixedSize(434, 242);
    client->setAutoFillBackground(true);
    QPalette blue = client->palette();
    blue.setColor(QPalette::Window, Blue);
    client->setPalette(blue);
    setCentralWidget(client);

    // The bands stack from the top and bottom edges; the welcome page takes what is
    // left between them, and a hidden element takes no space.
    Bevel1 = new Bevel(Bevel::Top, client);
    Bevel1->setFixedHeight(25);

    Label1 = new QLabel(client);
    Label1->setFixedHeight(24);
    Label1->setFont(formFont(19));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->setMargin(0);
    Label1->setIndent(0);
    setTextColour(Label1, White);
    Label1->hide();

    RichEdit1 = new QTextEdit(client);
    RichEdit1->setReadOnly(true);
    RichEdit1->setFrameStyle(QFrame::NoFrame);
    RichEdit1->setFont(formFont(11));
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setTextInteractionFlags(Qt::NoTextInteraction);
    RichEdit1->setFocusPolicy(Qt::TabFocus);
    RichEdit1->viewport()->setCursor(Qt::ArrowCursor);
    QPalette page = RichEdit1->palette();
    page.setColor(QPalette::Base, Blue);
    page.setColor(QPalette::Text, White);
    RichEdit1->setPalette(page);

    Label2 = new QLabel(client);
    Label2->setFixedHeight(29);
    Label2->setFont(formFont(24));
    Label2->setAlignment(Qt::AlignCenter);
    setTextColour(Label2, White);
    Label2->hide();

    Bevel2 = new Bevel(Bevel::Bottom, client);
    Bevel2->setFixedHeight(25);

    auto *bands = new QVBoxLayout(client);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    bands->addWidget(Bevel1);
    bands->addWidget(Label1);
    bands->addWidget(RichEdit1, 1);
    bands->addStretch(0);
    bands->addWidget(Label2);
    bands->addWidget(Bevel2);

    // The push buttons lie above the bands and the welcome page.
    const int lefts[4] = {8, 120, 232, 344};
    QPushButton **answers[4] = {&Button1, &Button2, &Button3, &Button4};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(client);
        button->setGeometry(lefts[i], 96, 81, 65);
        button->setFont(formFont(32));
        button->setCursor(Qt::PointingHandCursor);
        button->hide();
        *answers[i] = button;
    }
    Button5 = new QPushButton(QStringLiteral("&Next >"), client);
    Button5->setGeometry(344, 185, 81, 35);
    Button5->setFont(formFont(16, true));
    QPalette black = Button5->palette();
    black.setColor(QPalette::ButtonText, Qt::black);
    Button5->setPalette(black);
    Button5->hide();

    connect(Button1, &QPushButton::clicked, this, guarded(this, &TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(this, &TForm1::Button2Click));
    connect(Button3, &QPushButton::clicked, this, guarded(this, &TForm1::Button3Click));
    connect(Button4, &QPushButton::clicked, this, guarded(this, &TForm1::Button4Click));
    connect(Button5, &QPushButton::clicked, this, guarded(this, &TForm1::Button5Click));

    setTabOrder(RichEdit1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Button5);

    MediaPlayer1 = new CuePlayer(this);
}

void TForm1::createMenus()
{
    Practice1 = menuBar()->addMenu(QStringLiteral("&Practice"));
    Addition1 = Practice1->addMenu(QStringLiteral("&Addition (+)"));
    Subtraction1 = Practice1->addMenu(QStringLiteral("&Subtraction (-)"));
    Multiplication1 = Practice1->addMenu(QStringLiteral("&Multiplication (x)"));
    Division1 = Practice1->addMenu(QStringLiteral("&Division (:)"));
    InfoAboutLevels1 = Practice1->addAction(QStringLiteral("Info About &Levels..."),
                                            this, guarded(this, &TForm1::InfoAboutLevels1Click));

    struct LevelItem {
        QMenu *menu;
        QAction **item;
        void (TForm1::*handler)();
    };
    const LevelItem items[] = {
        {Addition1, &Level11, &TForm1::Level11Click},
        {Addition1, &Level21, &TForm1::Level21Click},
        {Addition1, &Level31, &TForm1::Level31Click},
        {Subtraction1, &Level12, &TForm1::Level12Click},
        {Subtraction1, &Level22, &TForm1::Level22Click},
        {Subtraction1, &Level32, &TForm1::Level32Click},
        {Multiplication1, &Level13, &TForm1::Level13Click},
        {Multiplication1, &Level23, &TForm1::Level23Click},
        {Multiplication1, &Level33, &TForm1::Level33Click},
        {Division1, &Level14, &TForm1::Level14Click},
        {Division1, &Level24, &TForm1::Level24Click},
        {Division1, &Level34, &TForm1::Level34Click},
    };
    int level = 0;
    for (const LevelItem &entry : items) {
        level = level % 3 + 1;
        *entry.item = entry.menu->addAction(QStringLiteral("Level &%1").arg(level), this,
                                            guarded(this, entry.handler));
    }

    Quiz1 = menuBar()->addMenu(QStringLiteral("&Quiz"));
    PreparetoPrint1 = Quiz1->addAction(QStringLiteral("Generate Quiz to Print..."),
                                       this, guarded(this, &TForm1::PreparetoPrint1Click));

    Help1 = menuBar()->addMenu(QStringLiteral("&Help"));
    SendYourComment1 = Help1->addAction(QStringLiteral("Send Your Comment..."),
                                        this, guarded(this, &TForm1::SendYourComment1Click));
    About1 = Help1->addAction(QStringLiteral("&About Numora..."), this,
                              guarded(this, &TForm1::About1Click));
}

QAction *TForm1::levelItem(int problemType) const
{
    QAction *const items[KindCount] = {Level11, Level21, Level31, Level12, Level22, Level32,
                                       Level13, Level23, Level33, Level14, Level24, Level34};
    return problemType >= 1 && problemType <= KindCount ? items[problemType - 1] : nullptr;
}

QStringList TForm1::answerCaptions() const
{
    return {Button1->text(), Button2->text(), Button3->text(), Button4->text()};
}

QPushButton *TForm1::answerButton(int number) const
{
    QPushButton *const buttons[4] = {Button1, Button2, Button3, Button4};
    return buttons[number - 1];
}

void TForm1::Level11Click() { generate(1); }
void TForm1::Level21Click() { generate(2); }
void TForm1::Level31Click() { generate(3); }
void TForm1::Level12Click() { generate(4); }
void TForm1::Level22Click() { generate(5); }
void TForm1::Level32Click() { generate(6); }
void TForm1::Level13Click() { generate(7); }
void TForm1::Level23Click() { generate(8); }
void TForm1::Level33Click() { generate(9); }
void TForm1::Level14Click() { generate(10); }
void TForm1::Level24Click() { generate(11); }
void TForm1::Level34Click() { generate(12); }

// One generator run: a new problem of the kind becomes the current problem.
void TForm1::generate(int problemType)
{
    ProblemType = qint16(problemType);
    Started();
    ReseedFromClock();
    const Problem problem = drawProblem(problemType);
    Number1 = problem.number1;
    Number2 = problem.number2;
    Label1->setText(questionText(problemType, Number1, Number2));
    AnswerButton = problem.answerButton;
    for (int i = 0; i < 4; ++i)
        answerButton(i + 1)->setText(QString::number(problem.answers[i]));
}

void TForm1::Started()
{
    RichEdit1->hide();
    Label1->show();
    Label2->show();
    Label2->clear();
    for (int i = 1; i <= 4; ++i)
        answerButton(i)->setText(QString());
    for (int i = 1; i <= 4; ++i)
        answerButton(i)->show();
    Button5->hide();
}

void TForm1::Button1Click() { Cevap(Button1->text()); }
void TForm1::Button2Click() { Cevap(Button2->text()); }
void TForm1::Button3Click() { Cevap(Button3->text()); }
void TForm1::Button4Click() { Cevap(Button4->text()); }

void TForm1::Cevap(const QString &answer)
{
    // Before the first problem there is nothing to divide by; no answer can be right.
    const bool division = ProblemType < 1 || ProblemType > 9;
    if (division && Number2 == 0) {
        Wrong();
        return;
    }
    const QString result = QString::number(rightResult(ProblemType, Number1, Number2));
    if (answer == result)
        Correct(result);
    else
        Wrong();
}

void TForm1::Correct(const QString &result)
{
    QString question = Label1->text();
    if (question.endsWith(QLatin1Char('?'))) {
        question.chop(1);
        Label1->setText(question + result);
    }
    setTextColour(Label2, Lime);
    Label2->setText(QStringLiteral("Correct!"));
    PlayCue(QStringLiteral("correct.wav"));
    Button5->show();
}

void TForm1::Wrong()
{
    setTextColour(Label2, Red);
    Label2->setText(QStringLiteral("Wrong!"));
    PlayCue(QStringLiteral("wrong.wav"));
}

void TForm1::Button5Click()
{
    if (QAction *item = levelItem(ProblemType))
        item->trigger();
    PlayCue(QStringLiteral("next.wav"));
}

void TForm1::PlayCue(const QString &bareName)
{
    MediaPlayer1->play(appFilePath(bareName));
}

void TForm1::InfoAboutLevels1Click()
{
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

void TForm1::PreparetoPrint1Click()
{
    auto *dialog = new TForm3(*this, this);
    dialog->exec();
}

void TForm1::SendYourComment1Click()
{
    offerCommentPage(this);
}

void TForm1::About1Click()
{
    auto *box = new TForm2(this);
    box->exec();
}

void TForm1::FormShow()
{
    QFile file(appFilePath(QStringLiteral("start.rtf")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    readRtf(file.readAll(), *RichEdit1->document());
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    centreAtFirstShow(this);
    FormShow();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program; nothing is asked or saved.
    event->accept();
    QCoreApplication::quit();
}
