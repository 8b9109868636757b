// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quizpreviewdialog.h"

#include "app/errorbox.h"
#include "print/printjob.h"
#include "widgets/announcer.h"
#include "widgets/look.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

QuizPreviewDialog::QuizPreviewDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm4"));
    // Closing the preview frees it, with its text.
    setAttribute(Qt::WA_DeleteOnClose);
    //: The preview's caption, in a small tool-window title bar.
    setWindowTitle(tr("Print Preview ( You can modify )"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // The buttons' font; the editor has its own.
    setFont(formFont(11));
    createElements();
    placeButtons();
}

void QuizPreviewDialog::createElements()
{
    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("Memo1"));
    m_editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setTabChangesFocus(true);
    m_editor->setFont(formFont(13));
    //: The editor's name for a screen reader.
    m_editor->setAccessibleName(tr("Quiz text"));
    //: The editor's scroll bar, named for a screen reader.
    m_editor->verticalScrollBar()->setAccessibleName(tr("Scroll the quiz text"));

    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("Panel1"));
    m_buttonBar->setFixedHeight(31);
    auto button = [this](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption, m_buttonBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    //: Preview button, 95 pixels wide; the buttons grow for longer texts, and so does the window.
    m_fontButton = button(tr("Change Font"), "BitBtn1");
    //: Preview button, 95 pixels wide; the buttons grow for longer texts, and so does the window.
    m_copyButton = button(tr("Copy to Clipboard"), "BitBtn2");
    //: Preview button, 95 pixels wide; the buttons grow for longer texts, and so does the window.
    m_printButton = button(tr("Print"), "BitBtn3");
    connect(m_fontButton, &QPushButton::clicked, this, guarded(this, &QuizPreviewDialog::chooseFont));
    connect(m_copyButton, &QPushButton::clicked, this, guarded(this, &QuizPreviewDialog::copyAll));
    connect(m_printButton, &QPushButton::clicked, this, guarded(this, &QuizPreviewDialog::print));

    // The editor takes every change of the window's size.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_editor, 1);
    layout->addWidget(m_buttonBar);

    setTabOrder(m_editor, m_fontButton);
    setTabOrder(m_fontButton, m_copyButton);
    setTabOrder(m_copyButton, m_printButton);
    m_editor->setFocus();
    m_announcer = new Announcer(this);
}

// The buttons side by side at the bar's left, 95 pixels wide or as wide as a
// longer text needs, with the designer's gaps. When they need more than the
// designer's width, the window starts as wide as they are and cannot be made
// narrower; otherwise it starts at the designer's size and may shrink, as
// designed.
void QuizPreviewDialog::placeButtons()
{
    constexpr int Left = 4, Top = 4, Gap = 6, Width = 95, Height = 25;
    constexpr QSize ClientSize(305, 348);
    int left = Left;
    for (QPushButton *button : {m_fontButton, m_copyButton, m_printButton}) {
        const int width = std::max(Width, captionWidth(button));
        button->setGeometry(left, Top, width, Height);
        left += width + Gap;
    }
    const int needed = left - Gap + Left;
    if (needed > ClientSize.width())
        setMinimumWidth(needed);
    resize(std::max(ClientSize.width(), needed), ClientSize.height());
}

QString QuizPreviewDialog::quizText() const
{
    return m_editor->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void QuizPreviewDialog::setQuizText(const QString &text)
{
    m_editor->setPlainText(text);
}

void QuizPreviewDialog::chooseFont()
{
    // The dialog finds the font's style by its name. Without one it takes Qt's
    // own name for the weight and slant, in the program's language ("Обычный"),
    // which the face's styles ("Regular") may not match: it would then open on
    // the face's first style, bold italic, and OK would change the quiz. The
    // face's own name for the style it uses avoids that.
    QFont offered = m_editor->font();
    if (offered.styleName().isEmpty())
        offered.setStyleName(QFontInfo(offered).styleName());
    QFontDialog dialog(offered, this);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted)
        m_editor->setFont(dialog.selectedFont());
}

void QuizPreviewDialog::copyAll()
{
    m_editor->selectAll();
    QGuiApplication::clipboard()->setText(quizText());
    //: Said by a screen reader after Copy to Clipboard.
    m_announcer->announce(tr("Copied"));
}

// Any failure of Print, from the dialog to the end of the job, is reported the
// same way; the preview keeps its text, font and selection. A job that waits in
// a paused queue is said, so that nobody waits at the printer for it.
void QuizPreviewDialog::print()
{
    PrintResult result = PrintResult::OutputFailed;
    try {
        result = printThroughDialog();
    } catch (...) {
        // An error nobody expects is reported as any other failure of Print.
    }
    if (result == PrintResult::Printed) {
        //: Said by a screen reader once the print system has taken the quiz.
        m_announcer->announce(tr("Sent to the printer"));
    } else if (printFailed(result)) {
        //: The error box when printing fails in any way.
        showErrorBox(tr("Printer not found!"));
    } else if (result == PrintResult::WaitsInPausedQueue) {
        //: After Print, when the print queue is paused (stopped); %1 is the queue's name.
        QMessageBox::information(this, QStringLiteral("Numora"),
                                 tr("The quiz waits in the print queue \"%1\", which is paused.")
                                     .arg(programPrinter().printerName()));
    }
}

PrintResult QuizPreviewDialog::printThroughDialog()
{
    if (printJobRunning())
        return PrintResult::JobRunning;
    if (m_pdfFile.isEmpty() && !printerAvailable())
        return PrintResult::NoPrinter;

    QPrinter &printer = programPrinter();
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    offerNoPageRange(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return PrintResult::Cancelled;
    // The file overrides the dialog's choice.
    if (!m_pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdfFile);
    }
    return printDisplayLines(printer);
}

PrintResult QuizPreviewDialog::printDisplayLines(QPrinter &printer)
{
    // Taken before the job starts: events handled while it runs cannot change what prints.
    return printLines(printer, displayLines(), m_editor->font(), m_editor->logicalDpiY(),
                      m_editor->palette().color(QPalette::Text));
}

void QuizPreviewDialog::setPdfFile(const QString &fileName)
{
    m_pdfFile = fileName;
}

QStringList QuizPreviewDialog::displayLines() const
{
    updateEditorLayout();
    QTextDocument *document = m_editor->document();
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(document->documentLayout());
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->ensureBlockLayout(block);
        const QString stored = block.text();
        const QTextLayout *wrapped = block.layout();
        for (int i = 0; i < wrapped->lineCount(); ++i) {
            const QTextLine line = wrapped->lineAt(i);
            lines << stored.mid(line.textStart(), line.textLength());
        }
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A hidden window, or one resized a moment ago, may not have passed its size on
// to the editor yet; do it now, so the lines are wrapped at the editor's width.
void QuizPreviewDialog::updateEditorLayout() const
{
    ensurePolished();
    layout()->activate();
    for (QWidget *widget : {static_cast<QWidget *>(m_editor), m_editor->viewport()}) {
        if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
            QResizeEvent resize(widget->size(), QSize());
            QCoreApplication::sendEvent(widget, &resize);
            widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        }
    }
}

void QuizPreviewDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreAtFirstShow(this);
}

void QuizPreviewDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the preview from the editor, the buttons or the window itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Return and keypad Enter press the button with the focus; the editor keeps
    // them for itself, as line breaks. A held key presses once.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto *button = qobject_cast<QPushButton *>(focusWidget());
    if (enter && button && isAncestorOf(button) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (!event->isAutoRepeat())
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
