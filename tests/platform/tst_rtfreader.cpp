// The RTF reader: formatting, characters, skipped destinations, plain text,
// malformed data, a large document and the welcome page itself.
#include "platform/look.h"
#include "platform/rtfreader.h"

#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Builds a short code from only the character properties the format sets explicitly, joined by
// spaces; an unset property adds nothing, so a format with none gives "" and shows as "[]". Bold
// shows as "b", any other weight as "w" plus the number, and an explicit false as "i0", "u0" or
// "s0"; for example, bold, italic and pixel size 16 give "b i px16".
QString describeFormat(const QTextCharFormat &format)
{
    QStringList attributes;
    if (format.hasProperty(QTextFormat::FontWeight))
        attributes << (format.fontWeight() == QFont::Bold ? QStringLiteral("b")
                                                          : QStringLiteral("w%1").arg(format.fontWeight()));
    if (format.hasProperty(QTextFormat::FontItalic))
        attributes << (format.fontItalic() ? QStringLiteral("i") : QStringLiteral("i0"));
    if (format.hasProperty(QTextFormat::TextUnderlineStyle))
        attributes << (format.fontUnderline() ? QStringLiteral("u") : QStringLiteral("u0"));
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        attributes << (format.fontStrikeOut() ? QStringLiteral("s") : QStringLiteral("s0"));
    // Pixel and point sizes are separate properties, so a reader that set points instead of pixels
    // would show "pt…" and fail the "px" rows.
    if (format.hasProperty(QTextFormat::FontPixelSize))
        attributes << QStringLiteral("px%1").arg(format.intProperty(QTextFormat::FontPixelSize));
    if (format.hasProperty(QTextFormat::FontPointSize))
        attributes << QStringLiteral("pt%1").arg(format.fontPointSize());
    // QColor::name() gives lower-case "#rrggbb", which is why the colour rows expect "#ff0000" and
    // not "red".
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        attributes << format.foreground().color().name();
    return attributes.join(u' ');
}

// Left or default alignment gives "", so ordinary blocks carry no prefix; centre is tested first,
// so a value with both centre and right bits shows "<c>".
QString alignmentMark(Qt::Alignment align)
{
    if (align & Qt::AlignHCenter)
        return QStringLiteral("<c>");
    if (align & Qt::AlignRight)
        return QStringLiteral("<r>");
    if ((align & Qt::AlignJustify) == Qt::AlignJustify)
        return QStringLiteral("<j>");
    return {};
}

// The document as "<align>[format]text[format]text|..." with one "|" between blocks;
// fragments that look the same are merged.
QString describe(const QTextDocument &document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString out = alignmentMark(block.blockFormat().alignment());
        // Reset for every block so each block opens with its own bracket, even when it matches the
        // last fragment of the block before.
        QString lastFormat;
        bool first = true;
        // An empty block has no fragments, so it describes as "" with no brackets; "a\par\par b"
        // therefore gives "[]a||[]b".
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString format = describeFormat(fragment.charFormat());
            // A bracket is written only when the described format changes, so neighbouring
            // fragments that differ only in unshown properties merge; "\cf9" past the table sets
            // no colour, so "d" and "e" join as "[]de".
            if (first || format != lastFormat)
                out += u'[' + format + u']';
            out += fragment.text();
            lastFormat = format;
            first = false;
        }
        blocks << out;
    }
    return blocks.join(u'|');
}

// The text of the blocks joined by "\n", every character kept as it is.
QString blockText(const QTextDocument &document)
{
    // A document always has at least one block, so an empty document gives "" rather than an empty
    // list.
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks.join(u'\n');
}

// A fresh document per call, so no row sees what an earlier row loaded.
QString read(const QByteArray &rtf)
{
    QTextDocument document;
    readRtf(rtf, document);
    return describe(document);
}

// Same as read() but compares only text, for rows where formatting is not the point.
QString readText(const QByteArray &rtf)
{
    QTextDocument document;
    readRtf(rtf, document);
    return blockText(document);
}

