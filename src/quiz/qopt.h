// TForm3: the quiz settings dialog. Twelve counts, kept in quiz.ini, and the
// command that generates the quiz.
#pragma once

#include "platform/inifile.h"
#include "quiz/quiztext.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;
class SpinEdit;
class TForm1;

class TForm3 : public QDialog
{
    Q_OBJECT
public:
    // The dialog generates its quiz through the practice window's Level items.
    explicit TForm3(TForm1 &practice, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    SpinEdit *SpinEdit1 = nullptr, *SpinEdit2 = nullptr, *SpinEdit3 = nullptr, *SpinEdit4 = nullptr;
    SpinEdit *SpinEdit5 = nullptr, *SpinEdit6 = nullptr, *SpinEdit7 = nullptr, *SpinEdit8 = nullptr;
    SpinEdit *SpinEdit9 = nullptr, *SpinEdit10 = nullptr, *SpinEdit11 = nullptr, *SpinEdit12 = nullptr;
    QPushButton *Button1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    // The count field numbered 1 .. 12.
    SpinEdit *countField(int number) const;

    void FormCreate();
    void CountQuestions();
    void IniUpdate();
    void Button1Click();
    bool Aynimi(const QString &candidateLine) const;

    // Closing always saves the counts first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createElements();
    void repairCount(SpinEdit *field);
    void FormClose();
    void FormKeyPress(QKeyEvent *event);
    void Button1KeyPress(QKeyEvent *event);
    void takeTurn(int problemType, qint64 &questionNumber);

    TForm1 &m_practice;
    IniFile m_ini;
    QuizText m_quiz;   // the quiz being generated
};
