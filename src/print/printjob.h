// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the quiz: the program's printer, one job at a time, the printer
// font, and a job that sends lines through the page writer.
#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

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
// told here; only an error nobody expects is thrown.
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

// Prints the lines, one printed line each, through the page writer, in the
// printer font made from the editor font (at the screen's dots per inch) and in
// the editor's text colour: one whole job. Waiting window events are handled after each page.
// The job is titled "Numora quiz", and its pages use the printable area with no
// margin beyond the printer's own. Fails when a job is already running, when the
// job cannot start or fails on the way, and, for a printer of the print system,
// when the queue is missing or rejects jobs or the print system does not take
// the finished job; a failed job is aborted and the printer left ready for the
// next. A job taken by a paused queue is no failure, but is told apart.
PrintResult printLines(QPrinter &printer, const QStringList &lines, const QFont &editorFont, int screenDpi,
                       const QColor &colour);

// The print dialog offers no page range: the whole text is printed. Call before
// the dialog shows.
void offerNoPageRange(QPrintDialog &dialog);
