#include "platform/inifile.h"

#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>

#include <optional>
#include <stdexcept>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isBreak(char c)
{
    return c == '\r' || c == '\n';
}

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// Latin-1 lower case: A-Z and the accented capitals (all of C0-DE but the
// multiplication sign D7) sit 0x20 below their small letters.
uchar folded(uchar c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    return c;
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (folded(uchar(a[i])) != folded(uchar(b[i])))
            return false;
    }
    return true;
}

// A name to look for, trimmed, in Latin-1; none when it has characters beyond
// Latin-1 or is blank, since no line of the file can then carry it.
std::optional<QByteArray> wantedName(const QString &name)
{
    for (QChar c : name) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
    }
    const QByteArray latin = name.toLatin1();
    const QByteArrayView inner = trimmed(latin);
    if (inner.isEmpty())
        return std::nullopt;
    return inner.toByteArray();
}

// One line of the content: where it starts, its text without the line break,
// and where the next line starts.
struct Line
{
    qsizetype start = 0;
    QByteArrayView text;
    qsizetype next = 0;

    bool hasBreak() const { return next > start + text.size(); }
};

// Walks the content line by line, each byte once.
class LineReader
{
public:
    explicit LineReader(QByteArrayView content) : m_content(content) {}

    bool next(Line &line)
    {
        if (m_pos >= m_content.size())
            return false;
        qsizetype end = m_pos;
        while (end < m_content.size() && !isBreak(m_content[end]))
            ++end;
        qsizetype after = end;
        if (after < m_content.size()) {
            const bool crlf = m_content[after] == '\r' && after + 1 < m_content.size()
                    && m_content[after + 1] == '\n';
            after += crlf ? 2 : 1;
        }
        line = {m_pos, m_content.sliced(m_pos, end - m_pos), after};
        m_pos = after;
        return true;
    }

private:
    QByteArrayView m_content;
    qsizetype m_pos = 0;
};

enum class Kind { Blank, Comment, Section, Key, Other };

struct Parsed
{
    Kind kind = Kind::Other;
    QByteArrayView name;
    QByteArrayView value;
};

Parsed parse(QByteArrayView text)
{
    const QByteArrayView t = trimmed(text);
    if (t.isEmpty())
        return {Kind::Blank, {}, {}};
    if (t[0] == ';' || t[0] == '#')
        return {Kind::Comment, {}, {}};
    if (t[0] == '[') {
        const QByteArrayView inside = t.sliced(1);
        const qsizetype close = inside.indexOf(']');
        return {Kind::Section, trimmed(close < 0 ? inside : inside.first(close)), {}};
    }
    const qsizetype eq = t.indexOf('=');
    if (eq < 0)
        return {Kind::Other, {}, {}};
    return {Kind::Key, trimmed(t.first(eq)), trimmed(t.sliced(eq + 1))};
}

// Where a key stands in the content, or where it would go.
struct Place
{
    bool sectionFound = false;
    std::optional<Line> keyLine;   // the key's own line, first occurrence
    Line lastLine;                 // the section's last line that is no blank or comment
};

Place findKey(QByteArrayView content, QByteArrayView section, QByteArrayView key)
{
    Place place;
    LineReader reader(content);
    Line line;
    while (reader.next(line)) {
        const Parsed p = parse(line.text);
        if (!place.sectionFound) {
            if (p.kind == Kind::Section && sameName(p.name, section)) {
                place.sectionFound = true;
                place.lastLine = line;
            }
            continue;
        }
        if (p.kind == Kind::Section)
            break;   // only the first section of that name counts
        if (p.kind == Kind::Key && sameName(p.name, key)) {
            place.keyLine = line;
            break;
        }
        if (p.kind == Kind::Key || p.kind == Kind::Other)
            place.lastLine = line;
    }
    return place;
}

// The bytes of a name or value to write; throws when it cannot be written so
// that it reads back as given.
QByteArray writable(const QString &text, const char *what, bool name)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            throw std::invalid_argument(std::string("INI ") + what + " holds a character beyond Latin-1");
        if (c == u'\r' || c == u'\n')
            throw std::invalid_argument(std::string("INI ") + what + " holds a line break");
    }
    const QByteArray bytes = text.toLatin1();
    if (!name)
        return bytes;
    const QByteArray t = trimmed(bytes).toByteArray();
    if (t.isEmpty())
        throw std::invalid_argument(std::string("INI ") + what + " is blank");
    return t;
}

const QByteArray crlf = QByteArrayLiteral("\r\n");

} // namespace

QString iniRead(const QByteArray &content, const QString &section, const QString &key,
                const QString &defaultValue)
{
    const std::optional<QByteArray> s = wantedName(section);
    const std::optional<QByteArray> k = wantedName(key);
    if (!s || !k)
        return defaultValue;
    const Place place = findKey(content, *s, *k);
    if (!place.keyLine)
        return defaultValue;
    return QString::fromLatin1(parse(place.keyLine->text).value);
}

QByteArray iniWrite(const QByteArray &content, const QString &section, const QString &key,
                    const QString &value)
{
    const QByteArray s = writable(section, "section", true);
    const QByteArray k = writable(key, "key", true);
    const QByteArray v = writable(value, "value", false);
    if (s.contains(']'))
        throw std::invalid_argument("INI section holds \"]\"");
    if (k.contains('=') || k[0] == '[' || k[0] == ';' || k[0] == '#')
        throw std::invalid_argument("INI key holds \"=\" or begins with \"[\", \";\" or \"#\"");

    const QByteArray keyLine = k + '=' + v + crlf;
    const Place place = findKey(content, s, k);
    QByteArray out;
    out.reserve(content.size() + s.size() + keyLine.size() + 8);
    if (place.keyLine) {
        out.append(QByteArrayView(content).first(place.keyLine->start));
        out.append(keyLine);
        out.append(QByteArrayView(content).sliced(place.keyLine->next));
    } else if (place.sectionFound) {
        const Line &last = place.lastLine;
        out.append(QByteArrayView(content).first(last.next));
        if (!last.hasBreak())
            out.append(crlf);
        out.append(keyLine);
        out.append(QByteArrayView(content).sliced(last.next));
    } else {
        out.append(content);
        if (!content.isEmpty() && !isBreak(content.back()))
            out.append(crlf);
        out.append('[' + s + ']' + crlf);
        out.append(keyLine);
    }
    return out;
}

IniFile::IniFile(const QString &fileName) : m_fileName(fileName) {}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    QFile file(m_fileName);
    QByteArray content;
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();
    return iniRead(content, section, key, defaultValue);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const auto fail = [this] {
        throw std::runtime_error(("Unable to write to " + m_fileName).toStdString());
    };
    QByteArray old;
    QFile file(m_fileName);
    if (file.exists()) {
        // Writing a file we cannot read would drop all its other lines.
        if (!file.open(QIODevice::ReadOnly))
            fail();
        old = file.readAll();
        if (file.error() != QFileDevice::NoError)
            fail();
        file.close();
    }
    const QByteArray content = iniWrite(old, section, key, value);

    QSaveFile out(m_fileName);
    if (!out.open(QIODevice::WriteOnly))
        fail();
    if (out.write(content) != content.size()) {
        out.cancelWriting();
        fail();
    }
    if (!out.commit())
        fail();
}
