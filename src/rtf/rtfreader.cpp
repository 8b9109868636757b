// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtf/rtfreader.h"

#include "rtf/rtfcodepages.h"

#include <QBrush>
#include <QColor>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr char16_t Replacement = 0xFFFD;

// Mac Japanese: Shift-JIS with a few single bytes of Apple's own.
constexpr int MacJapanese = 10001;

// Decodes bytes of a single-byte code page. An unassigned byte of 0x80 to 0x9F
// becomes the C1 control of that number, which is not shown (as Windows does for
// Windows-1252); one above becomes the replacement character.
QString fromSingleByte(QByteArrayView bytes, const char16_t *highHalf)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            *out++ = QChar(b);
        else if (const char16_t unit = highHalf[b - 0x80])
            *out++ = QChar(unit);
        else
            *out++ = QChar(b < 0xA0 ? char16_t(b) : Replacement);
    }
    return text;
}

QString fromCp1252(QByteArrayView bytes)
{
    return fromSingleByte(bytes, codePageHighHalf(1252));
}

// The Windows code page of a font's \fcharset; 0 for the document's own code page.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;    // ANSI
    case 77: return 10000;  // Mac Roman
    case 78: return MacJapanese;
    case 128: return 932;   // Shift-JIS
    case 129: return 949;   // Hangul
    case 134: return 936;   // GB2312
    case 136: return 950;   // Big5
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Russian
    case 222: return 874;   // Thai
    case 238: return 1250;  // Eastern European
    case 254: return 437;   // PC 437
    default: return 0;      // 1 (default), 255 (OEM) and unknown ones
    }
}

// Double-byte code pages: whether a byte opens a two-byte character.
bool isLeadByte(int codePage, unsigned char byte)
{
    switch (codePage) {
    case 932: case MacJapanese: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936: case 949: case 950: return byte >= 0x81 && byte <= 0xFE;
    default: return false;
    }
}

// The characters Mac Japanese gives its single bytes outside Shift-JIS, or 0.
char16_t macJapaneseByte(unsigned char byte)
{
    switch (byte) {
    case 0x80: return u'\\';
    case 0xA0: return 0x00A0; // no-break space
    case 0xFD: return 0x00A9; // copyright sign
    case 0xFE: return 0x2122; // trade mark sign
    case 0xFF: return 0x2026; // ellipsis
    default: return 0;
    }
}

// Decodes with one of Qt's decoders. ICU stands U+001A (SUB) in for some bytes it
// cannot decode (Shift-JIS's among them), and controls are not shown, so such a
// byte would vanish: it becomes the replacement character. A 0x1A byte of the data
// is a control itself and is dropped first.
QString decodeWith(QStringDecoder &decoder, QByteArrayView bytes)
{
    QString text;
    if (bytes.contains('\x1a')) {
        QByteArray kept = bytes.toByteArray();
        kept.removeIf([](char c) { return c == '\x1a'; });
        text = decoder.decode(kept);
    } else {
        text = decoder.decode(bytes);
    }
    text.replace(QChar(0x1A), QChar(Replacement));
    return text;
}

// Controls other than the tab are not shown.
bool isControl(char16_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c < 0xA0);
}

// Code points QTextDocument uses for its own structure.
bool isStructural(char16_t c)
{
    return c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC || c == 0x2029;
}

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

struct CharProps
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    bool caps = false;      // shown in capitals, the text itself unchanged
    bool smallCaps = false;
    int halfPoints = 0; // 0: the document's default size
    int colour = -1;    // index into the colour table; -1: the view's colour
    bool operator==(const CharProps &) const = default;
};

// NestedTableProps: a nested table's row properties, whose \nestrow ends the row.
// UnicodePair: an \upr group, of which only the \ud part is shown.
enum class Destination : quint8 { Text, FontTable, ColourTable, Skip, NestedTableProps, UnicodePair };

// Destinations whose text is not shown.
bool dropsText(Destination destination)
{
    return destination == Destination::Skip || destination == Destination::NestedTableProps
           || destination == Destination::UnicodePair;
}