// Builds long inputs for the limit rows; repeated("{", 3) gives "{{{".
QByteArray repeated(const char *piece, int count)
{
    return QByteArray(piece).repeated(count);
}

} // namespace

// Each _data slot fills a table of rows, and QTest runs the slot of the same name once per row,
// fetching its columns with QFETCH.
class TestRtfReader : public QObject
{
    Q_OBJECT
private slots:
    void formatting_data();
    void formatting();
    void characters_data();
    void characters();
    void skippedDestinations_data();
    void skippedDestinations();
    void plainText_data();
    void plainText();
    void replacesWholeContent();
    void malformedEndsCleanly_data();
    void malformedEndsCleanly();
    void largeDocument();
    void welcomePage();
};

void TestRtfReader::formatting_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray(R"({\rtf1\ansi Hello world})") << "[]Hello world";
    // A closing brace restores the formatting outside the group, so "bold" after "{\i both}" is
    // "[b]" again and the last word is "[]".
    QTest::newRow("groups restore") << QByteArray(R"({\rtf1 plain {\b bold {\i both} bold} plain})")
                                    << "[]plain [b]bold [b i]both[b] bold[] plain";
    // Every off word must remove the property, not set it to false or normal weight, since the
    // expected brackets are "[]" rather than "[i0]" or "[w50]".
    QTest::newRow("toggles") << QByteArray(R"({\rtf1 \b x\b0 y\i z\i0 \ul u\ul0 v\ul w\ulnone q\strike s\strike0 t})")
                             << "[b]x[]y[i]z[u]u[]v[u]w[]q[s]s[]t";
    // \plain drops everything at once; \fs24 is 24 half-points, which becomes pixel size 16.
    QTest::newRow("plain resets") << QByteArray(R"({\rtf1 \b\i\ul\fs24 a\plain b})") << "[b i u px16]a[]b";
    // The expected sizes fit (halfPoints * 2 + 1) / 3, the formula the huge-size row uses: 16
    // gives 33/3 = 11, 24 gives 49/3 = 16, 40 gives 81/3 = 27.
    QTest::newRow("sizes in pixels") << QByteArray(R"({\rtf1 {\fs16 a}{\fs24 b}{\fs40 c}d})")
                                     << "[px11]a[px16]b[px27]c[]d";
    // The table opens with an empty entry, so \cf0 means no colour and the text shows "[]"; \cf9
    // has no entry and also sets no colour.
    QTest::newRow("colour table") << QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue0;})"
                                                R"(a\cf1 b\cf2 c\cf0 d\cf9 e})")
                                  << "[]a[#ff0000]b[#008000]c[]de";
    // Here the first entry has values, so \cf0 picks blue instead of meaning no colour.
    QTest::newRow("first entry set") << QByteArray(R"({\rtf1{\colortbl\red0\green0\blue255;\red255\green255\blue255;})"
                                                   R"(\cf0 a\cf1 b})")
                                     << "[#0000ff]a[#ffffff]b";
    QTest::newRow("colour without last semicolon")
        << QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0}\cf1 a})") << "[#ff0000]a";
    QTest::newRow("colour groups") << QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0;}{\cf1 red} auto})")
                                   << "[#ff0000]red[] auto";
    QTest::newRow("alignment") << QByteArray(R"({\rtf1\pard\qc Title\par\pard Left\par\qr Right\par\qj Just})")
                               << "<c>[]Title|[]Left|<r>[]Right|<j>[]Just";
    // Leaving the group also restores paragraph formatting, so "Body" is neither centred nor bold.
    QTest::newRow("paragraph in a group") << QByteArray(R"({\rtf1{\pard\qc\b Title\par}Body})")
                                          << "<c>[b]Title|[]Body";
    QTest::newRow("last paragraph keeps its alignment") << QByteArray(R"({\rtf1\qc Hello})") << "<c>[]Hello";
    // A \par at the very end opens no extra empty block.
    QTest::newRow("final par adds no line") << QByteArray(R"({\rtf1 a\par b\par})") << "[]a|[]b";
    QTest::newRow("empty paragraphs") << QByteArray(R"({\rtf1 a\par\par b})") << "[]a||[]b";
    // \line stays inside the block as U+2028; \tab is a literal tab character.
    QTest::newRow("line and tab") << QByteArray(R"({\rtf1 a\line b\tab c})") << "[]a\u2028b\tc";
    QTest::newRow("symbols") << QByteArray(R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\-\_\{\}\\})")
                             << "[]\u2014\u2013\u2022\u2018\u2019\u201C\u201D\u00A0\u00AD\u2011{}\\";
    // Raw CR and LF are dropped, but the space after the second LF is text.
    QTest::newRow("line ends are not text") << QByteArray("{\\rtf1 a\r\nb\n c}") << "[]ab c";
    // A backslash followed by a newline acts like \par.
    QTest::newRow("escaped line end is a paragraph") << QByteArray("{\\rtf1 a\\\nb}") << "[]a|[]b";
    QTest::newRow("hidden text") << QByteArray(R"({\rtf1 a{\v hidden}b})") << "[]ab";
    // Unknown words are dropped with their numbers, including negative ones, and the space that
    // ends them.
    QTest::newRow("unknown words") << QByteArray(R"({\rtf1\foo42 a\bar-3 b\deff0\f1 c})") << "[]abc";
    QTest::newRow("empty") << QByteArray(R"({\rtf1})") << "";
}

