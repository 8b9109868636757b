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
// from, or a PDF file set for tests.
bool printerAvailable();

// True while a job runs; the program prints one job at a time.
bool printJobRunning();

// Sends every later print to this PDF file in place of the chosen printer, and
// lets Print go on when no printer is installed. An empty name restores the
// printer. For tests.
void setPrintToPdfFile(const QString &fileName);

// Points the printer at the PDF file set for tests, if any; called after the
// print dialog, whose choice the file overrides.
void applyPrintToPdfFile(QPrinter &printer);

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
// margin beyond the printer's own. Throws when a job is already running, when
// the job cannot start or fails on the way, and, for a printer of the print
// system, when the queue is missing or rejects jobs or the print system does not
// take the finished job; a failed job is aborted and the printer left ready for
// the next.
void printLines(QPrinter &printer, const QStringList &lines, const QFont &editorFont, int screenDpi,
                const QColor &colour);

// The print dialog offers no page range: the whole text is printed. Call before
// the dialog shows.
void offerNoPageRange(QPrintDialog &dialog);
