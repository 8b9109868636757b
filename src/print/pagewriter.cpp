// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/pagewriter.h"

#include <algorithm>

namespace {

bool isSurrogatePairAt(const QString &text, qsizetype i)
{
    return i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate();
}

// The length of the first character: a surrogate pair counts as one.
qsizetype firstCharLength(const QString &text)
{
    return isSurrogatePairAt(text, 0) ? 2 : 1;
}

// A surface that measures like another and keeps what would be drawn, so that
// it can be drawn on the other later, or dropped.
class RecordingSurface : public PageSurface
{
public:
    explicit RecordingSurface(const PageSurface &real) : m_real(real) {}

    int pageWidth() const override { return m_real.pageWidth(); }
    int pageHeight() const override { return m_real.pageHeight(); }
    int textWidth(const QString &text) const override { return m_real.textWidth(text); }
    int cellHeight() const override { return m_real.cellHeight(); }
    int averageCharWidth() const override { return m_real.averageCharWidth(); }
    void drawText(int x, int y, const QString &text) override { m_drawn.append({x, y, text}); }
    void newPage() override
    {
        m_drawn.append({0, 0, QString(), true});
        pageBegun = true;
    }

    void replayOn(PageSurface &surface) const
    {
        for (const Drawn &drawn : m_drawn) {
            if (drawn.page)
                surface.newPage();
            else
                surface.drawText(drawn.x, drawn.y, drawn.text);
        }
    }

    bool pageBegun = false;

private:
    struct Drawn {
        int x;
        int y;
        QString text;
        bool page = false;
    };
    const PageSurface &m_real;
    QList<Drawn> m_drawn;
};

const QString LineEnd = QStringLiteral("\r\n");

} // namespace

PrinterTextWriter::PrinterTextWriter(PageSurface &surface)
    : m_surface(surface), m_w(surface.pageWidth()), m_h(surface.pageHeight())
{
}

PrinterTextWriter::PrinterTextWriter(const PrinterTextWriter &state, PageSurface &surface)
    : m_surface(surface), m_x(state.m_x), m_y(state.m_y), m_w(state.m_w), m_h(state.m_h),
      m_lineHeight(state.m_lineHeight), m_pending(state.m_pending)
{
}

void PrinterTextWriter::write(const QString &text)
{
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c != u'\t' && c != u'\n' && c != u'\f' && c != u'\r')
            continue;
        m_pending += QStringView(text).mid(runStart, i - runStart);
        runStart = i + 1;
        flush();
        if (c == u'\t')
            tab();
        else if (c == u'\n')
            lineBreak();
        else if (c == u'\f')
            newPage();
    }
    m_pending += QStringView(text).mid(runStart);
}

void PrinterTextWriter::flush()
{
    if (m_pending.isEmpty())
        return;
    const QString piece = m_pending;
    m_pending.clear();
    drawPiece(piece);
}

// Draws as much of the piece as fits on the line, then goes on at the left
// edge of the next line until all of it is drawn.
void PrinterTextWriter::drawPiece(const QString &piece)
{
    QString rest = piece;
    while (!rest.isEmpty()) {
        int fullWidth = 0;
        qsizetype length = fittingLength(rest, fullWidth);
        // Nothing fits even on an empty line: a character wider than the page.
        // Draw it anyway and let the surface clip it, so the print always ends.
        if (length == 0 && m_x == 0)
            length = firstCharLength(rest);
        raiseLineHeight();
        if (length > 0)
            m_surface.drawText(m_x, m_y, rest.left(length));
        if (length < rest.size()) {
            rest.remove(0, length);
            lineBreak();
        } else {
            m_x += fullWidth;
            rest.clear();
        }
    }
}

// The length of the longest leading part of text that fits between x and W.
// fullWidth is set to the width of the whole text. A binary search over the
// prefix length; widths are taken to grow with length. Where a surface breaks
// that, the part found still fits and the next character does not, so the
// line never runs past W and every call makes progress.
qsizetype PrinterTextWriter::fittingLength(const QString &text, int &fullWidth) const
{
    const auto fits = [this](int width) { return qint64(m_x) + width <= m_w; };
    fullWidth = m_surface.textWidth(text);
    if (fits(fullWidth))
        return text.size();

    qsizetype lo = 0;            // fits, or is the empty part
    qsizetype hi = text.size();  // does not fit
    while (hi - lo > 1) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (fits(m_surface.textWidth(text.left(mid))))
            lo = mid;
        else
            hi = mid;
    }
    // Never split a surrogate pair: the half would print as garbage.
    if (lo > 0 && isSurrogatePairAt(text, lo - 1))
        --lo;
    return lo;
}

