// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the INI reader and writer. The first three bytes give the lengths (0 to
// 15) of a section, a key and a value that follow them; the rest is the content.
// The names and the value are taken as Latin-1 for a single-byte content and as
// UTF-8 for a Unicode one. Reading any content must not fail. Writing a key must
// read back, must keep the content's encoding, its mark and any cut-off last
// bytes, and must keep every other line of the content, in order, with its line
// break, byte for byte.
#include "base/inifile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimmedBlanks(QString s)
{
    while (!s.isEmpty() && isBlank(s.front()))
        s.remove(0, 1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

// Latin-1 capitals, so that names are also looked up in the other case.
QString upper(QString s)
{
    for (QChar &c : s) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
            c = QChar(char16_t(u - 0x20));
    }
    return s;
}

// How the content stores its text, told from its first bytes as the layer
// documents it: the mark's size, the bytes of one unit, their order.
struct Form
{
    qsizetype mark = 0;
    qsizetype unit = 1;
    bool bigEndian = false;
    bool unicode = false;

    bool operator==(const Form &) const = default;
};

Form formOf(const QByteArray &c)
{
    const auto at = [&c](qsizetype i) { return i < c.size() ? uchar(c[i]) : -1; };
    const auto printable = [&at](qsizetype i) { return at(i) >= 0x20 && at(i) <= 0x7E; };
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        return {3, 1, false, true};
    if (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0)
        return {4, 4, false, true};
    if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF)
        return {4, 4, true, true};
    if (at(0) == 0xFF && at(1) == 0xFE)
        return {2, 2, false, true};
    if (at(0) == 0xFE && at(1) == 0xFF)
        return {2, 2, true, true};
    if (printable(0) && at(1) == 0 && at(2) == 0 && at(3) == 0)
        return {0, 4, false, true};
    if (at(0) == 0 && at(1) == 0 && at(2) == 0 && printable(3))
        return {0, 4, true, true};
    if (printable(0) && at(1) == 0)
        return {0, 2, false, true};
    if (at(0) == 0 && printable(1))
        return {0, 2, true, true};
    return {};
}

// A text in the content's encoding (UTF-8 for one-byte Unicode units).
QByteArray encodedLike(const QString &text, const Form &form)
{
    if (!form.unicode)
        return text.toLatin1();
    if (form.unit == 1)
        return text.toUtf8();
    QByteArray out;
    const auto append = [&out, &form](quint32 u, int size) {
        for (int b = 0; b < size; ++b) {
            const int shift = 8 * (form.bigEndian ? size - 1 - b : b);
            out += char((u >> shift) & 0xFF);
        }
    };
    if (form.unit == 2) {
        for (QChar c : text)
            append(c.unicode(), 2);
    } else {
        for (uint u : text.toUcs4())
            append(u, 4);
    }
    return out;
}

struct Line
{
    QByteArray text;
    QByteArray lineBreak;
};

// The lines of the content's whole units, as bytes.
QList<Line> lines(const QByteArray &content, const Form &form)
{
    const qsizetype count = (content.size() - form.mark) / form.unit;
    const auto unit = [&](qsizetype i) {
        quint32 u = 0;
        for (qsizetype b = 0; b < form.unit; ++b) {
            const qsizetype byte = form.bigEndian ? b : form.unit - 1 - b;
            u = (u << 8) | uchar(content[form.mark + i * form.unit + byte]);
        }
        return u;
    };
    const auto bytes = [&](qsizetype from, qsizetype to) {
        return content.mid(form.mark + from * form.unit, (to - from) * form.unit);
    };
    QList<Line> out;
    qsizetype i = 0;
    while (i < count) {
        const qsizetype start = i;
        while (i < count && unit(i) != '\r' && unit(i) != '\n')
            ++i;
        Line line;
        line.text = bytes(start, i);
        const qsizetype breakStart = i;
        if (i + 1 < count && unit(i) == '\r' && unit(i + 1) == '\n')
            i += 2;
        else if (i < count)
            ++i;
        line.lineBreak = bytes(breakStart, i);
        out.append(line);
    }
    return out;
}