void TestRtfReader::formatting()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(read(rtf), expected);
}

void TestRtfReader::characters_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // With no code page given, hex bytes are read as Windows-1252: 0x80 is the euro sign, 0x93 a
    // left double quote, 0x9F capital Y with diaeresis.
    QTest::newRow("cp1252 by default") << QByteArray(R"({\rtf1 caf\'e9 \'80\'93\'9f})") << "caf\u00E9 \u20AC\u201C\u0178";
    QTest::newRow("cp1252 named") << QByteArray(R"({\rtf1\ansi\ansicpg1252 \'E9\'C4})") << "\u00E9\u00C4";
    // Under code page 65001 the hex bytes of one UTF-8 sequence are joined across separate
    // escapes.
    QTest::newRow("utf-8 code page") << QByteArray(R"({\rtf1\ansicpg65001 \'c3\'a9\'e2\'82\'ac})") << "\u00E9\u20AC";
    // A byte that cannot start a UTF-8 sequence becomes a single U+FFFD.
    QTest::newRow("utf-8 broken sequence") << QByteArray(R"({\rtf1\ansicpg65001 \'80 x})") << "\uFFFD x";
    // An unknown code page is read like the default, so 0xE9 is still é.
    QTest::newRow("unknown code page") << QByteArray(R"({\rtf1\ansicpg12345 \'e9})") << "\u00E9";
    // An unescaped 8-bit byte is decoded the same way as a hex escape.
    QTest::newRow("raw 8-bit byte") << QByteArray("{\\rtf1 caf\xe9}") << "caf\u00E9";
    QTest::newRow("unicode with fallback") << QByteArray(R"({\rtf1 \u233?x})") << "\u00E9x";
    QTest::newRow("two fallback characters") << QByteArray(R"({\rtf1\uc2\u233??x})") << "\u00E9x";
    QTest::newRow("no fallback") << QByteArray(R"({\rtf1\uc0\u233 x})") << "\u00E9x";
    // A hex escape counts as one fallback character and is skipped whole.
    QTest::newRow("hex fallback") << QByteArray(R"({\rtf1 \u233\'e9x})") << "\u00E9x";
    QTest::newRow("fallback count per group") << QByteArray(R"({\rtf1 {\uc2 \u233 ab}\u233 cd})") << "\u00E9\u00E9d";
    QTest::newRow("fallback ends at a group") << QByteArray(R"({\rtf1\uc3\u233{b}c})") << "\u00E9bc";
    // Negative values are taken plus 65536: -10179 gives 0xD83D and -8704 gives 0xDE00, a
    // surrogate pair for U+1F600.
    QTest::newRow("negative values") << QByteArray(R"({\rtf1 \u-10179?\u-8704?!})") << "\U0001F600!";
    // A high surrogate with no low one after it becomes U+FFFD.
    QTest::newRow("lone surrogate") << QByteArray(R"({\rtf1 \u-10179?x})") << "\uFFFDx";
    QTest::newRow("out of range") << QByteArray(R"({\rtf1 \u99999999999?x})") << "\uFFFDx";
    // 8233 (U+2029) becomes the in-block line separator U+2028, 64976 (U+FDD0) becomes U+FFFD, and
    // -1 gives U+FFFF, which is kept.
    QTest::newRow("document structure characters") << QByteArray(R"({\rtf1 a\u8233?b\u64976?c\u-1?d})")
                                                   << "a\u2028b\uFFFDc\uFFFFd";
    QTest::newRow("control characters dropped") << QByteArray(R"({\rtf1 \'00\'07a\u7?b})") << "ab";
}

