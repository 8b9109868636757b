#include "platform/rtfreader.h"

#include <QBrush>
#include <QColor>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest of the page is Latin-1. The five
// unassigned bytes map to C1 controls, which are not shown.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Maps each byte to one UTF-16 unit, so the text has as many characters as there are bytes; only
// 0x80 to 0x9F go through the table, e.g. byte 0xE9 becomes U+00E9.
QString fromCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

// Shown in place of what cannot be shown: unpaired surrogates, code points past U+10FFFF and the
// document's structural code points.
constexpr char16_t Replacement = 0xFFFD;

// Controls other than the tab are not shown.
bool isControl(char16_t c)
{
    // For example, U+0009 passes, while U+000A and U+0085 count as controls.
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c < 0xA0);
}

// Code points QTextDocument uses for its own structure.
bool isStructural(char16_t c)
{
    return c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC || c == 0x2029;
}

// Used to test a whole string before put pays for a cleaned copy.
bool needsCleaning(QChar c)
{
    return isControl(c.unicode()) || isStructural(c.unicode());
}

// Drops controls; a paragraph separator becomes a line break within the paragraph,
// the other structural code points become the replacement character.
QString cleaned(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isControl(c.unicode()))
            continue;
        if (c.unicode() == 0x2029)
            out += QChar(0x2028);
        else
            out += isStructural(c.unicode()) ? QChar(Replacement) : c;
    }
    return out;
}

// The character properties that one run shares; equality decides whether new text joins the
// current run or starts a new one.
struct CharProps
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int halfPoints = 0; // 0: the document's default size
    int colour = -1;    // index into the colour table; -1: the view's colour
    bool operator==(const CharProps &) const = default;
};

// Where a group's text goes: shown, read as colour-table entries, or dropped.
enum class Destination : quint8 { Text, ColourTable, Skip };

// One entry per open group; openGroup copies the parent's entry, so popping at a closing brace
// restores the outer state.
struct GroupState
{
    CharProps chars;
    Qt::Alignment align = Qt::AlignLeft;
    int fallbackCount = 1; // \ucN: characters that follow each \uN for old readers
    Destination destination = Destination::Text;
};

// The kinds of control word the parser acts on; several RTF words share one kind, such as all the
// underline styles.
enum class Word : quint8 {
    Skip, ColourTable, Red, Green, Blue,
    Bold, Italic, Underline, UnderlineNone, Strike, Hidden, FontSize, Colour, Plain,
    Par, Line, Tab, Cell, Pard, AlignLeft, AlignCentre, AlignRight, AlignJustify,
    Unicode, FallbackCount, Bin, CodePage, Symbol,
};

// symbol is read only for Word::Symbol, as the one character that word inserts.
struct WordInfo
{
    Word word;
    char16_t symbol = 0;
};

