// SPDX-License-Identifier: GPL-3.0-or-later
// The page layout of a printed quiz: PrinterTextWriter places text line by line
// and page by page on a small measuring and drawing surface, writeSheet adds
// the teacher's sheet (a heading, questions kept whole, the key page), and
// writeClassSheet a class set (pupil copies in versions, the layout for
// children, page numbers, the key once at the end). No widgets here; the real
// surface is a QPainter on a QPrinter or a PDF file, tests use a fake one.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class PageSurface
{
public:
    virtual ~PageSurface() = default;
    virtual int pageWidth() const = 0;                   // W: printable width in dots
    virtual int pageHeight() const = 0;                  // H: printable height in dots
    virtual int textWidth(const QString &text) const = 0;
    virtual int cellHeight() const = 0;                  // ascent + descent, no leading
    virtual int averageCharWidth() const = 0;
    virtual void drawText(int x, int y, const QString &text) = 0;   // (x, y) is the top-left corner
    virtual void newPage() = 0;                          // ends the page, begins the next
};

class PrinterTextWriter
{
public:
    // Begins the job on page 1: x = 0, y = 0, h = 0, W and H read from the surface.
    // The font measures are read when they are needed, so the font may be set later.
    explicit PrinterTextWriter(PageSurface &surface);

    // Takes characters in order; tab, LF, FF and CR act, runs of other characters are drawn.
    void write(const QString &text);

    // Draws what is still pending. The caller then ends the page and the job.
    void flush();

    // True while nothing has been placed on the current page.
    bool atPageTop() const { return m_x == 0 && m_y == 0 && m_pending.isEmpty(); }

    // Writes the text, and draws what is pending, as one piece of the page: when
    // a new page would begin within it or right after it, the text starts the
    // next page instead, unless it begins a page already or holds a form feed.
    void writeKept(const QString &text);

    // Ends the current page and begins the next.
    void beginPage();

    // The entries side by side in columns of equal width, as many as the page
    // holds, a row of them to a line; from the start of a line.
    void writeColumns(const QStringList &entries);

    // The print position on the current page.
    int x() const { return m_x; }
    int y() const { return m_y; }

private:
    // A writer in the same state on another surface.
    PrinterTextWriter(const PrinterTextWriter &state, PageSurface &surface);

    void drawPiece(const QString &piece);
    qsizetype fittingLength(const QString &text, int &fullWidth) const;
    void raiseLineHeight();
    void tab();
    int tabWidth() const;
    void lineBreak();
    void newPage();

    PageSurface &m_surface;
    int m_x = 0;
    int m_y = 0;
    int m_w = 0;
    int m_h = 0;
    int m_lineHeight = 0;   // h
    QString m_pending;
};

// What the teacher's sheet adds around a text's lines. Left empty, it adds
// nothing and the lines print as they are.
struct SheetPages {
    QString heading;            // the first page's first line, followed by an empty line; empty: none
    QList<bool> keepWithNext;   // per line: stays on one page with the line after it; empty: none
    bool keyPage = false;       // the key after the text, from the top of a page of its own
    QString keyTitle;           // the key page's first line, followed by an empty line
    QStringList keyEntries;     // the key, in columns across the page
};

// Writes each line followed by CR LF, with what the sheet adds, and draws what
// is pending. A run of lines kept with the next line starts a new page when
// otherwise a page would end within it or right after it, unless it begins a
// page already or holds a form feed of its own.
void writeSheet(PrinterTextWriter &writer, const QStringList &lines, const SheetPages &sheet);

// A piece of the pupils' text as the layout for children sets it: a question
// with its four options, or a line of other text (no options).
struct SheetItem {
    QString text;              // "3-) 45 : 9 = ?", or the other text
    QStringList options;       // "a) 5", "b) 12", "c) 7", "d) 9"; empty for other text
};

// One version of the pupils' text.
struct SheetText {
    QStringList topLines;      // above the name line on the first page: title, instruction, version
    QString heading;           // the name line of the preview's layout; empty: none
    QStringList lines;         // the preview's display lines
    QList<bool> keepWithNext;  // per display line: stays on one page with the line after it
    QList<SheetItem> items;    // the same text for the layout for children
    QString keyTitle;          // the title of this version's key
    QStringList keyEntries;    // its key, "N-) x"
};

// A field of the name line in the layout for children: the label, a rule to
// write on of at least ruleWidth dots, and what follows the rule ("/ 12").
struct SheetField {
    QString label;
    int ruleWidth = 0;            // in dots
    QString after;
    double ruleMillimetres = 0;   // where given, the print job sets ruleWidth from it
};

// What a whole class set prints. With one copy of one version, neither the
// layout for children nor page numbers, and no lines above the name line, it
// is the teacher's sheet of writeSheet, page for page.
struct ClassSheet {
    QList<SheetText> versions;     // the pupil copies cycle through them, A first
    int copies = 1;                // pupil copies
    bool keyPage = false;          // the key once, after the last copy: each version's under its title
    bool forChildren = false;      // set by the page from the items, not by the display lines
    QList<SheetField> nameFields;  // the name line of the layout for children; empty: none
    bool pageNumbers = false;      // "Page k of n" at every page's foot, per copy and for the key
    QString pageNumberText;        // "Page %1 of %2"
    QString pageTopLine;           // at the top of a copy's pages after the first, with page numbers
};

// Writes the whole class set on the surface, from its first page: the pupil
// copies one after the other, each from the top of a page, then the key.
void writeClassSheet(PageSurface &surface, const ClassSheet &sheet);

// True when the class set is the plain teacher's sheet of its one version.
bool isPlainSheet(const ClassSheet &sheet);