void TestRtfReader::characters()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

void TestRtfReader::skippedDestinations_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("font table") << QByteArray(R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1 Symbol;}}a})") << "a";
    QTest::newRow("style sheet") << QByteArray(R"({\rtf1{\stylesheet{\s0 Normal;}}a})") << "a";
    QTest::newRow("info") << QByteArray(R"({\rtf1{\info{\title T}{\author A}}a})") << "a";
    QTest::newRow("picture") << QByteArray(R"({\rtf1 a{\pict\pngblip 89504e470d0a}b})") << "ab";
    // \* marks a destination to drop when unknown, including its nested groups and text.
    QTest::newRow("optional destination") << QByteArray(R"({\rtf1{\*\generator Writer;}a{\*\unknown {x}y}b})") << "ab";
    QTest::newRow("header and footer") << QByteArray(R"({\rtf1{\header H}{\footer F}a})") << "a";
    // The field instruction is skipped; only the text of \fldrslt appears.
    QTest::newRow("field shows its result") << QByteArray(R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})") << "link";
    // After the space that ends \bin5, five raw bytes "}}}{{" are skipped, so their braces never
    // close or open groups.
    QTest::newRow("binary in a picture") << QByteArray("{\\rtf1 a{\\pict\\bin5 }}}{{}b}") << "ab";
    // Binary data in body text is skipped, not inserted: the three bytes "}{\" go, and "b" is
    // text.
    QTest::newRow("binary in text") << QByteArray("{\\rtf1 a\\bin3 }{\\b}") << "ab";
    // A count beyond the end of the data skips to the end, leaving only "a".
    QTest::newRow("binary past the end") << QByteArray("{\\rtf1 a\\bin99999999999 xyz}") << "a";
    // A negative count skips nothing, so "x" stays.
    QTest::newRow("negative binary count") << QByteArray(R"({\rtf1 a\bin-5 x})") << "ax";
    // Escaped braces inside a skipped destination do not end it early.
    QTest::newRow("escaped braces in a destination") << QByteArray(R"({\rtf1{\info \{ \} x}a})") << "a";
}

void TestRtfReader::skippedDestinations()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

// Data that does not begin exactly with an RTF header is loaded as plain text.
void TestRtfReader::plainText_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    // A trailing newline gives a final empty block, so the text comes back unchanged.
    QTest::newRow("lines") << QByteArray("Hello\nWorld\n") << "Hello\nWorld\n";
    QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac") << "caf\u00E9 \u20AC";
    // Bytes that are not valid UTF-8 are decoded as Windows-1252 instead.
    QTest::newRow("not utf-8 is cp1252") << QByteArray("caf\xe9 \x80") << "caf\u00E9 \u20AC";
    QTest::newRow("leading blank") << QByteArray(R"( {\rtf1 \b x})") << R"( {\rtf1 \b x})";
    QTest::newRow("almost rtf") << QByteArray(R"({\rt x})") << R"({\rt x})";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestRtfReader::plainText()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);
    QTextDocument document;
    readRtf(data, document);
    QCOMPARE(blockText(document), expected);
    // Plain text must carry no character formatting at all, not even explicit defaults.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QCOMPARE(describeFormat(it.fragment().charFormat()), QString());
    }
}

