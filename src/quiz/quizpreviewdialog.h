// SPDX-License-Identifier: GPL-3.0-or-later
// QuizPreviewDialog: the print preview. The quiz text in an editor that the
// user may change, with Change Font, Copy to Clipboard and Print; below them the
// teacher's sheet: the choices of a heading, questions kept whole and an answer
// key, and Save as PDF; below those the class set: pupil copies in versions,
// the layout for children, a title and an instruction, page numbers. The
// choices are remembered per user. Return and keypad Enter press the button
// with the focus, as Space does; in the text Return types a line break. Copy,
// Print and Save as PDF say what they did to a screen reader.
#pragma once

#include "print/printjob.h"
#include "quiz/answerkey.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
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

    // What the sheet's choices add to the display lines, worked out from the
    // text as it stands: the heading, the question lines to keep with their
    // options, the key.
    SheetPages sheetPages() const;

    // The whole class set as Print and Save as PDF send it: the pupil copies in
    // their versions, drawn from the text as it stands, and the key.
    ClassSheet classSheet() const;

    // The stored lines wrapped as the editor wraps them now, each into its
    // display lines: the lines of a version, printed as the preview shows text.
    QList<QStringList> wrapLikeEditor(const QStringList &stored) const;

    // The font the class set prints in: the editor's, or, for the layout for
    // children while Change Font has not been used, the editor's face at 14 points.
    QFont sheetFont() const;

    // Writes the pages that Print would give as a PDF file, on the paper of the
    // user's locale: Save as PDF without the dialog.
    PrintResult savePdf(const QString &fileName);

    // The file that keeps the sheet's choices: preview.ini in the user's
    // configuration folder.
    static QString choicesFile();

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
    QList<QStringList> wrappedBlocks() const;
    void createSheetControls();
    int placeSheetControls();
    void readChoices();
    void saveChoices();
    void saveAsPdf();
    void createClassControls();
    int placeClassControls();
    void showStatus(const QString &text);
    SheetPages sheetPagesOf(const QStringList &stored, const QList<QStringList> &blocks,
                            const QList<AnswerKeyEntry> &key) const;

    QPlainTextEdit *m_editor = nullptr;
    QWidget *m_buttonBar = nullptr;
    QPushButton *m_fontButton = nullptr;    // "Change Font"
    QPushButton *m_copyButton = nullptr;    // "Copy to Clipboard"
    QPushButton *m_printButton = nullptr;   // "Print"
    QString m_pdfFile;                      // for tests: where prints go instead

    // The teacher's sheet, below the buttons.
    QWidget *m_sheetBar = nullptr;
    QCheckBox *m_headingBox = nullptr;      // "Name and date heading"
    QCheckBox *m_keepWholeBox = nullptr;    // "Keep each question on one page"
    QCheckBox *m_answerKeyBox = nullptr;    // "Answer key on the last page"
    QPushButton *m_savePdfButton = nullptr; // "Save as PDF..."
    int m_sheetWidth = 0;                   // the width the sheet's controls need

    // The class set, below the sheet.
    QWidget *m_classBar = nullptr;
    QLabel *m_copiesLabel = nullptr;
    QSpinBox *m_copiesField = nullptr;      // "Copies for the class", 1 to 60
    QLabel *m_versionsLabel = nullptr;
    QSpinBox *m_versionsField = nullptr;    // "Versions", 1 to 4
    QCheckBox *m_childrenBox = nullptr;     // "Layout for children"
    QLabel *m_titleLabel = nullptr;
    QLineEdit *m_titleField = nullptr;      // "Title"
    QLabel *m_instructionLabel = nullptr;
    QLineEdit *m_instructionField = nullptr; // "Instruction"
    QCheckBox *m_pageNumbersBox = nullptr;  // "Page numbers"
    QLabel *m_status = nullptr;             // what Save as PDF did
    int m_classWidth = 0;                   // the width the class set's controls need
    bool m_fontChosen = false;              // Change Font has set the editor's font
    Announcer *m_announcer = nullptr;       // what Copy and Print did, for screen readers
};
