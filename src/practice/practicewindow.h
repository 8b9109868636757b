// PracticeWindow: the practice window. The program's home: a question line, a feedback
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

class PracticeWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit PracticeWindow(QWidget *parent = nullptr);

    // The Level menu item that generates a problem of a type (1 .. 12), or null.
    QAction *levelAction(int problemType) const;

    // The captions of the four answer buttons.
    QStringList answerTexts() const;

    // The elements.
    Bevel *m_topBand = nullptr;
    QLabel *m_questionLabel = nullptr;        // question line
    Bevel *m_bottomBand = nullptr;
    QLabel *m_feedbackLabel = nullptr;        // feedback line
    QTextEdit *m_welcomePage = nullptr;  // welcome page
    QPushButton *m_answerButtons[4] = {};
    QPushButton *m_nextButton = nullptr;  // "&Next >"
    CuePlayer *m_cuePlayer = nullptr;

    // The menus and their items.
    QMenu *m_practiceMenu = nullptr;
    QMenu *m_additionMenu = nullptr;
    QMenu *m_subtractionMenu = nullptr;
    QMenu *m_multiplicationMenu = nullptr;
    QMenu *m_divisionMenu = nullptr;
    QAction *m_levelsInfoAction = nullptr;
    QMenu *m_quizMenu = nullptr;
    QAction *m_quizSettingsAction = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_commentAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QAction *m_levelActions[12] = {};   // in ProblemType order

    // The generators, one per kind.
    void level11Click();
    void level21Click();
    void level31Click();
    void level12Click();
    void level22Click();
    void level32Click();
    void level13Click();
    void level23Click();
    void level33Click();
    void level14Click();
    void level24Click();
    void level34Click();

    // Answers, feedback and Next.
    void answerButton1Click();
    void answerButton2Click();
    void answerButton3Click();
    void answerButton4Click();
    void nextProblem();
    void checkAnswer(const QString &answer);
    void showCorrect(const QString &result);
    void showWrong();
    void showQuestionMode();
    void playCue(const QString &bareName);

    // Menu commands.
    void showLevelsInfo();
    void openQuizSettings();
    void askToOpenCommentPage();
    void openAbout();

    // Runs when the window goes from hidden to shown.
    void loadWelcomePage();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createElements();
    void createMenus();
    void newProblem(int problemType);
    QPushButton *answerButton(int number) const;
};