// Built on first use and then shared; the keys view string literals, so a lookup with a view into
// the data copies nothing.
const std::unordered_map<std::string_view, WordInfo> &wordTable()
{
    static const std::unordered_map<std::string_view, WordInfo> table = {
        // Destinations whose content is never shown.
        {"fonttbl", {Word::Skip}}, {"stylesheet", {Word::Skip}}, {"info", {Word::Skip}},
        {"pict", {Word::Skip}}, {"object", {Word::Skip}}, {"objdata", {Word::Skip}},
        {"nonshppict", {Word::Skip}}, {"shpinst", {Word::Skip}}, {"sp", {Word::Skip}},
        {"header", {Word::Skip}}, {"headerl", {Word::Skip}}, {"headerr", {Word::Skip}},
        {"headerf", {Word::Skip}}, {"footer", {Word::Skip}}, {"footerl", {Word::Skip}},
        {"footerr", {Word::Skip}}, {"footerf", {Word::Skip}}, {"footnote", {Word::Skip}},
        {"annotation", {Word::Skip}}, {"atnid", {Word::Skip}}, {"atnauthor", {Word::Skip}},
        {"fldinst", {Word::Skip}}, {"filetbl", {Word::Skip}}, {"listtable", {Word::Skip}},
        {"listoverridetable", {Word::Skip}}, {"revtbl", {Word::Skip}}, {"rsidtbl", {Word::Skip}},
        {"xmlnstbl", {Word::Skip}}, {"themedata", {Word::Skip}},
        {"colorschememapping", {Word::Skip}}, {"datastore", {Word::Skip}},
        {"latentstyles", {Word::Skip}}, {"generator", {Word::Skip}}, {"bkmkstart", {Word::Skip}},
        {"bkmkend", {Word::Skip}}, {"comment", {Word::Skip}}, {"author", {Word::Skip}},
        {"title", {Word::Skip}}, {"subject", {Word::Skip}}, {"operator", {Word::Skip}},
        {"keywords", {Word::Skip}}, {"doccomm", {Word::Skip}}, {"company", {Word::Skip}},
        {"creatim", {Word::Skip}}, {"revtim", {Word::Skip}}, {"printim", {Word::Skip}},
        {"buptim", {Word::Skip}}, {"template", {Word::Skip}}, {"userprops", {Word::Skip}},
        {"private", {Word::Skip}}, {"pntxta", {Word::Skip}}, {"pntxtb", {Word::Skip}},
        {"ftnsep", {Word::Skip}}, {"ftnsepc", {Word::Skip}}, {"ftncn", {Word::Skip}},
        {"aftnsep", {Word::Skip}}, {"aftnsepc", {Word::Skip}}, {"aftncn", {Word::Skip}},
        {"xe", {Word::Skip}}, {"tc", {Word::Skip}}, {"txe", {Word::Skip}},
        {"colortbl", {Word::ColourTable}},
        {"red", {Word::Red}}, {"green", {Word::Green}}, {"blue", {Word::Blue}},
        // Character properties.
        {"b", {Word::Bold}}, {"i", {Word::Italic}}, {"ul", {Word::Underline}},
        {"uld", {Word::Underline}}, {"uldb", {Word::Underline}}, {"ulw", {Word::Underline}},
        {"ulth", {Word::Underline}}, {"uldash", {Word::Underline}}, {"ulwave", {Word::Underline}},
        {"ulnone", {Word::UnderlineNone}}, {"strike", {Word::Strike}}, {"striked", {Word::Strike}},
        {"v", {Word::Hidden}}, {"fs", {Word::FontSize}}, {"cf", {Word::Colour}},
        {"plain", {Word::Plain}},
        // Paragraphs and breaks.
        {"par", {Word::Par}}, {"page", {Word::Par}}, {"sect", {Word::Par}}, {"row", {Word::Par}},
        {"line", {Word::Line}}, {"tab", {Word::Tab}}, {"cell", {Word::Cell}},
        {"pard", {Word::Pard}}, {"ql", {Word::AlignLeft}}, {"qc", {Word::AlignCentre}},
        {"qr", {Word::AlignRight}}, {"qj", {Word::AlignJustify}},
        // Characters.
        {"u", {Word::Unicode}}, {"uc", {Word::FallbackCount}}, {"bin", {Word::Bin}},
        {"ansicpg", {Word::CodePage}},
        {"emdash", {Word::Symbol, 0x2014}}, {"endash", {Word::Symbol, 0x2013}},
        {"bullet", {Word::Symbol, 0x2022}}, {"lquote", {Word::Symbol, 0x2018}},
        {"rquote", {Word::Symbol, 0x2019}}, {"ldblquote", {Word::Symbol, 0x201C}},
        {"rdblquote", {Word::Symbol, 0x201D}}, {"emspace", {Word::Symbol, 0x2003}},
        {"enspace", {Word::Symbol, 0x2002}}, {"qmspace", {Word::Symbol, 0x2005}},
        {"zwj", {Word::Symbol, 0x200D}}, {"zwnj", {Word::Symbol, 0x200C}},
        {"ltrmark", {Word::Symbol, 0x200E}}, {"rtlmark", {Word::Symbol, 0x200F}},
    };
    return table;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Returns -1 for a character that is not a hex digit, which ends hexByte's digits early.
int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Half-points to pixels at 96 dots per inch, as the view sizes its own font.
int pixelsFor(int halfPoints)
{
    // Rounds to the nearest pixel: 24 half-points (12 pt) give (48 + 1) / 3 = 16 pixels; the
    // smallest sizes are held at 1 pixel.
    return std::max(1, (halfPoints * 2 + 1) / 3);
}

// Parses one document in one call to run; it keeps a reference to the data, so the data must
// outlive it.
class RtfParser
{
public:
    RtfParser(const QByteArray &data, QTextDocument &document)
        : m_data(data), m_cursor(&document)
    {
    }

    void run();

private:
    // Callers rely on m_groups holding at least the root entry, which run's loop keeps while it
    // reads.
    GroupState &state() { return m_groups.back(); }
    bool takeFallback();

    void openGroup();
    void closeGroup();
    void readControl();
    void readText();
    void controlWord(std::string_view name, bool hasParameter, int parameter);
    void textWord(const WordInfo &info, bool hasParameter, int parameter);
    void controlSymbol(char c);
    void hexByte();
    void textByte(char c);
    void skipBinary(int count);

    void setCodePage(int codePage);
    void finishColour();

    void putByte(char byte);
    void putCodePoint(char32_t c);
    void put(QStringView text);
    void putAscii(QByteArrayView text);
    void flushBytes();
    void appendToRun(QStringView text);
    void flushRun();
    void paragraph();
    void openPendingBlock();
    void setAlignment(Qt::Alignment align);
    QTextCharFormat charFormat(const CharProps &props) const;

    const QByteArray &m_data;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;

    std::vector<GroupState> m_groups;
    qsizetype m_ignoredDepth = 0; // open groups past the depth limit
    int m_fallbackLeft = 0;       // fallback characters still to drop after a \uN

    std::optional<QStringDecoder> m_decoder; // for code pages other than 1252
    QByteArray m_bytes;                      // code-page bytes awaiting decoding
    char16_t m_highSurrogate = 0;

    // The colour table in entry order; an entry with no components is nullopt, which leaves text
    // using it in the view's colour.
    std::vector<std::optional<QColor>> m_colours;
    // Components of the entry being read, stored when a semicolon or the end of the group closes
    // it.
    int m_red = 0, m_green = 0, m_blue = 0;
    // Whether any of \red, \green or \blue has been seen for the current entry.
    bool m_colourSet = false;

    // The run of text gathered with one format, inserted at once.
    QString m_run;
    CharProps m_runProps;
    bool m_breakPending = false; // a \par whose new block waits for more content
    // Whether the current block has received any text since it was opened.
    bool m_blockHasText = false;
    // True until the first pending break opens a second block.
    bool m_firstBlock = true;
    // The alignment last merged into a block, so that setAlignment can skip a repeat.
    Qt::Alignment m_blockAlign = Qt::AlignLeft;
    // The group's alignment when text was last put, applied to a final paragraph that has no \par.
    Qt::Alignment m_lastTextAlign = Qt::AlignLeft;
};

void RtfParser::run()
{
    m_cursor.beginEditBlock();
    // The root state stands for the document's outer group, whose brace is stepped over below.
    m_groups.emplace_back();
    m_pos = 1; // past the opening brace of "{\rtf"
    // Stops at the end of the data or once the outer group's closing brace empties the stack, so
    // bytes after that brace are ignored.
    while (m_pos < m_data.size() && !m_groups.empty()) {
        switch (m_data[m_pos]) {
        case '{':
            ++m_pos;
            openGroup();
            break;
        case '}':
            ++m_pos;
            closeGroup();
            break;
        case '\\':
            ++m_pos;
            readControl();
            break;
        default:
            readText();
        }
    }
    // The order at the end matters: pending bytes are decoded first, then a dangling high
    // surrogate is shown as the replacement, then the last alignment is set before the run is
    // inserted.
    flushBytes();
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        // Once the stack is empty put has no state to read, so the surrogate is dropped instead.
        if (!m_groups.empty())
            put(QStringView(&Replacement, 1));
    }
    if (m_blockHasText && !m_breakPending)
        setAlignment(m_lastTextAlign); // the last paragraph had no \par
    flushRun();
    m_cursor.endEditBlock();
}

