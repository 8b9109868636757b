// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printjob.h"

#include "print/pagewriter.h"
#include "print/printsystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QPrinter *thePrinter = nullptr;
QPrinter *thePdfPrinter = nullptr;
bool jobRunning = false;   // one print job at a time, for the whole program

void deletePrinter()
{
    delete thePrinter;
    thePrinter = nullptr;
}

void deletePdfPrinter()
{
    delete thePdfPrinter;
    thePdfPrinter = nullptr;
}

// The printer of Save as PDF, made once: making one asks the print system for
// its default printer, which takes longer than writing a page. A job that
// fails drops it, since Qt's PDF engine stays failed for good.
QPrinter &pdfPrinter()
{
    static const bool deletedAtExit = (qAddPostRoutine(deletePdfPrinter), true);
    Q_UNUSED(deletedAtExit);
    if (!thePdfPrinter)
        thePdfPrinter = new QPrinter(QPrinter::HighResolution);
    thePdfPrinter->setOutputFormat(QPrinter::PdfFormat);
    return *thePdfPrinter;
}

// n / d to the nearest whole number, halves away from zero (d > 0).
int roundedQuotient(qint64 n, qint64 d)
{
    const qint64 q = (2 * std::abs(n) + d) / (2 * d);
    return int(n < 0 ? -q : q);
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
        if (!m_failed)
            m_painter.drawText(x, y + m_metrics.ascent(), text);
    }

    // A page the printer cannot start fails the job: the writer runs on to the
    // end of the text, drawing nothing more.
    void newPage() override
    {
        if (m_failed)
            return;
        m_failed = !m_printer.newPage();
        // The window stays alive while a long job runs.
        QCoreApplication::processEvents();
    }

    bool failed() const { return m_failed; }

private:
    QPrinter &m_printer;
    QPainter &m_painter;
    const QFontMetrics m_metrics;
    const int m_width;
    const int m_height;
    bool m_failed = false;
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

    bool begin() { return painter.begin(&m_printer); }

    // Ends the page in progress, then the job.
    bool end() { return painter.end(); }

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

// The default printer as the print system names it, where Qt knows that printer.
// The print system also honours the user's choice (the PRINTER and LPDEST
// variables, lpoptions -d), which Qt does not see: with PRINTER set, Qt finds no
// default at all and starts on whichever printer comes first.
QString defaultPrinterName()
{
    const QString named = defaultPrintQueue();
    if (!named.isEmpty() && QPrinterInfo::availablePrinterNames().contains(named))
        return named;
    return QPrinterInfo::defaultPrinterName();
}

} // namespace

QPrinter &programPrinter()
{
    if (!thePrinter) {
        thePrinter = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine(deletePrinter);
        const QString name = defaultPrinterName();
        if (!name.isEmpty() && thePrinter->outputFormat() == QPrinter::NativeFormat)
            thePrinter->setPrinterName(name);
    }
    return *thePrinter;
}

bool printerAvailable()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty() && !defaultPrinterName().isEmpty();
}

bool printJobRunning()
{
    return jobRunning;
}