void TestRtfReader::replacesWholeContent()
{
    QTextDocument document;
    // Starts from HTML with its own alignment and bold so any leftover would show in the
    // description.
    document.setHtml(QStringLiteral("<p align=center><b>old</b></p><p>more</p>"));
    readRtf(R"({\rtf1 new})", document);
    QCOMPARE(describe(document), QStringLiteral("[]new"));

    // Loaded twice to prove the second load replaces the first instead of appending to it.
    readRtf(R"({\rtf1\qc {\b one}\par two})", document);
    readRtf(R"({\rtf1\qc {\b one}\par two})", document);
    QCOMPARE(describe(document), QStringLiteral("<c>[b]one|<c>[]two"));
    QVERIFY(!document.isUndoAvailable()); // loading is not an edit the user could undo
    QVERIFY(document.isUndoRedoEnabled());

    // A plain-text load into the same document also replaces everything.
    readRtf("plain", document);
    QCOMPARE(describe(document), QStringLiteral("[]plain"));
}

void TestRtfReader::malformedEndsCleanly_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // The reader's nesting limit, counting the outer \rtf1 group.
    const int limit = RtfMaxGroupDepth;
    QTest::newRow("truncated word") << QByteArray(R"({\rtf1 ab\b)") << "[]ab";
    QTest::newRow("truncated hex") << QByteArray(R"({\rtf1 a\'e)") << "[]a";
    QTest::newRow("trailing backslash") << QByteArray("{\\rtf1 a\\") << "[]a";
    QTest::newRow("truncated unicode fallback") << QByteArray(R"({\rtf1 a\u233)") << "[]a\u00E9";
    QTest::newRow("unclosed groups") << QByteArray(R"({\rtf1 a{\b b{\i c)") << "[]a[b]b[b i]c";
    QTest::newRow("text after the end") << QByteArray(R"({\rtf1 a}}}b{\rtf1 c})") << "[]a";
    // Ten thousand nines must clamp to RtfMaxHalfPoints, shown in pixels by the same conversion as
    // the size rows.
    QTest::newRow("huge size") << "{\\rtf1 \\fs" + repeated("9", 100000) + " a}"
                               << QStringLiteral("[px%1]a").arg((RtfMaxHalfPoints * 2 + 1) / 3);
    QTest::newRow("huge negative size") << QByteArray(R"({\rtf1 \fs-99999999999999 a})") << "[]a";
    // The huge skip count is cut short by the closing brace, so "de" survives.
    QTest::newRow("huge fallback count") << QByteArray(R"({\rtf1 {\uc99999999999 \u233 abc}de})") << "[]\u00E9de";
    QTest::newRow("huge colour index") << QByteArray(R"({\rtf1{\colortbl;\red9;}\cf99999999999 a})") << "[]a";
    // A control word of 100000 letters is dropped without losing the text around it.
    QTest::newRow("long word") << "{\\rtf1 a\\" + repeated("x", 100000) + " b}" << "[]ab";
    // limit - 1 groups inside the outer one reach exactly the limit, and their text is kept.
    QTest::newRow("at the depth limit") << "{\\rtf1 a" + repeated("{", limit - 1) + "b" + repeated("}", limit - 1) + "c}"
                                        << "[]abc";
    // One group more: the text too deep is dropped, but the braces still match, so "c" after them
    // is kept.
    QTest::newRow("past the depth limit") << "{\\rtf1 a" + repeated("{", limit) + "b" + repeated("}", limit) + "c}"
                                          << "[]ac";
    QTest::newRow("deeply nested") << "{\\rtf1 a" + repeated("{", 100000) + "b" + repeated("}", 100000) + "c}"
                                   << "[]ac";
    // Deep unclosed groups lose their text; nothing beyond the limit is inserted.
    QTest::newRow("deeply nested, unclosed") << "{\\rtf1 a" + repeated("{\\b ", 100000) + "b" << "[]a";
    // Skipping a \* destination opened past the limit stops at its own closing brace, so "b" after
    // the remaining braces is read.
    QTest::newRow("destination past the limit keeps the rest")
        << "{\\rtf1 a" + repeated("{", limit) + "\\*\\x}" + repeated("}", limit - 1) + "b}" << "[]ab";
}

