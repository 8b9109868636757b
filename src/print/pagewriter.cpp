// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/pagewriter.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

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
    // A class set's later pages may leave room at their top.
    m_h = m_surface.pageHeight();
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
    m_h = m_surface.pageHeight();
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

namespace {

// A surface that lays out one pupil copy, or the key, page by page before any
// of it is printed, so that its pages can be counted ("Page 1 of 3"), and the
// same copy printed again without being laid out again. A page may begin with
// a line of its own (the name line, the key's title), and may keep room at its
// foot for its number: the layout is given the height that remains.
class PagedRecording : public PageSurface
{
public:
    PagedRecording(const PageSurface &real, int footRoom, int topRoom)
        : m_real(real), m_footRoom(footRoom), m_topRoom(topRoom)
    {
        m_pages.append(Page());
    }

    int pageWidth() const override { return m_real.pageWidth(); }
    int pageHeight() const override
    {
        return m_real.pageHeight() - m_footRoom - (m_pages.last().top.isEmpty() ? 0 : m_topRoom);
    }
    int textWidth(const QString &text) const override { return m_real.textWidth(text); }
    int cellHeight() const override { return m_real.cellHeight(); }
    int averageCharWidth() const override { return m_real.averageCharWidth(); }
    void drawText(int x, int y, const QString &text) override
    {
        Page &page = m_pages.last();
        page.drawn.append({x, y + (page.top.isEmpty() ? 0 : m_topRoom), text});
    }
    void newPage() override { m_pages.append(Page{m_top, {}}); }

    // The line that pages begun from now on start with; empty: none.
    void setPageTop(const QString &line) { m_top = line; }

    // The pages, without empty ones at the end: a text that ends with a line
    // break at a page's foot leaves no empty page in a class set.
    qsizetype pageCount() const
    {
        qsizetype count = m_pages.size();
        while (count > 1 && m_pages[count - 1].drawn.isEmpty())
            --count;
        return count;
    }

