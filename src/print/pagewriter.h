// SPDX-License-Identifier: GPL-3.0-or-later
// The page layout of a printed quiz: PrinterTextWriter places text line by line
// and page by page on a small measuring and drawing surface. No widgets here;
// the real surface is a QPainter on a QPrinter, tests use a fake one.
#pragma once

#include <QString>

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

    // The print position on the current page.
    int x() const { return m_x; }
    int y() const { return m_y; }

private:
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
