// SPDX-License-Identifier: GPL-3.0-or-later
// QuizPreviewDialog: the print preview. The quiz text in an editor that the
// user may change, with Change Font, Copy to Clipboard and Print. Return and
// keypad Enter press the button with the focus, as Space does; in the text
// Return types a line break. Copy and Print say what they did to a screen
// reader.
#pragma once

#include "print/printjob.h"

#include <QDialog>
#include <QStringList>

class Announcer;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

class QuizPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QuizPreviewDialog(QWidget *parent = nullptr);

    // The stored lines, joined by CR LF.
    QString quizText() const;
    void setQuizText(const QString &text);

    // The editor's display lines as it wraps them now; an empty last one is left out.
    QStringList displayLines() const;

    // Prints the display lines on the printer, one printed line each: the job
    // without the dialog.
    PrintResult printDisplayLines(QPrinter &printer);

    // Sends this preview's prints to a PDF file in place of the printer chosen
    // in the print dialog, which then needs no installed printer. An empty name
    // restores the printer. For tests.
    void setPdfFile(const QString &fileName);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createElements();
    void placeButtons();
    void chooseFont();
    void copyAll();
    void print();
    PrintResult printThroughDialog();
    void updateEditorLayout() const;

    QPlainTextEdit *m_editor = nullptr;
    QWidget *m_buttonBar = nullptr;
    QPushButton *m_fontButton = nullptr;    // "Change Font"
    QPushButton *m_copyButton = nullptr;    // "Copy to Clipboard"
    QPushButton *m_printButton = nullptr;   // "Print"
    QString m_pdfFile;                      // for tests: where prints go instead
    Announcer *m_announcer = nullptr;       // what Copy and Print did, for screen readers
};