// An old line kept in the new content: the same text and break, except that the
// old last line may have gained a CR LF.
bool kept(const Line &old, const Line &now, bool oldIsLast, const QByteArray &crlf)
{
    if (old.text != now.text)
        return false;
    return old.lineBreak == now.lineBreak || (oldIsLast && old.lineBreak.isEmpty() && now.lineBreak == crlf);
}

bool writable(const QString &s, const QString &k, const QString &v)
{
    const auto hasBreak = [](const QString &x) { return x.contains(u'\r') || x.contains(u'\n'); };
    if (hasBreak(s) || hasBreak(k) || hasBreak(v) || s.contains(QChar(0)) || k.contains(QChar(0)))
        return false;
    const QString ts = trimmedBlanks(s);
    const QString tk = trimmedBlanks(k);
    if (ts.isEmpty() || ts.contains(u']') || tk.isEmpty() || tk.contains(u'='))
        return false;
    return tk[0] != u'[' && tk[0] != u';' && tk[0] != u'#';
}

QString sanitised(QString s, std::initializer_list<char16_t> drop, const char *fallback)
{
    for (char16_t d : drop)
        s.remove(QChar(d));
    s = trimmedBlanks(s);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void checkWrite(const QByteArray &content, const QString &section, const QString &key, const QString &value)
{
    const QByteArray written = iniWrite(content, section, key, value);

    const QString expected = trimmedBlanks(value);
    check(iniRead(written, section, key, QStringLiteral("\x01")) == expected);
    check(iniRead(written, upper(section), upper(key), QStringLiteral("\x01")) == expected);

    // The same encoding, the same mark in front, the same cut-off bytes last.
    const Form form = formOf(content);
    check(formOf(written) == form);
    check(written.first(form.mark) == content.first(form.mark));
    const qsizetype tail = (content.size() - form.mark) % form.unit;
    check((written.size() - form.mark) % form.unit == tail);
    check(written.last(tail) == content.last(tail));

    // Old and new content agree but for at most one old line and two new ones.
    const QByteArray crlf = encodedLike(QStringLiteral("\r\n"), form);
    const QList<Line> before = lines(content, form);
    const QList<Line> after = lines(written, form);
    qsizetype head = 0;
    while (head < before.size() && head < after.size()
           && kept(before[head], after[head], head == before.size() - 1, crlf))
        ++head;
    qsizetype tailLines = 0;
    while (tailLines < before.size() - head && tailLines < after.size() - head
           && kept(before[before.size() - 1 - tailLines], after[after.size() - 1 - tailLines], tailLines == 0, crlf))
        ++tailLines;
    const qsizetype oldMiddle = before.size() - head - tailLines;
    const qsizetype newMiddle = after.size() - head - tailLines;
    check(oldMiddle <= 1 && newMiddle <= 2);
    check(after.size() >= before.size() && after.size() <= before.size() + 2);
    for (qsizetype i = head; i < head + newMiddle; ++i) {
        check(after[i].lineBreak == crlf);
        // A new line is in the content's encoding.
        const QString text = trimmedBlanks(key) + u'=' + value;
        check(after[i].text == encodedLike(text, form)
              || after[i].text == encodedLike(u'[' + trimmedBlanks(section) + u']', form));
    }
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
    const bool unicode = formOf(content).unicode;
    const auto text = [unicode](const QByteArray &bytes) {
        // A leading EF BB BF is kept as U+FEFF, so that names and values may begin with it.
        QStringDecoder utf8(QStringConverter::Utf8,
                            QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
        return unicode ? QString(utf8.decode(bytes)) : QString::fromLatin1(bytes);
    };
    const QString s = text(parts[0]);
    const QString k = text(parts[1]);
    const QString v = text(parts[2]);

    iniRead(content, s, k, QString());

    if (writable(s, k, v)) {
        checkWrite(content, s, k, v);
    } else {
        bool threw = false;
        try {
            iniWrite(content, s, k, v);
        } catch (const std::invalid_argument &) {
            threw = true;
        }
        check(threw);
        checkWrite(content, sanitised(s, {u'\r', u'\n', u']', 0}, "S"),
                   sanitised(sanitised(k, {u'\r', u'\n', u'=', 0}, "K"), {u'[', u';', u'#'}, "K"),
                   sanitised(v, {u'\r', u'\n'}, ""));
    }
    return 0;
}
