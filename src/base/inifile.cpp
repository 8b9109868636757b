// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/inifile.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QtEndian>

#include <optional>
#include <stdexcept>

namespace {

enum class Encoding { Latin1, Utf8, Utf16, Utf32 };

// How the content stores its text: the byte-order mark in front of it, the
// encoding, and the size and byte order of one code unit.
struct Format
{
    Encoding encoding = Encoding::Latin1;
    qsizetype markSize = 0;
    qsizetype unitSize = 1;
    bool bigEndian = false;
};

Format formatOf(QByteArrayView content)
{
    struct Mark
    {
        QByteArrayView bytes;
        Format format;
    };
    // UTF-32 LE before UTF-16 LE: its mark begins with the UTF-16 LE mark.
    static const Mark marks[] = {
        {QByteArrayView("\xEF\xBB\xBF", 3), {Encoding::Utf8, 3, 1, false}},
        {QByteArrayView("\xFF\xFE\0\0", 4), {Encoding::Utf32, 4, 4, false}},
        {QByteArrayView("\0\0\xFE\xFF", 4), {Encoding::Utf32, 4, 4, true}},
        {QByteArrayView("\xFF\xFE", 2), {Encoding::Utf16, 2, 2, false}},
        {QByteArrayView("\xFE\xFF", 2), {Encoding::Utf16, 2, 2, true}},
    };
    for (const Mark &mark : marks) {
        if (content.startsWith(mark.bytes))
            return mark.format;
    }
    // Without a mark, a first character that is printable ASCII padded with zero
    // bytes shows UTF-16 or UTF-32; no single-byte text holds such zero bytes.
    const auto printable = [content](qsizetype i) { return content[i] >= 0x20 && content[i] <= 0x7E; };
    const auto zero = [content](qsizetype i) { return content[i] == 0; };
    if (content.size() >= 4 && printable(0) && zero(1) && zero(2) && zero(3))
        return {Encoding::Utf32, 0, 4, false};
    if (content.size() >= 4 && zero(0) && zero(1) && zero(2) && printable(3))
        return {Encoding::Utf32, 0, 4, true};
    if (content.size() >= 2 && printable(0) && zero(1))
        return {Encoding::Utf16, 0, 2, false};
    if (content.size() >= 2 && zero(0) && printable(1))
        return {Encoding::Utf16, 0, 2, true};
    return {};
}

// A stretch of code units, [begin, end).
struct Span
{
    qsizetype begin = 0;
    qsizetype end = 0;

    bool isEmpty() const { return begin >= end; }
};

// The text of the content as code units: bytes for Latin-1 and UTF-8, whose
// line structure (breaks, blanks, "[", "]", "=", ";", "#") is all ASCII, and
// 16- or 32-bit units for UTF-16 and UTF-32. Bytes after the last whole unit
// (a cut-off UTF-16 or UTF-32 file) are no part of the text.
class Text
{
public:
    Text(QByteArrayView content, const Format &format)
        : m_format(format),
          m_units(content.sliced(format.markSize)),
          m_size(m_units.size() / format.unitSize)
    {
    }

    qsizetype size() const { return m_size; }

    // Where unit i begins in the content, mark included.
    qsizetype byteOffset(qsizetype i) const { return m_format.markSize + i * m_format.unitSize; }

    char32_t at(qsizetype i) const
    {
        const uchar *p = reinterpret_cast<const uchar *>(m_units.data()) + i * m_format.unitSize;
        switch (m_format.unitSize) {
        case 2:
            return m_format.bigEndian ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
        case 4:
            return m_format.bigEndian ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
        default:
            return *p;
        }
    }

    QString decoded(Span span) const
    {
        const QByteArrayView bytes = m_units.sliced(span.begin * m_format.unitSize,
                                                    (span.end - span.begin) * m_format.unitSize);
        switch (m_format.encoding) {
        case Encoding::Latin1:
            return QString::fromLatin1(bytes);
        case Encoding::Utf8: {
            // A name or value may begin with U+FEFF: keep it, as the bytes hold it.
            QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom
                                                                   | QStringConverter::Flag::Stateless);
            return decoder.decode(bytes);
        }
        case Encoding::Utf16: {
            // Unit by unit: Qt's UTF-16 decoding would drop a leading U+FEFF.
            QString out(span.end - span.begin, Qt::Uninitialized);
            for (qsizetype i = span.begin; i < span.end; ++i)
                out[i - span.begin] = QChar(char16_t(at(i)));
            return out;
        }
        case Encoding::Utf32:
            break;
        }
        QString out;
        for (qsizetype i = span.begin; i < span.end; ++i) {
            const char32_t c = at(i);
            const bool valid = c <= 0x10FFFF && !QChar::isSurrogate(c);
            for (QChar unit : QChar::fromUcs4(valid ? c : char32_t(QChar::ReplacementCharacter)))
                out += unit;
        }
        return out;
    }

private:
    Format m_format;
    QByteArrayView m_units;
    qsizetype m_size;
};

bool isBlank(char32_t c)
{
    return c == ' ' || c == '\t';
}

