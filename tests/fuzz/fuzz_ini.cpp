// Fuzzes the INI reader and writer. The first three bytes give the lengths (0 to
// 15) of a section, a key and a value that follow them; the rest is the content.
// Reading any content must not fail. Writing a key must read back, and must keep
// every other line of the content, in order, with its line break.
#include "platform/inifile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmedBlanks(QByteArray s)
{
    while (!s.isEmpty() && isBlank(s.front()))
        s.remove(0, 1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

// Latin-1 capitals, so that names are also looked up in the other case.
QString upper(const QByteArray &s)
{
    QByteArray out = s;
    for (char &c : out) {
        const uchar u = uchar(c);
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
            c = char(u - 0x20);
    }
    return QString::fromLatin1(out);
}

struct Line
{
    QByteArray text;
    QByteArray lineBreak;
};

QList<Line> lines(const QByteArray &content)
{
    QList<Line> out;
    qsizetype i = 0;
    while (i < content.size()) {
        Line line;
        while (i < content.size() && content[i] != '\r' && content[i] != '\n')
            line.text += content[i++];
        if (i + 1 < content.size() && content[i] == '\r' && content[i + 1] == '\n') {
            line.lineBreak = "\r\n";
            i += 2;
        } else if (i < content.size()) {
            line.lineBreak = QByteArray(1, content[i++]);
        }
        out.append(line);
    }
    return out;
}

// An old line kept in the new content: the same text and break, except that the
// old last line may have gained a CR LF.
bool kept(const Line &old, const Line &now, bool oldIsLast)
{
    if (old.text != now.text)
        return false;
    return old.lineBreak == now.lineBreak
            || (oldIsLast && old.lineBreak.isEmpty() && now.lineBreak == "\r\n");
}

bool writable(const QByteArray &s, const QByteArray &k, const QByteArray &v)
{
    const auto hasBreak = [](const QByteArray &x) { return x.contains('\r') || x.contains('\n'); };
    if (hasBreak(s) || hasBreak(k) || hasBreak(v))
        return false;
    const QByteArray ts = trimmedBlanks(s);
    const QByteArray tk = trimmedBlanks(k);
    if (ts.isEmpty() || ts.contains(']') || tk.isEmpty() || tk.contains('='))
        return false;
    return tk[0] != '[' && tk[0] != ';' && tk[0] != '#';
}

QByteArray sanitised(QByteArray s, const char *drop, const char *fallback)
{
    for (const char *d = drop; *d; ++d)
        s.replace(*d, "");
    s = trimmedBlanks(s);
    return s.isEmpty() ? QByteArray(fallback) : s;
}

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void checkWrite(const QByteArray &content, const QByteArray &s, const QByteArray &k,
                const QByteArray &v)
{
    const QString section = QString::fromLatin1(s);
    const QString key = QString::fromLatin1(k);
    const QByteArray written = iniWrite(content, section, key, QString::fromLatin1(v));

    const QString expected = QString::fromLatin1(trimmedBlanks(v));
    check(iniRead(written, section, key, QStringLiteral("\x01")) == expected);
    check(iniRead(written, upper(s), upper(k), QStringLiteral("\x01")) == expected);

    // Old and new content agree but for at most one old line and two new ones.
    const QList<Line> before = lines(content);
    const QList<Line> after = lines(written);
    qsizetype head = 0;
    while (head < before.size() && head < after.size()
           && kept(before[head], after[head], head == before.size() - 1))
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head
           && kept(before[before.size() - 1 - tail], after[after.size() - 1 - tail], tail == 0))
        ++tail;
    const qsizetype oldMiddle = before.size() - head - tail;
    const qsizetype newMiddle = after.size() - head - tail;
    check(oldMiddle <= 1 && newMiddle <= 2);
    check(after.size() >= before.size() && after.size() <= before.size() + 2);
    for (qsizetype i = head; i < head + newMiddle; ++i)
        check(after[i].lineBreak == "\r\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const size_t lengths[3] = {data[0] % 16u, data[1] % 16u, data[2] % 16u};
    size_t pos = 3;
    QByteArray parts[3];
    for (int i = 0; i < 3; ++i) {
        const size_t n = std::min(lengths[i], size - pos);
        parts[i] = QByteArray(reinterpret_cast<const char *>(data + pos), qsizetype(n));
        pos += n;
    }
    const QByteArray content(reinterpret_cast<const char *>(data + pos), qsizetype(size - pos));
    const QByteArray &s = parts[0];
    const QByteArray &k = parts[1];
    const QByteArray &v = parts[2];

    iniRead(content, QString::fromLatin1(s), QString::fromLatin1(k), QString());

    if (writable(s, k, v)) {
        checkWrite(content, s, k, v);
    } else {
        bool threw = false;
        try {
            iniWrite(content, QString::fromLatin1(s), QString::fromLatin1(k), QString::fromLatin1(v));
        } catch (const std::invalid_argument &) {
            threw = true;
        }
        check(threw);
        checkWrite(content, sanitised(s, "\r\n]", "S"), sanitised(sanitised(k, "\r\n=", "K"), "[;#", "K"),
                   sanitised(v, "\r\n", ""));
    }
    return 0;
}