void PrinterTextWriter::raiseLineHeight()
{
    const int cell = m_surface.cellHeight();
    if (cell > m_lineHeight)
        m_lineHeight = cell + 2;
}

// Moves x to the first multiple of T greater than x + 1.
void PrinterTextWriter::tab()
{
    const int t = tabWidth();
    m_x = ((m_x + 1) / t + 1) * t;
    if (m_x > m_w)
        lineBreak();
}

// T is eight average characters. A font that reports no average width falls
// back to eight spaces, and to one dot, so a tab never divides by zero.
int PrinterTextWriter::tabWidth() const
{
    const int average = m_surface.averageCharWidth();
    if (average > 0)
        return 8 * average;
    const int space = m_surface.textWidth(QStringLiteral(" "));
    return space > 0 ? 8 * space : 1;
}

void PrinterTextWriter::lineBreak()
{
    m_x = 0;
    m_y += m_lineHeight > 0 ? m_lineHeight : m_surface.cellHeight();
    // The next line must leave room for two text lines; after an empty line
    // (h = 0) the page only ends once y has passed its foot.
    if (m_y > m_h - 2 * m_lineHeight)
        newPage();
    m_lineHeight = 0;
}

void PrinterTextWriter::newPage()
{
    m_x = 0;
    m_y = 0;
    m_surface.newPage();
}

// The text is written once on a recording, which is then drawn, or, when the
// text must go over, dropped; so each piece is measured once where it stays.
void PrinterTextWriter::writeKept(const QString &text)
{
    RecordingSurface recording(m_surface);
    PrinterTextWriter copy(*this, recording);
    copy.write(text);
    copy.flush();
    if (recording.pageBegun && !atPageTop() && !text.contains(QLatin1Char('\f'))) {
        beginPage();
        write(text);
        flush();
        return;
    }
    recording.replayOn(m_surface);
    m_x = copy.m_x;
    m_y = copy.m_y;
    m_lineHeight = copy.m_lineHeight;
    m_pending.clear();
}

void PrinterTextWriter::beginPage()
{
    flush();
    newPage();
    m_lineHeight = 0;
}

void PrinterTextWriter::writeColumns(const QStringList &entries)
{
    flush();
    if (m_x > 0)
        lineBreak();
    if (entries.isEmpty())
        return;
    int widest = 0;
    for (const QString &entry : entries)
        widest = std::max(widest, m_surface.textWidth(entry));
    // Half a tab between columns.
    const int gap = tabWidth() / 2;
    const int step = widest + gap;
    const int columns = step > 0 ? std::max(1, int((qint64(m_w) + gap) / step)) : 1;
    const bool fits = widest <= m_w;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const int column = int(i % columns);
        m_x = column * step;
        // Every entry fits its column as measured; only one wider than the page is broken.
        if (fits) {
            raiseLineHeight();
            m_surface.drawText(m_x, m_y, entries[i]);
        } else {
            drawPiece(entries[i]);
        }
        if (column == columns - 1 || i == entries.size() - 1)
            lineBreak();
    }
}

void writeSheet(PrinterTextWriter &writer, const QStringList &lines, const SheetPages &sheet)
{
    if (!sheet.heading.isEmpty())
        writer.write(sheet.heading + LineEnd + LineEnd);
    const auto kept = [&sheet](qsizetype i) { return i < sheet.keepWithNext.size() && sheet.keepWithNext[i]; };
    for (qsizetype i = 0; i < lines.size();) {
        if (!kept(i)) {
            writer.write(lines[i++] + LineEnd);
            continue;
        }
        QString run;
        for (; i < lines.size() && kept(i); ++i)
            run += lines[i] + LineEnd;
        writer.writeKept(run);
    }
    writer.flush();
    if (!sheet.keyPage)
        return;
    if (!writer.atPageTop())
        writer.beginPage();
    writer.write(sheet.keyTitle + LineEnd + LineEnd);
    writer.writeColumns(sheet.keyEntries);
    writer.flush();
}