bool isBreak(char32_t c)
{
    return c == '\r' || c == '\n';
}

Span trimmed(const Text &text, Span span)
{
    while (span.begin < span.end && isBlank(text.at(span.begin)))
        ++span.begin;
    while (span.end > span.begin && isBlank(text.at(span.end - 1)))
        --span.end;
    return span;
}

QString trimmedBlanks(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin].unicode()))
        ++begin;
    while (end > begin && isBlank(s[end - 1].unicode()))
        --end;
    return s.sliced(begin, end - begin);
}

// Case folding for names. Latin-1: A-Z and the accented capitals (all of C0-DE
// but the multiplication sign D7) sit 0x20 below their small letters. Beyond
// Latin-1, Unicode's simple case folding.
char32_t folded(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c <= 0xFF)
        return c;
    return QChar::toCaseFolded(c);
}

// The code point at i, moving i past it; a lone surrogate stands for itself.
char32_t nextPoint(const QString &s, qsizetype &i)
{
    const QChar c = s[i++];
    if (c.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, s[i++]);
    return c.unicode();
}

bool sameName(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (folded(nextPoint(a, i)) != folded(nextPoint(b, j)))
            return false;
    }
    return i == a.size() && j == b.size();
}

// A name to look for, trimmed; none when it is blank or holds a character that
// no line of the content can carry (beyond Latin-1 in a single-byte file, a
// lone surrogate in a Unicode one).
std::optional<QString> wantedName(const QString &name, const Format &format)
{
    if (format.encoding == Encoding::Latin1) {
        for (QChar c : name) {
            if (c.unicode() > 0xFF)
                return std::nullopt;
        }
    } else if (!QStringView(name).isValidUtf16()) {
        return std::nullopt;
    }
    const QString inner = trimmedBlanks(name);
    if (inner.isEmpty())
        return std::nullopt;
    return inner;
}

// One line of the text: where it starts, its text without the line break, and
// where the next line starts, in code units.
struct Line
{
    qsizetype start = 0;
    Span text;
    qsizetype next = 0;

    bool hasBreak() const { return next > text.end; }
};

// Walks the text line by line, each unit once.
class LineReader
{
public:
    explicit LineReader(const Text &text) : m_text(text) {}

    bool next(Line &line)
    {
        if (m_pos >= m_text.size())
            return false;
        qsizetype end = m_pos;
        while (end < m_text.size() && !isBreak(m_text.at(end)))
            ++end;
        qsizetype after = end;
        if (after < m_text.size()) {
            const bool crlf = m_text.at(after) == '\r' && after + 1 < m_text.size()
                    && m_text.at(after + 1) == '\n';
            after += crlf ? 2 : 1;
        }
        line = {m_pos, {m_pos, end}, after};
        m_pos = after;
        return true;
    }

private:
    const Text &m_text;
    qsizetype m_pos = 0;
};

enum class Kind { Blank, Comment, Section, Key, Other };

struct Parsed
{
    Kind kind = Kind::Other;
    Span name;
    Span value;
};

qsizetype indexOf(const Text &text, Span span, char32_t c)
{
    for (qsizetype i = span.begin; i < span.end; ++i) {
        if (text.at(i) == c)
            return i;
    }
    return -1;
}

Parsed parse(const Text &text, Span line)
{
    const Span t = trimmed(text, line);
    if (t.isEmpty())
        return {Kind::Blank, {}, {}};
    const char32_t first = text.at(t.begin);
    if (first == ';' || first == '#')
        return {Kind::Comment, {}, {}};
    if (first == '[') {
        const Span inside{t.begin + 1, t.end};
        const qsizetype close = indexOf(text, inside, ']');
        return {Kind::Section, trimmed(text, {inside.begin, close < 0 ? inside.end : close}), {}};
    }
    const qsizetype eq = indexOf(text, t, '=');
    if (eq < 0)
        return {Kind::Other, {}, {}};
    return {Kind::Key, trimmed(text, {t.begin, eq}), trimmed(text, {eq + 1, t.end})};
}

// Where a key stands in the text, or where it would go.
struct Place
{
    bool sectionFound = false;
    std::optional<Line> keyLine;   // the key's own line, first occurrence
    Line lastLine;                 // the section's last line that is no blank or comment
};

Place findKey(const Text &text, const QString &section, const QString &key)
{
    Place place;
    LineReader reader(text);
    Line line;
    while (reader.next(line)) {
        const Parsed p = parse(text, line.text);
        if (!place.sectionFound) {
            if (p.kind == Kind::Section && sameName(text.decoded(p.name), section)) {
                place.sectionFound = true;
                place.lastLine = line;
            }
            continue;
        }
        if (p.kind == Kind::Section)
            break;   // only the first section of that name counts
        if (p.kind == Kind::Key && sameName(text.decoded(p.name), key)) {
            place.keyLine = line;
            break;
        }
        if (p.kind == Kind::Key || p.kind == Kind::Other)
            place.lastLine = line;
    }
    return place;
}