void TestRtfReader::malformedEndsCleanly()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(read(rtf), expected);
}

void TestRtfReader::largeDocument()
{
    // Several megabytes with formatting changes in every paragraph.
    QByteArray rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green255\blue0;})";
    const QByteArray paragraph = R"(\pard\qc {\b Title} plain text that goes on for a while )"
                                 R"({\cf1 yellow} caf\'e9 \u233? and more words here\par )";
    const int paragraphs = 40000;
    rtf += paragraph.repeated(paragraphs) + "}";
    // Makes sure the input really is several megabytes.
    QVERIFY(rtf.size() > 4'000'000);

    QTextDocument document;
    readRtf(rtf, document);
    // The final \par opens no extra block, so the block count equals the paragraph count.
    QCOMPARE(document.blockCount(), paragraphs);
    const QString expected = QStringLiteral("<c>[b]Title[] plain text that goes on for a while [#ffff00]yellow[]"
                                            " caf\u00E9 \u00E9 and more words here");
    QTextDocument one;
    // The same paragraph read alone first, so a mismatch in the large document is not just a wrong
    // expected string.
    readRtf(R"({\rtf1{\colortbl;\red255\green255\blue0;})" + paragraph + "}", one);
    QCOMPARE(describe(one), expected);
    QCOMPARE(describe(document), QStringList(paragraphs, expected).join(u'|'));
}

void TestRtfReader::welcomePage()
{
    // QFINDTESTDATA returns an empty path when the file is not found.
    const QString path = QFINDTESTDATA("../../data/start.rtf");
    QVERIFY(!path.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // The page must go through the RTF path, not the plain-text fallback.
    QVERIFY(data.startsWith("{\\rtf1"));

    // The page as the main window shows it.
    QTextEdit page;
    // These settings match the main window's view, so the layout checks below measure what the
    // user sees.
    page.setFont(formFont(11));
    page.setLineWrapMode(QTextEdit::WidgetWidth);
    page.setFrameStyle(QFrame::NoFrame);
    page.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page.resize(434, 192);
    readRtf(data, *page.document());
    page.show();
    // Waits until the widget is on screen so the document is laid out at the real viewport width.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTextDocument &document = *page.document();

    // Skips leading empty blocks; the first block with text is taken as the title, which must be
    // centred and bold in every fragment.
    QTextBlock title = document.begin();
    while (title.isValid() && title.text().isEmpty())
        title = title.next();
    QVERIFY(title.isValid());
    QCOMPARE(alignmentMark(title.blockFormat().alignment()), QStringLiteral("<c>"));
    for (auto it = title.begin(); !it.atEnd(); ++it)
        QCOMPARE(it.fragment().charFormat().fontWeight(), int(QFont::Bold));

    const QString text = document.toPlainText();
    for (const char *phrase : {"Numora", "arithmetic", "Practice", "level", "Correct!", "Next >",
                               "Quiz", "Generate Quiz to Print..."})
        QVERIFY2(text.contains(QLatin1String(phrase)), phrase);

    // White (or the view's own white) on the blue page, nothing smaller than the view's text.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Any colour the page sets explicitly must be white.
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                QCOMPARE(format.foreground().color(), QColor(Qt::white));
            // Any explicit pixel size must not fall below 11, the number given to formFont above.
            if (format.hasProperty(QTextFormat::FontPixelSize))
                QVERIFY(format.intProperty(QTextFormat::FontPixelSize) >= 11);
        }
    }
    // No frame and no scroll bars, so the viewport must keep the full 434 pixels.
    QCOMPARE(page.viewport()->width(), 434);
    // The whole text must fit the 192-pixel height; the failure message prints the actual height.
    QVERIFY2(document.size().height() <= 192, qPrintable(QString::number(document.size().height())));
}

// A full GUI application, which the QTextEdit in welcomePage needs.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
