#include "quiz/ppre.h"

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

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    // Closing the preview frees it, with its text.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Preview ( You can modify )"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    createElements();
    resize(305, 348);
}

void TForm4::createElements()
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);
    Memo1->setFont(formFont(13));

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(31);
    auto button = [this](const char *caption, int left) {
        auto *b = new QPushButton(QString::fromLatin1(caption), Panel1);
        b->setGeometry(left, 4, 95, 25);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = button("Change Font", 4);
    BitBtn2 = button("Copy to Clipboard", 105);
    BitBtn3 = button("Print", 206);
    connect(BitBtn1, &QPushButton::clicked, this, guarded(this, &TForm4::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, guarded(this, &TForm4::BitBtn2Click));
    connect(BitBtn3, &QPushButton::clicked, this, guarded(this, &TForm4::BitBtn3Click));

    // The editor takes every change of the window's size.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo1, 1);
    layout->addWidget(Panel1);

    setTabOrder(Memo1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    Memo1->setFocus();
}

QString TForm4::quizText() const
{
    return Memo1->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void TForm4::setQuizText(const QString &text)
{
    Memo1->setPlainText(text);
}

void TForm4::BitBtn1Click()
{
    QFontDialog dialog(Memo1->font(), this);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted)
        Memo1->setFont(dialog.selectedFont());
}

void TForm4::BitBtn2Click()
{
    Memo1->selectAll();
    QGuiApplication::clipboard()->setText(quizText());
}

// Any failure of Print, from the dialog to the end of the job, is reported the
// same way; the preview keeps its text, font and selection.
void TForm4::BitBtn3Click()
{
    try {
        printThroughDialog();
    } catch (...) {
        throw std::runtime_error("Printer not found!");
    }
}

void TForm4::printThroughDialog()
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

void TForm4::printDisplayLines(QPrinter &printer)
{
    if (jobRunning)
        throw std::runtime_error("A print job is already running");
    // Taken before the job starts: events handled while it runs cannot change what prints.
    const QStringList lines = displayLines();
    const QFont font = printerFont(Memo1->font(), Memo1->logicalDpiY(), printer.logicalDpiY());
    const QColor colour = Memo1->palette().color(QPalette::Text);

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

QStringList TForm4::displayLines() const
{
    updateEditorLayout();
    QTextDocument *document = Memo1->document();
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
void TForm4::updateEditorLayout() const
{
    ensurePolished();
    layout()->activate();
    for (QWidget *widget : {static_cast<QWidget *>(Memo1), Memo1->viewport()}) {
        if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
            QResizeEvent resize(widget->size(), QSize());
            QCoreApplication::sendEvent(widget, &resize);
            widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        }
    }
}

void TForm4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreAtFirstShow(this);
}

void TForm4::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        FormKeyPress(event);
    else
        QDialog::keyPressEvent(event);
}

// Esc closes the preview from the editor, the buttons or the window itself.
void TForm4::FormKeyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
}