// Drops one fallback character of a \uN; true when the token was dropped.
bool RtfParser::takeFallback()
{
    if (m_fallbackLeft <= 0)
        return false;
    --m_fallbackLeft;
    return true;
}

void RtfParser::openGroup()
{
    flushBytes();
    m_fallbackLeft = 0;
    // Past the depth limit, groups are only counted, so deep nesting cannot grow the stack;
    // nothing inside them takes effect until they close.
    if (m_ignoredDepth > 0 || m_groups.size() >= RtfMaxGroupDepth) {
        ++m_ignoredDepth;
        return;
    }
    // The new group starts with a copy of its parent's state.
    m_groups.push_back(m_groups.back());
}

void RtfParser::closeGroup()
{
    flushBytes();
    m_fallbackLeft = 0;
    // Counted groups are closed first, so the stack stays matched to the real groups within the
    // limit.
    if (m_ignoredDepth > 0) {
        --m_ignoredDepth;
        return;
    }
    // The destination is read before popping, because the parent's may differ.
    const Destination closing = state().destination;
    m_groups.pop_back();
    if (closing == Destination::ColourTable && m_colourSet)
        finishColour(); // the last entry had no semicolon
}

void RtfParser::readControl()
{
    // A backslash at the very end of the data is ignored.
    if (m_pos >= m_data.size())
        return;
    const char first = m_data[m_pos];
    // A non-letter makes a one-character control symbol, and \' goes on to read up to two hex
    // digits.
    if (!isLetter(first)) {
        ++m_pos;
        if (first == '\'')
            hexByte();
        else
            controlSymbol(first);
        return;
    }
    const qsizetype nameStart = m_pos;
    while (m_pos < m_data.size() && isLetter(m_data[m_pos]))
        ++m_pos;
    const std::string_view name(m_data.constData() + nameStart, size_t(m_pos - nameStart));

    bool negative = false;
    if (m_pos + 1 < m_data.size() && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    bool hasParameter = false;
    qint64 value = 0;
    while (m_pos < m_data.size() && isDigit(m_data[m_pos])) {
        hasParameter = true;
        // Clamping at each digit stops a long run of digits from growing past RtfMaxParameter.
        value = std::min<qint64>(value * 10 + (m_data[m_pos] - '0'), RtfMaxParameter);
        ++m_pos;
    }
    if (m_pos < m_data.size() && m_data[m_pos] == ' ')
        ++m_pos; // the delimiting space belongs to the word
    const int parameter = int(negative ? -value : value);
    controlWord(name, hasParameter, parameter);
}

void RtfParser::controlWord(std::string_view name, bool hasParameter, int parameter)
{
    const auto &table = wordTable();
    const auto found = table.find(name);
    // \bin is handled even inside ignored or skipped groups, because its binary bytes must be
    // stepped over whatever they contain.
    if (found != table.end() && found->second.word == Word::Bin) {
        flushBytes();
        takeFallback();
        skipBinary(hasParameter ? parameter : 0);
        return;
    }
    // Nothing else has any effect inside groups past the depth limit.
    if (m_ignoredDepth > 0)
        return;
    flushBytes();
    if (takeFallback())
        return;
    // Unknown words are ignored, and so are known words under a skipped destination.
    if (found == table.end())
        return;
    const WordInfo &info = found->second;
    switch (state().destination) {
    case Destination::Skip:
        return;
    case Destination::ColourTable: {
        // Components are clamped to 0..255, so \red300 gives 255 and a bare \red gives 0.
        const int component = std::clamp(parameter, 0, 255);
        switch (info.word) {
        case Word::Red: m_red = component; m_colourSet = true; break;
        case Word::Green: m_green = component; m_colourSet = true; break;
        case Word::Blue: m_blue = component; m_colourSet = true; break;
        default: break;
        }
        return;
    }
    case Destination::Text:
        textWord(info, hasParameter, parameter);
    }
}

void RtfParser::textWord(const WordInfo &info, bool hasParameter, int parameter)
{
    // A toggle with no parameter or a nonzero one turns on; "\b0" turns it off.
    const bool on = !hasParameter || parameter != 0;
    CharProps &chars = state().chars;
    switch (info.word) {
    case Word::Skip: state().destination = Destination::Skip; break;
    case Word::ColourTable:
        state().destination = Destination::ColourTable;
        // A new \colortbl replaces any earlier table.
        m_colours.clear();
        m_colourSet = false;
        m_red = m_green = m_blue = 0;
        break;
    // Colour components outside a colour table have no effect.
    case Word::Red: case Word::Green: case Word::Blue: break;
    case Word::Bold: chars.bold = on; break;
    case Word::Italic: chars.italic = on; break;
    case Word::Underline: chars.underline = on; break;
    case Word::UnderlineNone: chars.underline = false; break;
    case Word::Strike: chars.strike = on; break;
    case Word::Hidden: chars.hidden = on; break;
    // \fs0 returns to the document's default size, since 0 means unset in CharProps.
    case Word::FontSize: chars.halfPoints = std::clamp(parameter, 0, RtfMaxHalfPoints); break;
    // A negative index counts as entry 0; charFormat ignores an index past the table.
    case Word::Colour: chars.colour = std::max(parameter, 0); break;
    case Word::Plain: chars = CharProps(); break;
    case Word::Par: paragraph(); break;
    case Word::Line: put(u"\u2028"); break;
    case Word::Tab: case Word::Cell: put(u"\t"); break;
    case Word::Pard: state().align = Qt::AlignLeft; break;
    case Word::AlignLeft: state().align = Qt::AlignLeft; break;
    case Word::AlignCentre: state().align = Qt::AlignHCenter; break;
    case Word::AlignRight: state().align = Qt::AlignRight; break;
    case Word::AlignJustify: state().align = Qt::AlignJustify; break;
    case Word::Unicode:
        // Negative values stand for code units above 32767.
        putCodePoint(char32_t(parameter >= 0 ? parameter
                              : parameter >= -65535 ? parameter + 65536 : 0x110000));
        m_fallbackLeft = state().fallbackCount;
        break;
    case Word::FallbackCount: state().fallbackCount = std::max(parameter, 0); break;
    case Word::Bin: break;
    case Word::CodePage: setCodePage(parameter); break;
    case Word::Symbol: put(QStringView(&info.symbol, 1)); break;
    }
}

void RtfParser::controlSymbol(char c)
{
    if (m_ignoredDepth > 0)
        return;
    flushBytes();
    if (takeFallback())
        return;
    if (c == '*') {
        // An optional destination: nothing of it is shown here.
        state().destination = Destination::Skip;
        return;
    }
    // Escaped characters are shown only in text; in a colour table or a skipped group they are
    // dropped.
    if (state().destination != Destination::Text)
        return;
    switch (c) {
    case '\\': put(u"\\"); break;
    case '{': put(u"{"); break;
    case '}': put(u"}"); break;
    case '~': put(u"\u00A0"); break;
    case '-': put(u"\u00AD"); break;
    case '_': put(u"\u2011"); break;
    // A backslash right before a line end is an RTF paragraph break.
    case '\n': case '\r': paragraph(); break;
    default: break;
    }
}

void RtfParser::hexByte()
{
    int value = 0;
    int digits = 0;
    // Reads at most two hex digits, so "\'e9a" gives byte 0xE9 followed by the text "a"; the
    // digits are consumed even when the byte is then dropped.
    while (digits < 2 && m_pos < m_data.size()) {
        const int digit = hexValue(m_data[m_pos]);
        if (digit < 0)
            break;
        value = value * 16 + digit;
        ++digits;
        ++m_pos;
    }
    // A bare \' with no hex digit yields nothing.
    if (m_ignoredDepth > 0 || digits == 0)
        return;
    if (takeFallback())
        return;
    // The byte waits in m_bytes, so consecutive escaped bytes are decoded together, as multi-byte
    // code pages need.
    if (state().destination == Destination::Text)
        putByte(char(value));
}

void RtfParser::readText()
{
    if (m_ignoredDepth > 0 || state().destination == Destination::Skip) {
        // Skip to the next brace or backslash in one go (pictures are large).
        while (m_pos < m_data.size()) {
            const char c = m_data[m_pos];
            if (c == '{' || c == '}' || c == '\\')
                return;
            ++m_pos;
        }
        return;
    }
    // The fast path runs only in text with no fallback pending, because during a fallback each
    // byte must be counted on its own.
    if (m_fallbackLeft == 0 && state().destination == Destination::Text) {
        // A stretch of plain printable ASCII goes into the run at once.
        const qsizetype start = m_pos;
        while (m_pos < m_data.size()) {
            const auto c = static_cast<unsigned char>(m_data[m_pos]);
            // Stops at controls, bytes above 0x7E and the three special characters; such a byte
            // goes through textByte on its own.
            if (c < 0x20 || c > 0x7E || c == '{' || c == '}' || c == '\\')
                break;
            ++m_pos;
        }
        if (m_pos > start) {
            flushBytes();
            putAscii(QByteArrayView(m_data.constData() + start, m_pos - start));
            return;
        }
    }
    textByte(m_data[m_pos++]);
}

void RtfParser::textByte(char c)
{
    if (c == '\r' || c == '\n')
        return; // line ends in the file are not text
    // Inside a colour table only the semicolon matters, as the end of an entry, e.g.
    // ";\red255\green0\blue0;" gives entry 0 unset and entry 1 as (255, 0, 0).
    if (state().destination == Destination::ColourTable) {
        if (c == ';')
            finishColour();
        return;
    }
    // A plain character counts as one fallback character.
    if (takeFallback())
        return;
    // Bytes from 0x80 up are code-page text and wait in m_bytes; an ASCII byte first decodes what
    // is waiting, so the output keeps the order of the input.
    if (static_cast<unsigned char>(c) >= 0x80) {
        putByte(c);
        return;
    }
    flushBytes();
    const char16_t unit = char16_t(c);
    put(QStringView(&unit, 1));
}

void RtfParser::skipBinary(int count)
{
    // Never moves past the end of the data; a missing or negative count skips nothing.
    if (count > 0)
        m_pos += std::min<qsizetype>(count, m_data.size() - m_pos);
}

void RtfParser::setCodePage(int codePage)
{
    m_decoder.reset();
    // Code page 1252 and numbers of zero or below use fromCp1252, which an empty decoder stands
    // for.
    if (codePage == 1252 || codePage <= 0)
        return;
    if (codePage == 65001) {
        // Stateless: each flushBytes call decodes its bytes without carrying state over from the
        // previous call.
        m_decoder.emplace(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    } else if (codePage == 28591) {
        m_decoder.emplace(QStringConverter::Latin1, QStringConverter::Flag::Stateless);
    } else {
        // Other numbers are looked up by name, e.g. 1251 asks Qt for "windows-1251".
        const QByteArray name = "windows-" + QByteArray::number(codePage);
        m_decoder.emplace(name.constData(), QStringConverter::Flag::Stateless);
        if (!m_decoder->isValid())
            m_decoder.reset(); // unknown here: Windows-1252 is the best guess
    }
}

void RtfParser::finishColour()
{
    // The table stops growing at 4096 entries; later entries are read but not kept.
    if (m_colours.size() < 4096) {
        // An entry with no components, as from a leading ";", is stored empty, so that later
        // indices still line up.
        if (m_colourSet)
            m_colours.emplace_back(QColor(m_red, m_green, m_blue));
        else
            m_colours.emplace_back(std::nullopt);
    }
    m_colourSet = false;
    m_red = m_green = m_blue = 0;
}

void RtfParser::putByte(char byte)
{
    m_bytes.append(byte);
}

// Decodes the code-page bytes gathered so far, before anything else is written.
void RtfParser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    // The decoded text goes through put, so it is cleaned and formatted like any other text.
    const QString text = m_decoder ? m_decoder->decode(m_bytes) : fromCp1252(m_bytes);
    m_bytes.clear();
    put(text);
}

void RtfParser::putCodePoint(char32_t c)
{
    // Hidden text is dropped here too, so a hidden high surrogate never waits for its pair.
    if (state().chars.hidden)
        return;
    const bool high = c >= 0xD800 && c < 0xDC00;
    const bool low = c >= 0xDC00 && c < 0xE000;
    if (low && m_highSurrogate) {
        const char16_t pair[2] = {m_highSurrogate, char16_t(c)};
        m_highSurrogate = 0;
        put(QStringView(pair, 2));
        return;
    }
    if (high) {
        // A second high half takes the place of the first, which is shown as the replacement
        // character.
        if (m_highSurrogate)
            put(QStringView(&Replacement, 1));
        m_highSurrogate = char16_t(c);
        return;
    }
    if (low || c > 0x10FFFF) {
        put(QStringView(&Replacement, 1));
        return;
    }
    // Code points above U+FFFF are split into a UTF-16 pair.
    if (QChar::requiresSurrogates(c)) {
        const char16_t pair[2] = {QChar::highSurrogate(c), QChar::lowSurrogate(c)};
        put(QStringView(pair, 2));
    } else {
        const char16_t unit = char16_t(c);
        put(QStringView(&unit, 1));
    }
}

void RtfParser::put(QStringView text)
{
    if (text.isEmpty() || state().chars.hidden)
        return;
    // Text holding controls or structural code points is cleaned once and put again; the cleaned
    // copy passes this test, so the recursion ends there.
    if (std::any_of(text.begin(), text.end(), needsCleaning)) {
        const QString clean = cleaned(text);
        put(clean);
        return;
    }
    if (m_highSurrogate) {
        // A high surrogate without its low half.
        m_highSurrogate = 0;
        put(QStringView(&Replacement, 1));
    }
    // Opening a pending block first puts its line feed ahead of this text in the run.
    openPendingBlock();
    appendToRun(text);
    m_blockHasText = true;
    // Recorded for a last paragraph that never gets a \par.
    m_lastTextAlign = state().align;
}

void RtfParser::putAscii(QByteArrayView text)
{
    // Any case that needs more than an append goes through put: a waiting surrogate, hidden text,
    // a pending break, or a format that differs from the run's.
    if (m_highSurrogate || state().chars.hidden || m_breakPending
        || (!m_run.isEmpty() && m_runProps != state().chars)) {
        put(QString::fromLatin1(text));
        return;
    }
    m_runProps = state().chars;
    m_run.append(QLatin1StringView(text));
    m_blockHasText = true;
    m_lastTextAlign = state().align;
}

void RtfParser::appendToRun(QStringView text)
{
    // A change of format ends the run, which is inserted with its own format before this text
    // starts the next run.
    if (!m_run.isEmpty() && m_runProps != state().chars)
        flushRun();
    m_runProps = state().chars;
    m_run.append(text);
}

void RtfParser::flushRun()
{
    if (m_run.isEmpty())
        return;
    // One insertText call per run; its line feeds become block breaks in the document.
    m_cursor.insertText(m_run, charFormat(m_runProps));
    m_run.clear();
}

// Ends the current paragraph. Its new block is made only when more follows, so a
// final \par leaves no empty line at the end.
void RtfParser::paragraph()
{
    // A waiting high half is closed out before the break.
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        put(QStringView(&Replacement, 1));
    }
    openPendingBlock();
    // Later blocks are opened through the run with the format at hand, so only an empty first
    // block needs its character format set directly.
    if (!m_blockHasText && m_firstBlock) {
        // An empty line takes its height from the block's format.
        flushRun();
        m_cursor.setBlockCharFormat(charFormat(state().chars));
    }
    // The alignment is merged into the block being closed, before the break is held.
    setAlignment(state().align);
    m_breakPending = true;
}

