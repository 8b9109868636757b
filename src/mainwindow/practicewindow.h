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
// For the keyboard and screen readers: the welcome page is read from the top,
// line by line, with the caret; a new problem puts the focus on the first
// answer, whose description is the question in words ("What is 9 times 2?"); a
// verdict is announced and belongs to the answer that was pressed, and after a
// right one the focus moves on to Next. My Facts (FactPractice) puts the
// facts of one operation to the child in the same window, the next one chosen
// by the child's schedule; a fact that becomes fluent is said in the verdict
// line. The number row's keys 1 to 4 and the
// keypad's choose an answer while a problem waits for one, on every layout. A
// key held, bounced or pressed twice acts on nothing that it did not bring up
// (KeyGuard).
#pragma once

#include "app/module.h"
#include "practice/answerkeys.h"
#include "base/clock.h"
#include "practice/problems.h"
#include "widgets/look.h"

#include <QColor>
#include <QMainWindow>
#include <QString>

#include <optional>

class Announcer;
class Bevel;
class CueSink;
class FactPractice;
class FocusFrameButton;
class ModuleCuePlayer;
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
// quiz.ini), where its cues go, the folder of the child's progress file and
// the folder of the modules it loads (the sound player and My Progress).
// The program's window takes the defaults; tests give their own.
struct PracticeEnvironment {
    Clock *clock = nullptr;     // the system clock when none is given
    QString dataFolder;         // the program's folder when empty
    CueSink *cues = nullptr;    // the window's own sound player when none is given
    QString progressFolder;     // the user's data folder when empty
    std::optional<Contrast> contrast;   // what the desktop asks for when none is given
    QString moduleFolder;       // the program's folder when empty
    QString child;              // the child to practise (made if there is none of that name);
                                // the one remembered when empty
};

// The practice window's own colours: the designer's, or with high contrast the
// desktop's window and text colours, and a green and a red that reach 4.5 : 1
// on them.
struct PracticeColours {
    QColor background;   // the window's middle and the welcome page
    QColor text;         // the question, the welcome page's text
    QColor right;        // "Correct!"
    QColor wrong;        // "Wrong!"
    QColor answerText;   // the answer buttons' captions, on the desktop's button face
    QColor nextText;     // Next's caption, on the same face
    QColor focusFrame;   // the mark of the button with the focus
};
PracticeColours practiceColours(Contrast contrast, const QPalette &desktop);

class PracticeWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit PracticeWindow(const PracticeEnvironment &environment = {}, QWidget *parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createElements(const QString &moduleFolder);
    void createProgress(const PracticeEnvironment &environment);
    void createMenus();

    // The session's views.
    void showProblem();
    void showCorrect(const QString &result);
    void showWrong();
    void fitNextButton();
    void focusFirstAnswer();
    QString describeAnswers();
    void viewChanged();
    bool keyActsOnView(const QKeyEvent *key) const;
    int answerOfKey(const QKeyEvent *key) const;
    bool answerByKey(QKeyEvent *event);

    // Handlers.
    void answerClicked(int button);   // 0 .. 3
    void nextProblem();
    void showLevelsInfo();
    void openQuizSettings();
    void askToOpenCommentPage();
    void openAbout();
    void openMyProgress();
    void openWhoIsPractising();
    void startMyFacts(Operation operation);
    void reloadMyFacts();
    void showVerdict(const QString &text, const QString &spoken, const QColor &colour);
    void loadWelcomePage();
    void fitAnswerFont();
    void showPageInContrast();
    void playCue(const QString &bareName);

    SystemClock m_systemClock;
    RandomSource m_random;
    PracticeSession *m_session = nullptr;
    QString m_dataFolder;
    CueSink *m_cues = nullptr;
    QuizFlow *m_quizFlow = nullptr;     // from the quiz dialog's counts to the preview
    Module m_progressModule;            // My Progress, loaded when first opened
    ProgressStore *m_progress = nullptr;        // the child's progress file, opened when first needed
    ProgressRecorder *m_recorder = nullptr;     // the session's practice problems into it
    FactPractice *m_factPractice = nullptr;     // My Facts: the next fact by the child's schedule
    Contrast m_contrast = Contrast::Designed;
    PracticeColours m_colours;
    bool m_xkbKeycodes = false;         // the window system numbers keys as XKB does
    bool m_welcomePending = false;      // shown, and the page not yet read for this showing
    bool m_answerFontFitted = false;
    bool m_drawn = false;               // painted at least once
    bool m_problemPending = false;      // a quiz's last problem, to show once the window is back
    KeyGuard m_keyGuard;
    int m_pressedAnswer = -1;           // the answer button last pressed, -1 before one

    Bevel *m_topBand = nullptr;
    QLabel *m_questionLabel = nullptr;
    QTextEdit *m_welcomePage = nullptr;
    QLabel *m_feedbackLabel = nullptr;
    Bevel *m_bottomBand = nullptr;
    FocusFrameButton *m_answerButtons[4] = {};
    FocusFrameButton *m_nextButton = nullptr;
    ModuleCuePlayer *m_cuePlayer = nullptr;   // loads its module once the window is drawn
    Announcer *m_announcer = nullptr;   // the verdicts, for screen readers
    ScoreLine *m_scoreLine = nullptr;   // the run's score, in the top band

    QMenu *m_practiceMenu = nullptr;
    QMenu *m_operationMenus[4] = {};    // addition, subtraction, multiplication, division
    QAction *m_levelActions[KindCount] = {};   // by the kind's code
    QAction *m_myProgressAction = nullptr;
    QAction *m_whoIsPractisingAction = nullptr;
    QAction *m_levelsInfoAction = nullptr;
    QMenu *m_myFactsMenu = nullptr;
    QAction *m_myFactsActions[4] = {};  // addition, subtraction, multiplication, division
    QMenu *m_quizMenu = nullptr;
    QAction *m_quizSettingsAction = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_commentAction = nullptr;
    QAction *m_aboutAction = nullptr;
};