struct GroupState
{
    CharProps chars;
    int font = -1; // \fN; -1: the document's default font (\deffN)
    Qt::Alignment align = Qt::AlignLeft;
    int fallbackCount = 1; // \ucN: characters that follow each \uN for old readers
    Destination destination = Destination::Text;
};

// How a font turns bytes into characters: by a code page, or as one of the
// symbol fonts, whose bytes stand for pictures of their own.
enum class FontKind : quint8 { Text, Symbol, Wingdings, OtherSymbol };

struct FontInfo
{
    FontKind kind = FontKind::Text;
    int codePage = 0; // 0: the document's code page
};

struct Encoding
{
    FontKind kind;
    int codePage;
};

enum class Word : quint8 {
    Skip, ShownDestination, FontTable, ColourTable, Red, Green, Blue,
    Font, DefaultFont, FontCharset, FontCodePage,
    Bold, Italic, Underline, UnderlineNone, Strike, Hidden, Caps, SmallCaps, FontSize, Colour, Plain,
    Par, Line, Tab, Cell, NestedRow, NestedTableProps, Pard, AlignLeft, AlignCentre, AlignRight, AlignJustify,
    Unicode, FallbackCount, UnicodePair, UnicodePart, Bin, CodePage, Mac, Pc, Pca, Symbol,
};

struct WordInfo
{
    Word word;
    char16_t symbol = 0;
};

