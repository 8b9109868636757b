// QuizSettingsDialog: the quiz settings dialog. Twelve counts, kept in quiz.ini, and the
// command that generates the quiz.
#pragma once

#include "platform/inifile.h"
#include "quiz/quiztext.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;
class SpinEdit;
class PracticeWindow;

class QuizSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // The dialog generates its quiz through the practice window's Level items.
    explicit QuizSettingsDialog(PracticeWindow &practice, QWidget *parent = nullptr);

    QLabel *m_operationLabels[4] = {};   // the rows
    QLabel *m_levelLabels[3] = {};       // the columns
    SpinEdit *m_countFields[12] = {};    // level first, then operation
    QPushButton *m_generateButton = nullptr;
    QStatusBar *m_statusBar = nullptr;

    // The count field numbered 1 .. 12.
    SpinEdit *countField(int number) const;

    void loadCounts();
    void showTotal();
    void saveCounts();
    void generateQuiz();
    bool isRepeat(const QString &candidateLine) const;

    // Closing always saves the counts first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createElements();
    void repairCount(SpinEdit *field);
    void saveOnClose();
    void closeOnEscape(QKeyEvent *event);
    void closeOnEscapeFromButton(QKeyEvent *event);
    void takeTurn(int problemType, qint64 &questionNumber);

    PracticeWindow &m_practice;
    IniFile m_ini;
    QuizText m_quiz;   // the quiz being generated
};