// Starts the block of a pending paragraph break. The break goes into the run as a
// line feed, so paragraphs of one alignment and format are inserted together; the
// new block takes the format at hand, which sizes it when it stays empty.
void RtfParser::openPendingBlock()
{
    if (!m_breakPending)
        return;
    m_breakPending = false;
    appendToRun(u"\n");
    m_blockHasText = false;
    m_firstBlock = false;
}

// Aligns the last block; the blocks a run makes take the alignment of the block
// it starts in.
void RtfParser::setAlignment(Qt::Alignment align)
{
    // Skipping a repeat keeps paragraphs of one alignment in a single run.
    if (align == m_blockAlign)
        return;
    // Inserting the run first puts the cursor in the last block the run made, so the merge applies
    // to that block.
    flushRun();
    QTextBlockFormat format;
    format.setAlignment(align);
    m_cursor.mergeBlockFormat(format);
    m_blockAlign = align;
}

QTextCharFormat RtfParser::charFormat(const CharProps &props) const
{
    QTextCharFormat format;
    if (props.bold)
        format.setFontWeight(QFont::Bold);
    if (props.italic)
        format.setFontItalic(true);
    if (props.underline)
        format.setFontUnderline(true);
    if (props.strike)
        format.setFontStrikeOut(true);
    // Sizes are set in pixels, e.g. \fs20 gives pixelsFor(20) = 41 / 3 = 13.
    if (props.halfPoints > 0)
        format.setProperty(QTextFormat::FontPixelSize, pixelsFor(props.halfPoints));
    // An index past the table or to an empty entry leaves the colour unset.
    if (props.colour >= 0 && size_t(props.colour) < m_colours.size() && m_colours[props.colour])
        format.setForeground(QBrush(*m_colours[props.colour]));
    return format;
}

// Text that is not RTF: UTF-8 when it decodes cleanly, otherwise Windows-1252.
QString plainText(const QByteArray &data)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(data);
    // Any invalid UTF-8 sequence sets the error, and then the whole data is read again as code
    // page 1252, one character per byte.
    if (utf8.hasError())
        text = fromCp1252(data);
    return text;
}

} // namespace

void readRtf(const QByteArray &data, QTextDocument &document)
{
    // Undo is turned off while loading, so the load is not recorded, and is set back to its
    // earlier setting afterwards.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    // Only data that starts with the exact bytes "{\rtf" is parsed as RTF.
    if (!data.startsWith("{\\rtf")) {
        document.setPlainText(plainText(data));
    } else {
        // Cleared first, because the parser's cursor inserts from the start of the document.
        document.clear();
        RtfParser(data, document).run();
    }
    document.setUndoRedoEnabled(undo);
}