// A name or value to write, names trimmed; throws when it cannot be written so
// that it reads back as given.
QString writable(const QString &text, const char *what, bool name, const Format &format)
{
    const auto fail = [what](const char *why) {
        throw std::invalid_argument(std::string("INI ") + what + " " + why);
    };
    if (format.encoding == Encoding::Latin1) {
        for (QChar c : text) {
            if (c.unicode() > 0xFF)
                fail("holds a character beyond Latin-1");
        }
    } else if (!QStringView(text).isValidUtf16()) {
        fail("holds a lone surrogate");
    }
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n')
            fail("holds a line break");
        // A zero character at the start of a file would read as UTF-16 or UTF-32.
        if (name && c == u'\0')
            fail("holds a zero character");
    }
    if (!name)
        return text;
    const QString t = trimmedBlanks(text);
    if (t.isEmpty())
        fail("is blank");
    return t;
}

QByteArray encoded(const QString &text, const Format &format)
{
    switch (format.encoding) {
    case Encoding::Latin1:
        return text.toLatin1();
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf16: {
        QByteArray out(text.size() * 2, Qt::Uninitialized);
        uchar *p = reinterpret_cast<uchar *>(out.data());
        for (QChar c : text) {
            if (format.bigEndian)
                qToBigEndian<quint16>(c.unicode(), p);
            else
                qToLittleEndian<quint16>(c.unicode(), p);
            p += 2;
        }
        return out;
    }
    case Encoding::Utf32:
        break;
    }
    const QList<uint> points = text.toUcs4();
    QByteArray out(points.size() * 4, Qt::Uninitialized);
    uchar *p = reinterpret_cast<uchar *>(out.data());
    for (uint c : points) {
        if (format.bigEndian)
            qToBigEndian<quint32>(c, p);
        else
            qToLittleEndian<quint32>(c, p);
        p += 4;
    }
    return out;
}

const QString crlf = QStringLiteral("\r\n");

} // namespace

QString iniRead(const QByteArray &content, const QString &section, const QString &key,
                const QString &defaultValue)
{
    const Format format = formatOf(content);
    const std::optional<QString> s = wantedName(section, format);
    const std::optional<QString> k = wantedName(key, format);
    if (!s || !k)
        return defaultValue;
    const Text text(content, format);
    const Place place = findKey(text, *s, *k);
    if (!place.keyLine)
        return defaultValue;
    return text.decoded(parse(text, place.keyLine->text).value);
}

QByteArray iniWrite(const QByteArray &content, const QString &section, const QString &key,
                    const QString &value)
{
    const Format format = formatOf(content);
    const QString s = writable(section, "section", true, format);
    const QString k = writable(key, "key", true, format);
    const QString v = writable(value, "value", false, format);
    if (s.contains(u']'))
        throw std::invalid_argument("INI section holds \"]\"");
    if (k.contains(u'=') || k[0] == u'[' || k[0] == u';' || k[0] == u'#')
        throw std::invalid_argument("INI key holds \"=\" or begins with \"[\", \";\" or \"#\"");

    const Text text(content, format);
    const QByteArray keyLine = encoded(k + u'=' + v + crlf, format);
    const Place place = findKey(text, s, k);
    const QByteArrayView old(content);
    QByteArray out;
    out.reserve(content.size() + (s.size() + 8) * format.unitSize + keyLine.size());
    if (place.keyLine) {
        out.append(old.first(text.byteOffset(place.keyLine->start)));
        out.append(keyLine);
        out.append(old.sliced(text.byteOffset(place.keyLine->next)));
    } else if (place.sectionFound) {
        const Line &last = place.lastLine;
        out.append(old.first(text.byteOffset(last.next)));
        if (!last.hasBreak())
            out.append(encoded(crlf, format));
        out.append(keyLine);
        out.append(old.sliced(text.byteOffset(last.next)));
    } else {
        // The new section goes after the last whole unit; a cut-off unit stays last.
        const qsizetype end = text.byteOffset(text.size());
        out.append(old.first(end));
        if (text.size() > 0 && !isBreak(text.at(text.size() - 1)))
            out.append(encoded(crlf, format));
        out.append(encoded(u'[' + s + u']' + crlf, format));
        out.append(keyLine);
        out.append(old.sliced(end));
    }
    return out;
}

IniFile::IniFile(const QString &fileName) : m_fileName(fileName) {}

FileContent IniFile::read() const
{
    return readFile(m_fileName, IniFileMaxSize);
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    return iniRead(read().bytes, section, key, defaultValue);
}

SaveResult IniFile::writeStrings(const QList<IniEntry> &entries)
{
    const FileContent old = read();
    if (old.status != FileStatus::Read && old.status != FileStatus::Missing)
        return saveFailure(m_fileName, QStringLiteral("its present content cannot be read"));
    QByteArray content = old.bytes;
    for (const IniEntry &entry : entries)
        content = iniWrite(content, entry.section, entry.key, entry.value);
    return saveFile(m_fileName, content);
}

SaveResult IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    return writeStrings({{section, key, value}});
}