const std::unordered_map<std::string_view, WordInfo> &wordTable()
{
    static const std::unordered_map<std::string_view, WordInfo> table = {
        // Destinations whose content is never shown.
        {"stylesheet", {Word::Skip}}, {"info", {Word::Skip}},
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
        // What Word writes for readers without nested tables: a paragraph break.
        {"nonesttables", {Word::Skip}},
        // A field's visible result, which some editors mark as an optional destination.
        {"fldrslt", {Word::ShownDestination}},
        {"fonttbl", {Word::FontTable}}, {"colortbl", {Word::ColourTable}},
        {"red", {Word::Red}}, {"green", {Word::Green}}, {"blue", {Word::Blue}},
        // Fonts, for the code page they decode bytes with.
        {"f", {Word::Font}}, {"deff", {Word::DefaultFont}}, {"fcharset", {Word::FontCharset}},
        {"cpg", {Word::FontCodePage}},
        // Character properties.
        {"b", {Word::Bold}}, {"i", {Word::Italic}}, {"ul", {Word::Underline}},
        {"uld", {Word::Underline}}, {"uldb", {Word::Underline}}, {"ulw", {Word::Underline}},
        {"ulth", {Word::Underline}}, {"uldash", {Word::Underline}}, {"ulwave", {Word::Underline}},
        {"ulnone", {Word::UnderlineNone}}, {"strike", {Word::Strike}}, {"striked", {Word::Strike}},
        {"v", {Word::Hidden}}, {"caps", {Word::Caps}}, {"scaps", {Word::SmallCaps}},
        {"fs", {Word::FontSize}}, {"cf", {Word::Colour}},
        {"plain", {Word::Plain}},
        // Paragraphs and breaks.
        {"par", {Word::Par}}, {"page", {Word::Par}}, {"sect", {Word::Par}}, {"row", {Word::Par}},
        {"line", {Word::Line}}, {"tab", {Word::Tab}}, {"cell", {Word::Cell}},
        {"nestcell", {Word::Cell}}, {"nestrow", {Word::NestedRow}},
        {"nesttableprops", {Word::NestedTableProps}},
        {"pard", {Word::Pard}}, {"ql", {Word::AlignLeft}}, {"qc", {Word::AlignCentre}},
        {"qr", {Word::AlignRight}}, {"qj", {Word::AlignJustify}},
        // Characters.
        {"u", {Word::Unicode}}, {"uc", {Word::FallbackCount}}, {"bin", {Word::Bin}},
        {"upr", {Word::UnicodePair}}, {"ud", {Word::UnicodePart}},
        {"ansicpg", {Word::CodePage}}, {"mac", {Word::Mac}}, {"pc", {Word::Pc}}, {"pca", {Word::Pca}},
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
    return std::max(1, (halfPoints * 2 + 1) / 3);
}

// Limits on what a document can make the reader keep.
constexpr size_t MaxFonts = 4096;
constexpr qsizetype MaxFontName = 64;
constexpr size_t MaxDecoders = 8;

class RtfParser
{
public:
    RtfParser(const QByteArray &data, QTextDocument &document)
        : m_data(data), m_cursor(&document)
    {
    }

    void run();

private:
    GroupState &state() { return m_groups.back(); }
    const GroupState &state() const { return m_groups.back(); }
    bool takeFallback();

    void openGroup();
    void closeGroup();
    void readControl(bool optional);
    void readText();
    void controlWord(std::string_view name, bool hasParameter, int parameter, bool optional);
    void textWord(const WordInfo &info, bool hasParameter, int parameter);
    void fontTableWord(const WordInfo &info, int parameter);
    void controlSymbol(char c);
    void hexByte();
    void textByte(char c);
    void skipBinary(int count);

    void finishColour();
    void finishFont();
    Encoding encoding() const;
    QString decode(QByteArrayView bytes, Encoding encoding);
    QString decodeMacJapanese(QByteArrayView bytes);
    QStringDecoder *decoderFor(int codePage);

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
    bool m_optionalPending = false;                    // a \* waits for its control word
    Destination m_beforeOptional = Destination::Text; // the group's destination before the \*

    // Fonts and code pages.
    int m_documentCodePage = 1252;
    int m_defaultFont = -1;
    std::unordered_map<int, FontInfo> m_fonts;
    int m_fontNumber = -1; // the font table entry being read
    int m_fontCharset = -1;
    int m_fontCodePage = 0;
    QByteArray m_fontName;
    // Each decoder is made in place and never moved: Qt's ICU decoders hand ICU
    // the address of their own state for its callbacks.
    std::vector<std::pair<int, std::unique_ptr<QStringDecoder>>> m_decoders;

    QByteArray m_bytes;           // bytes in the current font awaiting decoding
    bool m_trailExpected = false; // the last byte opened a double-byte character
    char16_t m_highSurrogate = 0;

    std::vector<std::optional<QColor>> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourSet = false;

    // The run of text gathered with one format, inserted at once.
    QString m_run;
    CharProps m_runProps;
    bool m_breakPending = false; // a \par whose new block waits for more content
    bool m_blockHasText = false;
    bool m_firstBlock = true;
    Qt::Alignment m_blockAlign = Qt::AlignLeft;
    Qt::Alignment m_lastTextAlign = Qt::AlignLeft;
};

void RtfParser::run()
{
    m_cursor.beginEditBlock();
    m_groups.emplace_back();
    m_pos = 1; // past the opening brace of "{\rtf"
    while (m_pos < m_data.size() && !m_groups.empty()) {
        // A \* applies to the control word right after it only.
        const bool optional = std::exchange(m_optionalPending, false);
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
            readControl(optional);
            break;
        default:
            readText();
        }
    }
    flushBytes();
    if (m_highSurrogate) {
        m_highSurrogate = 0;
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
    if (m_ignoredDepth > 0 || m_groups.size() >= RtfMaxGroupDepth) {
        ++m_ignoredDepth;
        return;
    }
    m_groups.push_back(m_groups.back());
    if (m_groups[m_groups.size() - 2].destination == Destination::UnicodePair)
        state().destination = Destination::Skip; // the ANSI part, unless \ud follows
}

void RtfParser::closeGroup()
{
    flushBytes();
    m_fallbackLeft = 0;
    if (m_ignoredDepth > 0) {
        --m_ignoredDepth;
        return;
    }
    const Destination closing = state().destination;
    m_groups.pop_back();
    if (closing == Destination::ColourTable && m_colourSet)
        finishColour(); // the last entry had no semicolon
    if (closing == Destination::FontTable)
        finishFont(); // an entry without its semicolon
}

void RtfParser::readControl(bool optional)
{
    if (m_pos >= m_data.size())
        return;
    const char first = m_data[m_pos];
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
        value = std::min<qint64>(value * 10 + (m_data[m_pos] - '0'), RtfMaxParameter);
        ++m_pos;
    }
    if (m_pos < m_data.size() && m_data[m_pos] == ' ')
        ++m_pos; // the delimiting space belongs to the word
    const int parameter = int(negative ? -value : value);
    controlWord(name, hasParameter, parameter, optional);
}

