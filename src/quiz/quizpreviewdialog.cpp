#include "quiz/quizpreviewdialog.h"

#include "platform/errorbox.h"
#include "platform/look.h"
#include "quiz/pagewriter.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

QPrinter *programPrinter = nullptr;
QString printToPdfFile;
bool jobRunning = false;   // one print job at a time, for the whole program

void deleteProgramPrinter()
{
    delete programPrinter;
    programPrinter = nullptr;
}

// n / d to the nearest whole number, halves away from zero (d > 0).
int roundedQuotient(qint64 n, qint64 d)
{
    const qint64 q = (2 * std::abs(n) + d) / (2 * d);
    return int(n < 0 ? -q : q);
}

// Print needs an installed printer, and a default one to start from.
bool printerInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty()
        && !QPrinterInfo::defaultPrinterName().isEmpty();
}

// The page surface of a real job: a painter on the printer, and the measures of
// the painter's font on the printer's own device.
class PrinterSurface : public PageSurface
{
public:
    PrinterSurface(QPrinter &printer, QPainter &painter)
        : m_printer(printer), m_painter(painter), m_metrics(painter.font(), &printer),
          m_width(printer.width()), m_height(printer.height())
    {
    }

    int pageWidth() const override { return m_width; }
    int pageHeight() const override { return m_height; }
    int textWidth(const QString &text) const override { return m_metrics.horizontalAdvance(text); }
    int cellHeight() const override { return m_metrics.ascent() + m_metrics.descent(); }
    int averageCharWidth() const override { return m_metrics.averageCharWidth(); }

    // The painter places text by its baseline.
    void drawText(int x, int y, const QString &text) override
    {
        m_painter.drawText(x, y + m_metrics.ascent(), text);
    }

    void newPage() override
    {
        if (!m_printer.newPage())
            throw std::runtime_error("The printer cannot start a new page");
        // The window stays alive while a long job runs.
        QCoreApplication::processEvents();
    }

private:
    QPrinter &m_printer;
    QPainter &m_painter;
    const QFontMetrics m_metrics;
    const int m_width;
    const int m_height;
};

// A running job. One that fails on the way is aborted, or at least ended, so
// that the printer is free for the next Print.
class RunningJob
{
public:
    explicit RunningJob(QPrinter &printer) : m_printer(printer) { jobRunning = true; }

    ~RunningJob()
    {
        if (painter.isActive()) {
            m_printer.abort();
            if (painter.isActive())
                painter.end();
            renewEngine();
        }
        jobRunning = false;
    }

    void begin()
    {
        if (!painter.begin(&m_printer))
            throw std::runtime_error("The print job cannot start");
    }

    // Ends the page in progress, then the job.
    void end()
    {
        if (!painter.end())
            throw std::runtime_error("The print job cannot end");
    }

    QPainter painter;

private:
    // Qt's PDF-based print engines keep an output stream that failed as failed
    // for good, so every later job would come out empty. Switching the format
    // away and back gives the printer a fresh engine that takes over its
    // settings. A PDF printer can only switch while some printer is installed.
    void renewEngine()
    {
        if (m_printer.outputFormat() == QPrinter::NativeFormat) {
            const QString name = m_printer.printerName();
            m_printer.setOutputFormat(QPrinter::PdfFormat);
            m_printer.setPrinterName(name);
        } else {
            m_printer.setOutputFormat(QPrinter::NativeFormat);
            m_printer.setOutputFormat(QPrinter::PdfFormat);
        }
    }

    QPrinter &m_printer;
};

} // namespace

QPrinter &quizPrinter()
{
    if (!programPrinter) {
        programPrinter = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine(deleteProgramPrinter);
    }
    return *programPrinter;
}

void setPrintToPdfFile(const QString &fileName)
{
    printToPdfFile = fileName;
}

int pointsFromPixels(int pixels, int screenDpi)
{
    return roundedQuotient(qint64(pixels) * 72, screenDpi);
}

int dotsFromPoints(int points, int printerDpi)
{
    return roundedQuotient(qint64(points) * printerDpi, 72);
}

QFont printerFont(const QFont &editorFont, int screenDpi, int printerDpi)
{
    // A font from the font dialog may carry a point size in place of pixels.
    const int pixels = editorFont.pixelSize() > 0
        ? editorFont.pixelSize()
        : int(std::lround(editorFont.pointSizeF() * screenDpi / 72.0));
    QFont font = editorFont;
    font.setPixelSize(std::max(1, dotsFromPoints(pointsFromPixels(pixels, screenDpi), printerDpi)));
    return font;
}

QuizPreviewDialog::QuizPreviewDialog(QWidget *parent) : QDialog(parent)
{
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
    m_editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setTabChangesFocus(true);
    m_editor->setFont(formFont(13));

    m_buttonBar = new QWidget(this);
    m_buttonBar->setFixedHeight(31);
    auto button = [this](const char *caption, int left) {
        auto *b = new QPushButton(QString::fromLatin1(caption), m_buttonBar);
        b->setGeometry(left, 4, 95, 25);
        b->setAutoDefault(false);
        return b;
    };
    m_fontButton = button("Change Font", 4);
    m_copyButton = button("Copy to Clipboard", 105);
    m_printButton = button("Print", 206);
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
    if (jobRunning)
        throw std::runtime_error("A print job is already running");
    const bool toPdf = !printToPdfFile.isEmpty();
    if (!toPdf && !printerInstalled())
        throw std::runtime_error("No printer is installed");

    QPrinter &printer = quizPrinter();
    QPrintDialog dialog(&printer, this);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (toPdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToPdfFile);
    }
    printDisplayLines(printer);
}

void QuizPreviewDialog::printDisplayLines(QPrinter &printer)
{
    if (jobRunning)
        throw std::runtime_error("A print job is already running");
    // Taken before the job starts: events handled while it runs cannot change what prints.
    const QStringList lines = displayLines();
    const QFont font = printerFont(m_editor->font(), m_editor->logicalDpiY(), printer.logicalDpiY());
    const QColor colour = m_editor->palette().color(QPalette::Text);

    RunningJob job(printer);
    printer.setDocName(QString());
    job.begin();
    job.painter.setFont(font);
    job.painter.setPen(colour);
    PrinterSurface surface(printer, job.painter);
    PrinterTextWriter writer(surface);
    const QString lineEnd = QStringLiteral("\r\n");
    for (const QString &line : lines)
        writer.write(line + lineEnd);
    writer.flush();
    job.end();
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
    if (event->key() == Qt::Key_Escape)
        closeOnEscape(event);
    else
        QDialog::keyPressEvent(event);
}

// Esc closes the preview from the editor, the buttons or the window itself.
void QuizPreviewDialog::closeOnEscape(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
}
