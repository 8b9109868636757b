// TForm1: the practice window. The program's home: a question line, a feedback
// line, four answer buttons and Next, with the welcome page until the first
// problem, and the menu bar that reaches everything else.
#pragma once

#include "platform/cueplayer.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTextEdit;
class Bevel;

// The current problem. Only the Level handlers write it.
extern qint32 Number1;
extern qint32 Number2;
extern qint16 AnswerButton;
extern qint16 ProblemType;

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // The Level menu item that generates a problem of a type (1 .. 12), or null.
    QAction *levelItem(int problemType) const;

    // The captions of Button1 .. Button4.
    QStringList answerCaptions() const;

    // The elements.
    Bevel *Bevel1 = nullptr;
    QLabel *Label1 = nullptr;        // question line
    Bevel *Bevel2 = nullptr;
    QLabel *Label2 = nullptr;        // feedback line
    QTextEdit *RichEdit1 = nullptr;  // welcome page
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;  // "&Next >"
    CuePlayer *MediaPlayer1 = nullptr;

    // The menus and their items.
    QMenu *Practice1 = nullptr;
    QMenu *Addition1 = nullptr;
    QMenu *Subtraction1 = nullptr;
    QMenu *Multiplication1 = nullptr;
    QMenu *Division1 = nullptr;
    QAction *InfoAboutLevels1 = nullptr;
    QMenu *Quiz1 = nullptr;
    QAction *PreparetoPrint1 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *SendYourComment1 = nullptr;
    QAction *About1 = nullptr;
    QAction *Level11 = nullptr, *Level21 = nullptr, *Level31 = nullptr;
    QAction *Level12 = nullptr, *Level22 = nullptr, *Level32 = nullptr;
    QAction *Level13 = nullptr, *Level23 = nullptr, *Level33 = nullptr;
    QAction *Level14 = nullptr, *Level24 = nullptr, *Level34 = nullptr;

    // The generators, one per kind.
    void Level11Click();
    void Level21Click();
    void Level31Click();
    void Level12Click();
    void Level22Click();
    void Level32Click();
    void Level13Click();
    void Level23Click();
    void Level33Click();
    void Level14Click();
    void Level24Click();
    void Level34Click();

    // Answers, feedback and Next.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Cevap(const QString &answer);
    void Correct(const QString &result);
    void Wrong();
    void Started();
    void PlayCue(const QString &bareName);

    // Menu commands.
    void InfoAboutLevels1Click();
    void PreparetoPrint1Click();
    void SendYourComment1Click();
    void About1Click();

    // Runs when the window goes from hidden to shown.
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createElements();
    void createMenus();
    void generate(int problemType);
    QPushButton *answerButton(int number) const;
};
