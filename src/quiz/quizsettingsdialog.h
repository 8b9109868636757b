// SPDX-License-Identifier: GPL-3.0-or-later
// QuizSettingsDialog: how many problems of each operation and level the
// printable quiz holds. Twelve count fields with their total, kept in quiz.ini,
// and the button that asks for the quiz of these counts (a QuizFlow makes it).
#pragma once

#include "quiz/quizcounts.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;
class CountField;

class QuizSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // quiz.ini lies in `programFolder` where it can be written there.
    explicit QuizSettingsDialog(const QString &programFolder, QWidget *parent = nullptr);

    // Closing always saves the counts first.
    void done(int result) override;

signals:
    // The generate button: the quiz of these counts, by the kind's code, is asked for.
    void quizRequested(const QuizGenerator::Counts &countsByKind);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createElements();
    void placeElements();
    CountTexts countTexts() const;
    void loadCounts();
    void repairCount(CountField *field);
    void showTotal();
    void saveOnClose();
    void generateQuiz();

    CountsFiles m_countsFiles;   // quiz.ini: beside the program or the user's

    QLabel *m_operationLabels[4] = {};   // the rows
    QLabel *m_levelLabels[3] = {};       // the columns
    CountField *m_countFields[CountFieldCount] = {};   // level first, then operation
    QPushButton *m_generateButton = nullptr;
    QStatusBar *m_statusBar = nullptr;
};