bool printFailed(PrintResult result)
{
    return result != PrintResult::Printed && result != PrintResult::WaitsInPausedQueue
           && result != PrintResult::Cancelled;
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

PrintResult printSheet(QPrinter &printer, const ClassSheet &sheet, const QFont &font, int screenDpi,
                       const QColor &colour, const QMarginsF &marginsMm)
{
    if (jobRunning)
        return PrintResult::JobRunning;
    const QFont printerFace = printerFont(font, screenDpi, printer.logicalDpiY());

    RunningJob job(printer);
    // A title for the print queues, and for the file a PDF printer names after it.
    //: The print job's title in the print queues; a PDF printer names its file after it.
    printer.setDocName(QCoreApplication::translate("PrintJob", "Numora quiz"));
    if (marginsMm.isNull()) {
        // The page is the printable area, with no margin beyond the printer's own.
        const QPageLayout layout = printer.pageLayout();
        printer.setPageMargins(layout.minimumMargins(), layout.units());
    } else {
        printer.setPageMargins(marginsMm, QPageLayout::Millimeter);
    }
    // The class set holds its copies: the printer makes none of its own.
    const int printerCopies = printer.copyCount();
    auto restoreCopies = qScopeGuard([&printer, printerCopies] { printer.setCopyCount(printerCopies); });
    if (sheet.copies > 1)
        printer.setCopyCount(1);
    else
        restoreCopies.dismiss();
    ClassSheet measured = sheet;
    for (SheetField &field : measured.nameFields) {
        if (field.ruleMillimetres > 0)
            field.ruleWidth = int(std::lround(field.ruleMillimetres / 25.4 * printer.resolution()));
    }
    // Qt's engine hands the job to the print system as it ends, and does not tell
    // whether it was taken: ask before (the queue exists and takes jobs) and after.
    const bool toPrintSystem = printer.outputFormat() == QPrinter::NativeFormat;
    if (toPrintSystem && !printQueueAcceptsJobs(printer.printerName()))
        return PrintResult::QueueRefuses;
    if (!job.begin())
        return PrintResult::CannotStart;
    job.painter.setFont(printerFace);
    job.painter.setPen(colour);
    PrinterSurface surface(printer, job.painter);
    writeClassSheet(surface, measured);
    if (surface.failed())
        return PrintResult::OutputFailed;   // the running job is aborted on the way out
    if (!job.end())
        return PrintResult::OutputFailed;
    if (toPrintSystem && !lastPrintRequestSucceeded())
        return PrintResult::NotTaken;
    // A paused queue holds the job until someone resumes it.
    if (toPrintSystem && printQueuePaused(printer.printerName()))
        return PrintResult::WaitsInPausedQueue;
    return PrintResult::Printed;
}

PrintResult printLines(QPrinter &printer, const QStringList &lines, const QFont &editorFont, int screenDpi,
                       const QColor &colour, const SheetPages &sheet)
{
    ClassSheet classSheet;
    SheetText text;
    text.heading = sheet.heading;
    text.lines = lines;
    text.keepWithNext = sheet.keepWithNext;
    text.keyTitle = sheet.keyTitle;
    text.keyEntries = sheet.keyEntries;
    classSheet.versions << text;
    classSheet.keyPage = sheet.keyPage;
    return printSheet(printer, classSheet, editorFont, screenDpi, colour);
}

QPageSize::PageSizeId localePaperSize(const QLocale &locale)
{
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

namespace {

// Makes a new, empty file beside the target under a hidden name of its own,
// with the modes any new file of the user gets. Empty when none can be made.
QString createBeside(const QFileInfo &target)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = target.absolutePath() + QStringLiteral("/.") + target.fileName().left(64)
                             + QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate(), 36)
                             + QStringLiteral(".part");
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!file.exists())
            return {};   // the folder takes no new file
    }
    return {};
}

// True when the file is a whole PDF, from its header to its end-of-file mark,
// and is on the disk.
bool wholeOnDisk(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size < 16 || file.read(5) != "%PDF-" || !file.seek(std::max<qint64>(0, size - 1024)))
        return false;
    if (!file.readAll().contains("%%EOF"))
        return false;
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        return false;
#endif
    return true;
}

std::filesystem::path nativePath(const QString &name)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(name.toStdWString());
#else
    const QByteArray bytes = QFile::encodeName(name);
    return std::filesystem::path(std::string(bytes.constData(), size_t(bytes.size())));
#endif
}

// The file a save writes: where a symbolic link leads (through links to
// links), so that the link stays and its file takes the new content, as
// editors write; the path itself otherwise.
QFileInfo writtenThrough(const QString &fileName)
{
    QFileInfo file(fileName);
    for (int depth = 0; depth < 40 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file;
}

// Moves the finished file over the target in one step, with the permissions
// of a file it replaces.
bool moveIntoPlace(const QString &from, const QString &to)
{
    if (QFile::exists(to) && !QFile::setPermissions(from, QFile::permissions(to)))
        return false;
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    return !error;
}

} // namespace

PrintResult printPdf(const QString &fileName, const ClassSheet &sheet, const QFont &font, int screenDpi,
                     const QColor &colour, QPageSize::PageSizeId paper)
{
    if (jobRunning)
        return PrintResult::JobRunning;
    const QFileInfo target = writtenThrough(fileName);
    const QString part = createBeside(target);
    if (part.isEmpty())
        return PrintResult::CannotStart;
    // Whatever fails from here on, the part goes and the target stays as it was.
    auto removePart = qScopeGuard([&part] { QFile::remove(part); });

    QPrinter &printer = pdfPrinter();
    printer.setOutputFileName(part);
    printer.setPageSize(QPageSize(paper));
    const PrintResult result = printSheet(printer, sheet, font, screenDpi, colour,
                                          QMarginsF(PdfMarginMm, PdfMarginMm, PdfMarginMm, PdfMarginMm));
    if (result != PrintResult::Printed) {
        deletePdfPrinter();
        return result;
    }
    if (!wholeOnDisk(part) || !moveIntoPlace(part, target.absoluteFilePath()))
        return PrintResult::OutputFailed;
    removePart.dismiss();
    return PrintResult::Printed;
}

namespace {

// Hides the page range group of Qt's print dialog each time the dialog shows:
// the dialog puts it back on showing, whatever its options say.
class NoPageRange : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *range = watched->findChild<QGroupBox *>(QStringLiteral("gbPrintRange"))) {
                range->hide();
                range->setEnabled(false);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void offerNoPageRange(QPrintDialog &dialog)
{
    dialog.installEventFilter(new NoPageRange(&dialog));
    if (QPrinter *printer = dialog.printer())
        printer->setPrintRange(QPrinter::AllPages);
}
