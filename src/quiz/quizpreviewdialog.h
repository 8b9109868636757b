// QuizPreviewDialog: the print preview. The quiz text in an editor that the user may
// change, with Change Font, Copy to Clipboard and Print.
#pragma once

#include <QDialog>
#include <QFont>
#include <QStringList>

class QPlainTextEdit;
class QPrinter;
class QPushButton;

// The program's printer, one for the whole run: the printer and the settings
// chosen in the print dialog, the number of copies among them, hold for every
// later print.
QPrinter &quizPrinter();

// Sends every later print to this PDF file in place of the chosen printer, and
// lets Print go on when no printer is installed. An empty name restores the
// printer. For tests.
void setPrintToPdfFile(const QString &fileName);

// The printer font's height: screen pixels to whole points, points to printer
// dots, halves rounded away from zero.
int pointsFromPixels(int pixels, int screenDpi);
int dotsFromPoints(int points, int printerDpi);

// A copy of the editor font (face, style, character set) at the same height in
// whole points, given in printer dots.
QFont printerFont(const QFont &editorFont, int screenDpi, int printerDpi);

class QuizPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QuizPreviewDialog(QWidget *parent = nullptr);

    // The stored lines, joined by CR LF.
    QString quizText() const;
    void setQuizText(const QString &text);

    QPlainTextEdit *m_editor = nullptr;
    QWidget *m_buttonBar = nullptr;
    QPushButton *m_fontButton = nullptr;   // "Change Font"
    QPushButton *m_copyButton = nullptr;   // "Copy to Clipboard"
    QPushButton *m_printButton = nullptr;   // "Print"

    void chooseFont();
    void copyAll();
    void print();

    // The editor's display lines as it wraps them now; an empty last one is left out.
    QStringList displayLines() const;

    // Prints the display lines on the printer, one printed line each: the job
    // without the dialog. Throws when the job cannot start or fails on the way.
    void printDisplayLines(QPrinter &printer);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createElements();
    void closeOnEscape(QKeyEvent *event);
    void printThroughDialog();
    void updateEditorLayout() const;
};