void RtfParser::controlWord(std::string_view name, bool hasParameter, int parameter, bool optional)
{
    const auto &table = wordTable();
    auto found = table.find(name);
    const bool inUnicodePair = m_groups.size() >= 2
                               && m_groups[m_groups.size() - 2].destination == Destination::UnicodePair;
    if (found != table.end() && found->second.word == Word::UnicodePart && !inUnicodePair)
        found = table.end(); // \ud means something only as the second part of an \upr group
    if (m_ignoredDepth == 0 && optional && found != table.end()) {
        // A \* before a word this reader knows: the group is read as that word says.
        state().destination = m_beforeOptional;
    }
    if (found != table.end() && found->second.word == Word::Bin) {
        flushBytes();
        takeFallback();
        skipBinary(hasParameter ? parameter : 0);
        return;
    }
    if (m_ignoredDepth > 0)
        return;
    flushBytes();
    if (takeFallback())
        return;
    if (found == table.end())
        return;
    const WordInfo &info = found->second;
    if (info.word == Word::UnicodePart) {
        state().destination = Destination::Text; // the part of an \upr group that is shown
        return;
    }
    switch (state().destination) {
    case Destination::Skip:
    case Destination::UnicodePair:
        return;
    case Destination::NestedTableProps:
        // Word writes a nested row's end inside its properties.
        if (info.word == Word::NestedRow)
            paragraph();
        return;
    case Destination::FontTable:
        fontTableWord(info, parameter);
        return;
    case Destination::ColourTable: {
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
    const bool on = !hasParameter || parameter != 0;
    CharProps &chars = state().chars;
    switch (info.word) {
    case Word::Skip: state().destination = Destination::Skip; break;
    case Word::ShownDestination: break;
    case Word::FontTable:
        state().destination = Destination::FontTable;
        m_fontNumber = -1;
        break;
    case Word::ColourTable:
        state().destination = Destination::ColourTable;
        m_colours.clear();
        m_colourSet = false;
        m_red = m_green = m_blue = 0;
        break;
    case Word::Red: case Word::Green: case Word::Blue: break;
    case Word::Font: state().font = std::max(parameter, 0); break;
    case Word::DefaultFont: m_defaultFont = std::max(parameter, 0); break;
    case Word::FontCharset: case Word::FontCodePage: break;
    case Word::Bold: chars.bold = on; break;
    case Word::Italic: chars.italic = on; break;
    case Word::Underline: chars.underline = on; break;
    case Word::UnderlineNone: chars.underline = false; break;
    case Word::Strike: chars.strike = on; break;
    case Word::Hidden: chars.hidden = on; break;
    case Word::Caps: chars.caps = on; break;
    case Word::SmallCaps: chars.smallCaps = on; break;
    case Word::FontSize: chars.halfPoints = std::clamp(parameter, 0, RtfMaxHalfPoints); break;
    case Word::Colour: chars.colour = std::max(parameter, 0); break;
    case Word::Plain:
        chars = CharProps();
        state().font = -1;
        break;
    case Word::Par: case Word::NestedRow: paragraph(); break;
    case Word::NestedTableProps: state().destination = Destination::NestedTableProps; break;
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
    case Word::UnicodePair: state().destination = Destination::UnicodePair; break;
    case Word::UnicodePart: case Word::Bin: break;
    case Word::CodePage: m_documentCodePage = parameter > 0 ? parameter : 1252; break;
    case Word::Mac: m_documentCodePage = 10000; break;
    case Word::Pc: m_documentCodePage = 437; break;
    case Word::Pca: m_documentCodePage = 850; break;
    case Word::Symbol: put(QStringView(&info.symbol, 1)); break;
    }
}

// The font table: "\fN ... \fcharsetN ... Name;" per font, with or without a group
// around each entry.
void RtfParser::fontTableWord(const WordInfo &info, int parameter)
{
    switch (info.word) {
    case Word::Font:
        finishFont();
        m_fontNumber = std::max(parameter, 0);
        m_fontCharset = -1;
        m_fontCodePage = 0;
        m_fontName.clear();
        break;
    case Word::FontCharset: m_fontCharset = parameter; break;
    case Word::FontCodePage: m_fontCodePage = std::max(parameter, 0); break;
    case Word::Skip: state().destination = Destination::Skip; break;
    default: break;
    }
}

void RtfParser::finishFont()
{
    if (m_fontNumber < 0)
        return;
    FontInfo font;
    const QByteArray name = m_fontName.trimmed().toLower();
    if (name == "symbol")
        font.kind = FontKind::Symbol;
    else if (name == "wingdings")
        font.kind = FontKind::Wingdings;
    else if (name == "webdings" || m_fontCharset == 2)
        font.kind = FontKind::OtherSymbol;
    font.codePage = m_fontCodePage > 0 ? m_fontCodePage : codePageOfCharset(m_fontCharset);
    if (m_fonts.size() < MaxFonts || m_fonts.count(m_fontNumber))
        m_fonts[m_fontNumber] = font;
    m_fontNumber = -1;
    m_fontName.clear();
}

void RtfParser::controlSymbol(char c)
{
    if (m_ignoredDepth > 0)
        return;
    flushBytes();
    if (takeFallback())
        return;
    if (c == '*') {
        // An optional destination: skipped unless the word that follows is known.
        m_optionalPending = true;
        m_beforeOptional = state().destination;
        state().destination = Destination::Skip;
        return;
    }
    if (state().destination != Destination::Text)
        return;
    switch (c) {
    case '\\': put(u"\\"); break;
    case '{': put(u"{"); break;
    case '}': put(u"}"); break;
    case '~': put(u"\u00A0"); break;
    case '-': put(u"\u00AD"); break;
    case '_': put(u"\u2011"); break;
    case '\n': case '\r': paragraph(); break;
    default: break;
    }
}

void RtfParser::hexByte()
{
    int value = 0;
    int digits = 0;
    while (digits < 2 && m_pos < m_data.size()) {
        const int digit = hexValue(m_data[m_pos]);
        if (digit < 0)
            break;
        value = value * 16 + digit;
        ++digits;
        ++m_pos;
    }
    if (m_ignoredDepth > 0 || digits == 0)
        return;
    if (takeFallback())
        return;
    if (state().destination == Destination::Text) {
        if (m_trailExpected && value < 0x40)
            flushBytes(); // no trail byte: the lead byte stands alone
        putByte(char(value));
    } else if (state().destination == Destination::FontTable && m_fontName.size() < MaxFontName) {
        m_fontName.append(char(value));
    }
}

void RtfParser::readText()
{
    if (m_ignoredDepth > 0 || dropsText(state().destination)) {
        // Skip to the next brace or backslash in one go (pictures are large).
        while (m_pos < m_data.size()) {
            const char c = m_data[m_pos];
            if (c == '{' || c == '}' || c == '\\')
                return;
            ++m_pos;
        }
        return;
    }
    if (m_fallbackLeft == 0 && !m_trailExpected && state().destination == Destination::Text) {
        const FontKind kind = encoding().kind;
        if (kind != FontKind::Symbol && kind != FontKind::Wingdings) {
            // A stretch of plain printable ASCII goes into the run at once.
            const qsizetype start = m_pos;
            while (m_pos < m_data.size()) {
                const auto c = static_cast<unsigned char>(m_data[m_pos]);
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
    }
    textByte(m_data[m_pos++]);
}

void RtfParser::textByte(char c)
{
    if (c == '\r' || c == '\n')
        return; // line ends in the file are not text
    switch (state().destination) {
    case Destination::ColourTable:
        if (c == ';')
            finishColour();
        return;
    case Destination::FontTable:
        if (c == ';')
            finishFont();
        else if (m_fontName.size() < MaxFontName)
            m_fontName.append(c);
        return;
    case Destination::Skip:
    case Destination::NestedTableProps:
    case Destination::UnicodePair:
        return;
    case Destination::Text:
        break;
    }
    if (takeFallback())
        return;
    if (m_trailExpected && static_cast<unsigned char>(c) < 0x40)
        flushBytes(); // no trail byte: the lead byte stands alone
    if (m_trailExpected || static_cast<unsigned char>(c) >= 0x80) {
        putByte(c);
        return;
    }
    const FontKind kind = encoding().kind;
    if (kind == FontKind::Symbol || kind == FontKind::Wingdings) {
        putByte(c); // the symbol fonts draw their own characters for ASCII too
        return;
    }
    flushBytes();
    const char16_t unit = char16_t(c);
    put(QStringView(&unit, 1));
}

void RtfParser::skipBinary(int count)
{
    if (count > 0)
        m_pos += std::min<qsizetype>(count, m_data.size() - m_pos);
}

void RtfParser::finishColour()
{
    if (m_colours.size() < 4096) {
        if (m_colourSet)
            m_colours.emplace_back(QColor(m_red, m_green, m_blue));
        else
            m_colours.emplace_back(std::nullopt);
    }
    m_colourSet = false;
    m_red = m_green = m_blue = 0;
}

// What the current font does with bytes: its symbol pictures, its own code page,
// or the document's.
Encoding RtfParser::encoding() const
{
    const int number = state().font >= 0 ? state().font : m_defaultFont;
    if (number >= 0) {
        const auto found = m_fonts.find(number);
        if (found != m_fonts.end()) {
            const FontInfo &font = found->second;
            if (font.kind != FontKind::Text)
                return {font.kind, 1252};
            if (font.codePage > 0)
                return {FontKind::Text, font.codePage};
        }
    }
    return {FontKind::Text, m_documentCodePage};
}

// A decoder for a code page that has no table here (double-byte pages, UTF-8), or
// nullptr when Qt has none.
QStringDecoder *RtfParser::decoderFor(int codePage)
{
    for (const auto &[number, decoder] : m_decoders) {
        if (number == codePage)
            return decoder.get();
    }
    if (m_decoders.size() >= MaxDecoders)
        return nullptr;
    std::unique_ptr<QStringDecoder> decoder;
    if (codePage == 65001) {
        decoder = std::make_unique<QStringDecoder>(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    } else if (codePage == 28591) {
        decoder = std::make_unique<QStringDecoder>(QStringConverter::Latin1, QStringConverter::Flag::Stateless);
    } else {
        const QByteArray name = "windows-" + QByteArray::number(codePage);
        decoder = std::make_unique<QStringDecoder>(name.constData(), QStringConverter::Flag::Stateless);
        if (!decoder->isValid())
            decoder.reset();
    }
    m_decoders.emplace_back(codePage, std::move(decoder)); // moves the pointer only
    return m_decoders.back().second.get();
}

QString RtfParser::decode(QByteArrayView bytes, Encoding encoding)
{
    if (encoding.kind == FontKind::Symbol || encoding.kind == FontKind::Wingdings) {
        QString text = fromCp1252(bytes);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            const char16_t unit = encoding.kind == FontKind::Symbol ? symbolFontCharacter(b)
                                                                    : wingdingsCharacter(b);
            if (unit)
                text[i] = QChar(unit);
        }
        return text;
    }
    if (const char16_t *highHalf = codePageHighHalf(encoding.codePage))
        return fromSingleByte(bytes, highHalf);
    if (encoding.codePage == MacJapanese)
        return decodeMacJapanese(bytes);
    if (QStringDecoder *decoder = decoderFor(encoding.codePage))
        return decodeWith(*decoder, bytes);
    return fromCp1252(bytes); // a code page unknown here: Windows-1252 is the best guess
}

// Shift-JIS, with Apple's characters for single bytes Shift-JIS leaves unassigned.
// Here a lead byte is always followed by its trail byte or ends the bytes, so the
// bytes are walked character by character.
QString RtfParser::decodeMacJapanese(QByteArrayView bytes)
{
    const Encoding shiftJis{FontKind::Text, 932};
    QString text;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (isLeadByte(932, byte)) {
            ++i; // its trail byte
        } else if (const char16_t apple = macJapaneseByte(byte)) {
            text += decode(bytes.sliced(start, i - start), shiftJis);
            text += QChar(apple);
            start = i + 1;
        }
    }
    return text + decode(bytes.sliced(start), shiftJis);
}

void RtfParser::putByte(char byte)
{
    m_bytes.append(byte);
    if (m_trailExpected)
        m_trailExpected = false;
    else
        m_trailExpected = isLeadByte(encoding().codePage, static_cast<unsigned char>(byte));
}

// Decodes the bytes gathered so far, before anything else is written.
void RtfParser::flushBytes()
{
    // A lead byte whose trail never came is one broken character.
    const bool broken = std::exchange(m_trailExpected, false);
    if (m_bytes.isEmpty())
        return;
    QString text = decode(QByteArrayView(m_bytes).chopped(broken ? 1 : 0), encoding());
    if (broken)
        text += QChar(Replacement);
    m_bytes.clear();
    put(text);
}

void RtfParser::putCodePoint(char32_t c)
{
    if (state().chars.hidden)
        return;
    if (c >= 0xF020 && c <= 0xF0FF) {
        // Word writes a symbol font's characters as private-use code points F020
        // to F0FF, the font's byte plus F000.
        const Encoding current = encoding();
        if (current.kind != FontKind::Text) {
            const char byte = char(c & 0xFF);
            put(decode(QByteArrayView(&byte, 1), current));
            return;
        }
    }
    const bool high = c >= 0xD800 && c < 0xDC00;
    const bool low = c >= 0xDC00 && c < 0xE000;
    if (low && m_highSurrogate) {
        const char16_t pair[2] = {m_highSurrogate, char16_t(c)};
        m_highSurrogate = 0;
        put(QStringView(pair, 2));
        return;
    }
    if (high) {
        if (m_highSurrogate)
            put(QStringView(&Replacement, 1));
        m_highSurrogate = char16_t(c);
        return;
    }
    if (low || c > 0x10FFFF) {
        put(QStringView(&Replacement, 1));
        return;
    }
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
    openPendingBlock();
    appendToRun(text);
    m_blockHasText = true;
    m_lastTextAlign = state().align;
}

void RtfParser::putAscii(QByteArrayView text)
{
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
    if (!m_run.isEmpty() && m_runProps != state().chars)
        flushRun();
    m_runProps = state().chars;
    m_run.append(text);
}

void RtfParser::flushRun()
{
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, charFormat(m_runProps));
    m_run.clear();
}

// Ends the current paragraph. Its new block is made only when more follows, so a
// final \par leaves no empty line at the end.
void RtfParser::paragraph()
{
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        put(QStringView(&Replacement, 1));
    }
    openPendingBlock();
    if (!m_blockHasText && m_firstBlock) {
        // An empty line takes its height from the block's format.
        flushRun();
        m_cursor.setBlockCharFormat(charFormat(state().chars));
    }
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
    if (align == m_blockAlign)
        return;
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
    if (props.caps)
        format.setFontCapitalization(QFont::AllUppercase);
    else if (props.smallCaps)
        format.setFontCapitalization(QFont::SmallCaps);
    if (props.halfPoints > 0)
        format.setProperty(QTextFormat::FontPixelSize, pixelsFor(props.halfPoints));
    if (props.colour >= 0 && size_t(props.colour) < m_colours.size() && m_colours[props.colour])
        format.setForeground(QBrush(*m_colours[props.colour]));
    return format;
}

// Text that is not RTF: UTF-8 when it decodes cleanly, otherwise Windows-1252.
QString plainText(const QByteArray &data)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = fromCp1252(data);
    return text;
}

} // namespace

void readRtf(const QByteArray &data, QTextDocument &document)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    if (!data.startsWith("{\\rtf")) {
        document.setPlainText(plainText(data));
    } else {
        document.clear();
        RtfParser(data, document).run();
    }
    document.setUndoRedoEnabled(undo);
}