    // Draws the pages on the surface from the page in progress on, each with
    // its top line and, when numberText is given, "Page k of n" at its foot.
    void replayOn(PageSurface &surface, const QString &numberText) const
    {
        const qsizetype count = pageCount();
        for (qsizetype k = 0; k < count; ++k) {
            const Page &page = m_pages[k];
            if (k > 0)
                surface.newPage();
            if (!page.top.isEmpty())
                surface.drawText(0, 0, page.top);
            for (const Drawn &drawn : page.drawn)
                surface.drawText(drawn.x, drawn.y, drawn.text);
            if (!numberText.isEmpty()) {
                const QString number = numberText.arg(k + 1).arg(count);
                const int x = std::max(0, (surface.pageWidth() - surface.textWidth(number)) / 2);
                surface.drawText(x, surface.pageHeight() - surface.cellHeight(), number);
            }
        }
    }

private:
    struct Drawn {
        int x;
        int y;
        QString text;
    };
    struct Page {
        QString top;
        QList<Drawn> drawn;
    };
    const PageSurface &m_real;
    const int m_footRoom;
    const int m_topRoom;
    QString m_top;
    QList<Page> m_pages;
};

// The text broken into lines no wider than width: at blanks where it can, and
// inside a word only where the word alone is wider.
QStringList wrapWords(const PageSurface &surface, const QString &text, int width)
{
    QStringList lines;
    QString line;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString word : words) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (surface.textWidth(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line.clear();
        // A word wider than the line: as much as fits, line by line.
        while (surface.textWidth(word) > width && word.size() > 1) {
            qsizetype fit = 1;
            while (fit < word.size() && surface.textWidth(word.left(fit + 1)) <= width)
                ++fit;
            if (fit < word.size() && word.at(fit).isLowSurrogate() && fit > 1)
                --fit;
            lines << word.left(fit);
            word.remove(0, fit);
        }
        line = word;
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// A rule of underscores at least width dots long.
QString ruleOf(const PageSurface &surface, int width)
{
    const int underscore = std::max(1, surface.textWidth(QStringLiteral("_")));
    return QString(std::max(1, (width + underscore - 1) / underscore), QLatin1Char('_'));
}

QString fieldText(const PageSurface &surface, const SheetField &field)
{
    QString text = field.label + QLatin1Char(' ') + ruleOf(surface, field.ruleWidth);
    if (!field.after.isEmpty())
        text += QLatin1Char(' ') + field.after;
    return text;
}

// What a question or a line of text takes in a column: its draws, from the
// block's top-left corner, and its height.
struct Block {
    struct Part {
        int x;
        int y;
        QString text;
    };
    QList<Part> parts;
    int height = 0;
    bool fits = true;   // nothing in it wider than the column, the question on one line
};

// A question: its line, then its options, indented by an em: on one line with
// at least 2 em between them, else on two lines in two columns (so four
// options give two lines of two, never three and one). The gaps grow to 4 em
// where the column has the room.
Block questionBlock(const PageSurface &surface, const SheetItem &item, int width, int em)
{
    Block block;
    const int line = surface.cellHeight() + 2;
    const QStringList textLines = wrapWords(surface, item.text, width);
    block.fits = textLines.size() == 1;
    for (const QString &text : textLines) {
        block.parts.append({0, block.height, text});
        block.height += line;
    }
    const int count = int(item.options.size());
    if (count == 0)
        return block;
    const int indent = em;
    const int room = width - indent;
    QList<int> widths;
    for (const QString &option : item.options)
        widths << surface.textWidth(option);
    // The widths of the columns of options when `perLine` stand on a line.
    const auto columnsOf = [&widths, count](int perLine) {
        QList<int> columns(perLine, 0);
        for (int i = 0; i < count; ++i)
            columns[i % perLine] = std::max(columns[i % perLine], widths[i]);
        return columns;
    };
    const auto sum = [](const QList<int> &values) { return std::accumulate(values.begin(), values.end(), 0); };
    int perLine = count;
    QList<int> columns = columnsOf(perLine);
    if (count > 1 && sum(columns) + (perLine - 1) * 2 * em > room) {
        perLine = (count + 1) / 2;
        columns = columnsOf(perLine);
        if (sum(columns) + (perLine - 1) * 2 * em > room)
            block.fits = false;
    }
    const int gap = perLine > 1 ? std::clamp((room - sum(columns)) / (perLine - 1), 2 * em, 4 * em) : 0;
    QList<int> lefts;
    for (int c = 0, x = indent; c < perLine; ++c) {
        lefts << x;
        x += columns[c] + gap;
    }
    for (int i = 0; i < count; ++i) {
        const int column = i % perLine;
        block.parts.append({lefts[column], block.height, item.options[i]});
        if (column == perLine - 1 || i == count - 1)
            block.height += line;
    }
    return block;
}

Block textBlock(const PageSurface &surface, const SheetItem &item, int width)
{
    Block block;
    const int line = surface.cellHeight() + 2;
    for (const QString &text : wrapWords(surface, item.text, width)) {
        block.parts.append({0, block.height, text});
        block.height += line;
    }
    return block;
}

// The layout for children: the lines above the name line and the name line
// across the page, then the questions in two columns where every question fits
// half the width (else in one), down the left column, then the right, with
// room to write after each.
void writeForChildren(PageSurface &surface, const SheetText &text, const QList<SheetField> &fields)
{
    const int width = surface.pageWidth();
    const int cell = surface.cellHeight();
    const int line = cell + 2;
    const int em = std::max(1, surface.textWidth(QStringLiteral("M")));
    int y = 0;
    for (const QString &top : text.topLines) {
        for (const QString &part : wrapWords(surface, top, width)) {
            surface.drawText(0, y, part);
            y += line;
        }
    }
    if (!fields.isEmpty()) {
        int x = 0;
        for (const SheetField &field : fields) {
            const QString part = fieldText(surface, field);
            const int partWidth = surface.textWidth(part);
            if (x > 0 && x + partWidth > width) {
                x = 0;
                y += line;
            }
            surface.drawText(x, y, part);
            x += partWidth + 2 * em;
        }
        y += line;
    }
    if (y > 0)
        y += cell;

    const int gutter = 2 * em;
    const int half = std::max(1, (width - gutter) / 2);
    bool twoColumns = true;
    for (const SheetItem &item : text.items) {
        if (!item.options.isEmpty() && !questionBlock(surface, item, half, em).fits) {
            twoColumns = false;
            break;
        }
    }
    const int columnWidth = twoColumns ? half : width;
    const int room = 2 * cell;   // to write in, after each question
    int column = 0;
    int top = y;
    int pageHeight = surface.pageHeight();
    for (const SheetItem &item : text.items) {
        const Block block = item.options.isEmpty() ? textBlock(surface, item, columnWidth)
                                                   : questionBlock(surface, item, columnWidth, em);
        if (y > top && y + block.height > pageHeight) {
            if (twoColumns && column == 0) {
                column = 1;
            } else {
                surface.newPage();
                pageHeight = surface.pageHeight();
                column = 0;
                top = 0;
            }
            y = top;
        }
        const int x = column * (half + gutter);
        for (const Block::Part &part : block.parts)
            surface.drawText(x + part.x, y + part.y, part.text);
        y += block.height + room;
    }
}

// One pupil copy of a version, laid out on the recording.
void writeCopy(PagedRecording &recording, const ClassSheet &sheet, const SheetText &text)
{
    if (sheet.pageNumbers) {
        QString top = sheet.pageTopLine;
        if (sheet.forChildren && !sheet.nameFields.isEmpty())
            top = sheet.nameFields.first().label + QLatin1Char(' ')
                  + ruleOf(recording, sheet.nameFields.first().ruleWidth);
        recording.setPageTop(top);
    }
    if (sheet.forChildren) {
        writeForChildren(recording, text, sheet.nameFields);
        return;
    }
    PrinterTextWriter writer(recording);
    for (const QString &line : text.topLines)
        writer.write(line + LineEnd);
    if (!text.topLines.isEmpty() && text.heading.isEmpty())
        writer.write(LineEnd);
    SheetPages pages;
    pages.heading = text.heading;
    pages.keepWithNext = text.keepWithNext;
    writeSheet(writer, text.lines, pages);
}

// The key of every version printed, each under its title, in columns. With
// page numbers, a key that runs onto another page starts it with the title of
// the version in progress.
void writeKey(PagedRecording &recording, const ClassSheet &sheet, qsizetype versions)
{
    PrinterTextWriter writer(recording);
    for (qsizetype v = 0; v < versions; ++v) {
        const SheetText &text = sheet.versions[v];
        if (v > 0)
            writer.write(LineEnd);
        if (sheet.pageNumbers)
            recording.setPageTop(text.keyTitle);
        writer.write(text.keyTitle + LineEnd + LineEnd);
        writer.writeColumns(text.keyEntries);
    }
    writer.flush();
}

} // namespace

bool isPlainSheet(const ClassSheet &sheet)
{
    return sheet.versions.size() == 1 && sheet.copies <= 1 && !sheet.forChildren && !sheet.pageNumbers
           && sheet.versions.first().topLines.isEmpty();
}

void writeClassSheet(PageSurface &surface, const ClassSheet &sheet)
{
    if (sheet.versions.isEmpty())
        return;
    if (isPlainSheet(sheet)) {
        const SheetText &text = sheet.versions.first();
        SheetPages pages;
        pages.heading = text.heading;
        pages.keepWithNext = text.keepWithNext;
        pages.keyPage = sheet.keyPage;
        pages.keyTitle = text.keyTitle;
        pages.keyEntries = text.keyEntries;
        PrinterTextWriter writer(surface);
        writeSheet(writer, text.lines, pages);
        return;
    }
    const int cell = surface.cellHeight();
    // A page number takes an empty line and its own at the foot; the line at a
    // later page's top takes its own and an empty line.
    const int footRoom = sheet.pageNumbers ? 2 * cell + 2 : 0;
    const int topRoom = 2 * cell + 2;
    const QString numberText = sheet.pageNumbers ? sheet.pageNumberText : QString();
    const int copies = std::max(1, sheet.copies);
    const qsizetype versions = std::min<qsizetype>(sheet.versions.size(), copies);

    // Copies of one version are the same pages: each version is laid out once.
    std::vector<std::unique_ptr<PagedRecording>> laidOut(static_cast<size_t>(versions));
    for (int copy = 0; copy < copies; ++copy) {
        const qsizetype v = copy % versions;
        auto &recording = laidOut[size_t(v)];
        if (!recording) {
            recording = std::make_unique<PagedRecording>(surface, footRoom, topRoom);
            writeCopy(*recording, sheet, sheet.versions[v]);
        }
        if (copy > 0)
            surface.newPage();
        recording->replayOn(surface, numberText);
    }
    if (!sheet.keyPage)
        return;
    PagedRecording key(surface, footRoom, topRoom);
    writeKey(key, sheet, versions);
    surface.newPage();
    key.replayOn(surface, numberText);
}
