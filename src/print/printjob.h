// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the quiz: the program's printer, one job at a time, the printer
// font, a job that sends lines through the page writer, and the same pages as
// a PDF file.
#pragma once

#include "print/pagewriter.h"

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPageSize>
#include <QStringList>

class QLocale;

class QPrintDialog;
class QPrinter;

// The program's printer, one for the whole run: the printer and the settings
// chosen in the print dialog, the number of copies among them, hold for every
// later print.
QPrinter &programPrinter();

// True when Print can go on: an installed printer and a default one to start
// from.
bool printerAvailable();

// True while a job runs; the program prints one job at a time.
bool printJobRunning();

// How a print ended. Failures the print system or the printer may cause are
// returned as these; only an error nobody expects is thrown.
enum class PrintResult {
    Printed,              // printed, or taken by the print system
    WaitsInPausedQueue,   // taken by a queue that is paused: the job waits there
    Cancelled,            // the user cancelled the print dialog
    NoPrinter,            // no printer installed, or none to start from
    JobRunning,           // a job is already running
    CannotStart,          // the printer cannot begin the job
    QueueRefuses,         // the queue is missing (removed meanwhile) or rejects jobs
    NotTaken,             // the print system did not take the finished job
    OutputFailed,         // the printer failed on the way
};

// True for the results that are failures: all but Printed, WaitsInPausedQueue and Cancelled.
bool printFailed(PrintResult result);

// The printer font's height: screen pixels to whole points, points to printer
// dots, halves rounded away from zero.
int pointsFromPixels(int pixels, int screenDpi);
int dotsFromPoints(int points, int printerDpi);

// A copy of the editor font (face, style, character set) at the same height in
// whole points, given in printer dots.
QFont printerFont(const QFont &editorFont, int screenDpi, int printerDpi);

// Prints the class sheet through the page writer (writeClassSheet), in the
// printer font made from the font given (at the screen's dots per inch) and in
// the editor's text colour: one whole job. Waiting window events are handled
// after each page. The job is titled "Numora quiz"; its pages use the printable
// area with no margin beyond the printer's own, or, where margins are given,
// those margins in millimetres. A class set of more than one pupil copy holds
// its copies itself: the printer's own number of copies is set to one for the
// job, and restored after it. Rules of the name line given in millimetres
// (SheetField::ruleMillimetres) are measured in printer dots. Fails when a job
// is already running, when the job cannot start or fails on the way, and, for
// a printer of the print system, when the queue is missing or rejects jobs or
// the print system does not take the finished job; a failed job is aborted and
// the printer left ready for the next. A job taken by a paused queue is no
// failure, but has a result of its own.
PrintResult printSheet(QPrinter &printer, const ClassSheet &sheet, const QFont &font, int screenDpi,
                       const QColor &colour, const QMarginsF &marginsMm = {});

// The lines alone, one printed line each, with what the teacher's sheet adds:
// printSheet of a plain sheet.
PrintResult printLines(QPrinter &printer, const QStringList &lines, const QFont &editorFont, int screenDpi,
                       const QColor &colour, const SheetPages &sheet = {});

// The margins of Save as PDF, in millimetres on every side: a PDF printed at
// actual size keeps its text where a printer's own margins would.
inline constexpr double PdfMarginMm = 15;

// The paper of the locale: Letter where it measures in US units, A4 elsewhere
// (also in the United Kingdom, whose paper is A4).
QPageSize::PageSizeId localePaperSize(const QLocale &locale);

// Writes the pages that printSheet() gives as a PDF file on the paper, with
// text that can be selected, within margins of PdfMarginMm. The file is written beside its place under a
// name of its own, checked whole and on disk, and only then moved into place
// with the permissions of the file it replaces; a symbolic link at the place
// stays, and the file it leads to is written. A failure leaves whatever was
// at the place untouched and no file of the job behind. Printed when the file
// is in place; CannotStart when nothing can be written beside it; OutputFailed
// when the job, the check or the move fails; JobRunning while a job runs.
PrintResult printPdf(const QString &fileName, const ClassSheet &sheet, const QFont &font, int screenDpi,
                     const QColor &colour, QPageSize::PageSizeId paper);

// The print dialog offers no page range: the whole text is printed. Call before
// the dialog shows.
void offerNoPageRange(QPrintDialog &dialog);
