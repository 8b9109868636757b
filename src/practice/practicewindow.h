// SPDX-License-Identifier: GPL-3.0-or-later
// PracticeWindow: the program's main window. A question line, a feedback line,
// four answer buttons and Next, with the welcome page until the first problem,
// and the menu bar that reaches everything else.
//
// The window is a view of its PracticeSession: the Level items, Next and the
// quiz generator ask the session for problems, the answer buttons hand their
// captions to it, and the window writes what the session says into its
// controls. It is also the one window that opens the others; its QuizFlow
// makes the quiz that its quiz dialog asks for. Its ProgressRecorder keeps
// every practice problem in the child's progress file, and its score line
// shows the run's score.
//
// For the keyboard and screen readers: a new problem puts the focus on the
// first answer, whose description is the question; a verdict is announced, and
// after a right one the focus moves on to Next. The keys 1 to 4 choose an
// answer while a problem waits for one.
#pragma once

#include "practice/clock.h"
#include "practice/problems.h"

#include <QMainWindow>
#include <QString>

class Announcer;
class Bevel;
class CuePlayer;
class CueSink;
class PracticeSession;
class ProgressRecorder;
class ProgressStore;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTextEdit;
class QuizFlow;
class ScoreLine;

// What a practice window works with besides its widgets: the clock its
// problems are seeded from, the folder of its data files (the cues and
// quiz.ini), where its cues go and the folder of the child's progress file.
// The program's window takes the defaults; tests give their own.
struct PracticeEnvironment {
    Clock *clock = nullptr;     // the system clock when none is given
    QString dataFolder;         // the program's folder when empty
    CueSink *cues = nullptr;    // the window's own sound player when none is given
    QString progressFolder;     // the user's data folder when empty
};

class PracticeWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit PracticeWindow(const PracticeEnvironment &environment = {}, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createElements();
    void createProgress(const QString &folder);
    void createMenus();

    // The session's views.
    void showProblem();
    void showCorrect(const QString &result);
    void showWrong();
    void fitNextButton();
    void focusFirstAnswer();
    QString describeAnswers();

    // Handlers.
    void answerClicked(int button);   // 0 .. 3
    void nextProblem();
    void showLevelsInfo();
    void openQuizSettings();
    void askToOpenCommentPage();
    void openAbout();
    void openMyProgress();
    void loadWelcomePage();
    void playCue(const QString &bareName);

    SystemClock m_systemClock;
    RandomSource m_random;
    PracticeSession *m_session = nullptr;
    QString m_dataFolder;
    CueSink *m_cues = nullptr;
    QuizFlow *m_quizFlow = nullptr;     // from the quiz dialog's counts to the preview
    ProgressStore *m_progress = nullptr;        // the child's progress file, opened when first needed
    ProgressRecorder *m_recorder = nullptr;     // the session's practice problems into it

    Bevel *m_topBand = nullptr;
    QLabel *m_questionLabel = nullptr;
    QTextEdit *m_welcomePage = nullptr;
    QLabel *m_feedbackLabel = nullptr;
    Bevel *m_bottomBand = nullptr;
    QPushButton *m_answerButtons[4] = {};
    QPushButton *m_nextButton = nullptr;
    CuePlayer *m_cuePlayer = nullptr;
    Announcer *m_announcer = nullptr;   // the verdicts, for screen readers
    ScoreLine *m_scoreLine = nullptr;   // the run's score, in the top band

    QMenu *m_practiceMenu = nullptr;
    QMenu *m_operationMenus[4] = {};    // addition, subtraction, multiplication, division
    QAction *m_levelActions[KindCount] = {};   // by the kind's code
    QAction *m_myProgressAction = nullptr;
    QAction *m_levelsInfoAction = nullptr;
    QMenu *m_quizMenu = nullptr;
    QAction *m_quizSettingsAction = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_commentAction = nullptr;
    QAction *m_aboutAction = nullptr;
};
