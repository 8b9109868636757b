#include "quiz/quizpreviewdialog.h"

#include "platform/errorbox.h"
#include "platform/look.h"
#include "quiz/printjob.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <stdexcept>

QuizPreviewDialog::QuizPreviewDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm4"));
    // Closing the preview frees it, with its text.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Preview ( You can modify )"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    createElements();
    resize(305, 348);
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
    m_editor->setAccessibleName(tr("Quiz text"));
    m_editor->verticalScrollBar()->setAccessibleName(tr("Scroll the quiz text"));

    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("Panel1"));
    m_buttonBar->setFixedHeight(31);
    auto button = [this](const char *caption, const char *name, int left) {
        auto *b = new QPushButton(QString::fromLatin1(caption), m_buttonBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 4, 95, 25);
        b->setAutoDefault(false);
        return b;
    };
    m_fontButton = button("Change Font", "BitBtn1", 4);
    m_copyButton = button("Copy to Clipboard", "BitBtn2", 105);
    m_printButton = button("Print", "BitBtn3", 206);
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
    QFontDialog dialog(m_editor->font(), this);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted)
        m_editor->setFont(dialog.selectedFont());
}

void QuizPreviewDialog::copyAll()
{
    m_editor->selectAll();
    QGuiApplication::clipboard()->setText(quizText());
}

// Any failure of Print, from the dialog to the end of the job, is reported the
// same way; the preview keeps its text, font and selection.
void QuizPreviewDialog::print()
{
    try {
        printThroughDialog();
    } catch (...) {
        throw std::runtime_error("Printer not found!");
    }
}

void QuizPreviewDialog::printThroughDialog()
{
    if (printJobRunning())
        throw std::runtime_error("A print job is already running");
    if (!printerAvailable())
        throw std::runtime_error("No printer is installed");

    QPrinter &printer = programPrinter();
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    offerNoPageRange(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    applyPrintToPdfFile(printer);
    printDisplayLines(printer);
}

void QuizPreviewDialog::printDisplayLines(QPrinter &printer)
{
    // Taken before the job starts: events handled while it runs cannot change what prints.
    printLines(printer, displayLines(), m_editor->font(), m_editor->logicalDpiY(),
               m_editor->palette().color(QPalette::Text));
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
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QDialog::keyPressEvent(event);
}
