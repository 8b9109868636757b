// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader: formatting, characters, skipped destinations, plain text,
// malformed data, a large document and the welcome page itself.
#include "rtf/rtfreader.h"
#include "widgets/look.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <map>
#include <vector>

namespace {

// Builds a space-separated key for a character format, with tokens only for properties the format
// actually carries, so a fragment with nothing set gives "" and shows as "[]". The tokens always
// come in one order: weight, italic, underline, strike-out, capitalization, pixel size, point
// size, then colour. For example, bold italic at 16 pixels in red gives "b i px16 #ff0000".
QString describeFormat(const QTextCharFormat &format)
{
    QStringList attributes;
    // hasProperty tells an explicit "off" apart from "never set": an explicit normal weight gives
    // "w" plus its number instead of nothing, and an explicit non-italic gives "i0".
    if (format.hasProperty(QTextFormat::FontWeight))
        attributes << (format.fontWeight() == QFont::Bold ? QStringLiteral("b")
                                                          : QStringLiteral("w%1").arg(format.fontWeight()));
    if (format.hasProperty(QTextFormat::FontItalic))
        attributes << (format.fontItalic() ? QStringLiteral("i") : QStringLiteral("i0"));
    if (format.hasProperty(QTextFormat::TextUnderlineStyle))
        attributes << (format.fontUnderline() ? QStringLiteral("u") : QStringLiteral("u0"));
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        attributes << (format.fontStrikeOut() ? QStringLiteral("s") : QStringLiteral("s0"));
    if (format.hasProperty(QTextFormat::FontCapitalization)) {
        switch (format.fontCapitalization()) {
        case QFont::AllUppercase: attributes << QStringLiteral("caps"); break;
        case QFont::SmallCaps: attributes << QStringLiteral("scaps"); break;
        // Any other capitalization, including an explicit QFont::MixedCase, shows as "cap" plus
        // the enum's number, so a reader that sets it without need still changes the key.
        default: attributes << QStringLiteral("cap%1").arg(format.fontCapitalization());
        }
    }
    if (format.hasProperty(QTextFormat::FontPixelSize))
        attributes << QStringLiteral("px%1").arg(format.intProperty(QTextFormat::FontPixelSize));
    // Point sizes are reported apart from pixel sizes, so a reader that used points would fail
    // every expectation written with "px".
    if (format.hasProperty(QTextFormat::FontPointSize))
        attributes << QStringLiteral("pt%1").arg(format.fontPointSize());
    // QColor::name() gives lowercase "#rrggbb", which is the form the expected strings use.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        attributes << format.foreground().color().name();
    return attributes.join(u' ');
}

// Centre is tested before right, so a value holding both bits counts as centred. Qt::AlignCenter
// also matches because it includes AlignHCenter. Left and unset alignment both give "", so only
// non-default alignments show up in the descriptions.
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
    // A QTextDocument always has at least one block, so an empty document gives one empty entry
    // and the whole result is "".
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The mark comes before the first fragment's bracket, as in "<c>[]Title".
        QString out = alignmentMark(block.blockFormat().alignment());
        QString lastFormat;
        bool first = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString format = describeFormat(fragment.charFormat());
            // The first fragment always gets a bracket, even an empty one. Later fragments get one
            // only when their key changes, so fragments that Qt keeps apart but that look alike
            // merge: "[]a", then "[]b" gives "[]ab".
            if (first || format != lastFormat)
                out += u'[' + format + u']';
            out += fragment.text();
            lastFormat = format;
            first = false;
        }
        // A block with no fragments adds only its mark, so two paragraph breaks in a row show as
        // "||".
        blocks << out;
    }
    return blocks.join(u'|');
}

// The text of the blocks joined by "\n", every character kept as it is.
QString blockText(const QTextDocument &document)
{
    // Unlike toPlainText, block.text() keeps U+00A0 and U+2028 as they are. A trailing newline in
    // plain input becomes an empty last block, so "Hello\nWorld\n" comes back unchanged.
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks.join(u'\n');
}

// A fresh document for each call, so one row's content or formats cannot carry over into the next.
QString read(const QByteArray &rtf)
{
    QTextDocument document;
    readRtf(rtf, document);
    return describe(document);
}

QString readText(const QByteArray &rtf)
{
    QTextDocument document;
    readRtf(rtf, document);
    return blockText(document);
}

// Builds the large inputs of the malformed cases; for example, repeated("{", 3) gives "{{{".
QByteArray repeated(const char *piece, int count)
{
    return QByteArray(piece).repeated(count);
}

// Loads a page into a view set up as the practice window's welcome page and shows it.
void showAsWelcomePage(QTextEdit &page, const QByteArray &rtf)
{
    // Fragments without their own pixel size take this 11-point view font, which is why the
    // welcome-page checks accept pixel sizes of 11 and more.
    page.setFont(formFont(11));
    page.setLineWrapMode(QTextEdit::WidgetWidth);
    // With no frame and both scroll bars off, the viewport is the full 434 pixels wide and nothing
    // can scroll. The tests check that width and require the document height to fit in 192.
    page.setFrameStyle(QFrame::NoFrame);
    page.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page.resize(434, 192);
    // The content is read into the view's own document, so its layout uses the view's width and
    // font.
    readRtf(rtf, *page.document());
    page.show();
}

// A font table with one font per charset the cases select by number.
QByteArray withFonts(const QByteArray &body, const QByteArray &header = "\\ansi\\ansicpg1252")
{
    // Font numbers are fixed, so each case picks a charset by font number; for example, \f3 is
    // charset 204 and \f12 is charset 128. The body follows the closed table inside the same top
    // group. The header defaults to Windows-1252, and cases override it to test the document code
    // page.
    return "{\\rtf1" + header + "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
           "{\\f1\\fswiss\\fcharset238 Arial CE;}{\\f2\\froman\\fcharset161 Times New Roman Greek;}"
           "{\\f3\\froman\\fcharset204 Times New Roman Cyr;}{\\f4\\froman\\fcharset162 Times New Roman Tur;}"
           "{\\f5\\froman\\fcharset163 Times New Roman (Vietnamese);}{\\f6\\froman\\fcharset177 Times New Roman (Hebrew);}"
           "{\\f7\\froman\\fcharset178 Times New Roman (Arabic);}{\\f8\\froman\\fcharset186 Times New Roman Baltic;}"
           "{\\f9\\fswiss\\fcharset222 Tahoma;}{\\f10\\fswiss\\fcharset77 Geneva;}{\\f11\\fnil Plain;}"
           "{\\f12\\fmodern\\fcharset128 MS Gothic;}{\\f13\\fmodern\\fcharset129 Gulim;}"
           "{\\f14\\fmodern\\fcharset134 SimSun;}{\\f15\\fmodern\\fcharset136 MingLiU;}"
           "{\\f16\\fnil\\fcharset2 Symbol;}{\\f17\\fnil\\fcharset2 Wingdings;}{\\f18\\fnil\\fcharset2 Webdings;}"
           "{\\f19\\fnil\\fcharset0 Symbol;}{\\f20\\fnil\\fcharset2 Marlett;}{\\f21\\fnil\\fcharset78 Osaka;}}"
           + body + "}";
}

} // namespace

// Each slot with a _data partner runs once per row that the partner adds. Each row is fed to
// readRtf and the result is compared with describe() or blockText().
class TestRtfReader : public QObject
{
    Q_OBJECT
private slots:
    void formatting_data();
    void formatting();
    void characters_data();
    void characters();
    void fontCodePages_data();
    void fontCodePages();
    void symbolFonts_data();
    void symbolFonts();
    void skippedDestinations_data();
    void skippedDestinations();
    void plainText_data();
    void plainText();
    void replacesWholeContent();
    void malformedEndsCleanly_data();
    void malformedEndsCleanly();
    void largeDocument();
    void welcomePage();
    void welcomePages_data();
    void welcomePages();
};

// The expected strings use describe()'s notation, so they check formats and alignment as well as
// text.
void TestRtfReader::formatting_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray(R"({\rtf1\ansi Hello world})") << "[]Hello world";
    // Closing a group restores the format that was in force when it opened, so "bold" after the
    // inner group is bold again without "\i".
    QTest::newRow("groups restore") << QByteArray(R"({\rtf1 plain {\b bold {\i both} bold} plain})")
                                    << "[]plain [b]bold [b i]both[b] bold[] plain";
    QTest::newRow("toggles") << QByteArray(R"({\rtf1 \b x\b0 y\i z\i0 \ul u\ul0 v\ul w\ulnone q\strike s\strike0 t})")
                             << "[b]x[]y[i]z[u]u[]v[u]w[]q[s]s[]t";
    // "\plain" clears the size too, not only bold, italic and underline.
    QTest::newRow("plain resets") << QByteArray(R"({\rtf1 \b\i\ul\fs24 a\plain b})") << "[b i u px16]a[]b";
    // These rows fit pixels = (half-points * 2 + 1) / 3 with integer division: 16 gives 33/3 = 11,
    // 24 gives 49/3 = 16, and 40 gives 81/3 = 27.
    QTest::newRow("sizes in pixels") << QByteArray(R"({\rtf1 {\fs16 a}{\fs24 b}{\fs40 c}d})")
                                     << "[px11]a[px16]b[px27]c[]d";
    // Index 0 is the empty first entry, meaning automatic colour, so "\cf0" leaves no foreground.
    // Index 9 is past the table and also sets none, so "d" and "e" merge into "[]de".
    QTest::newRow("colour table") << QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue0;})"
                                                R"(a\cf1 b\cf2 c\cf0 d\cf9 e})")
                                  << "[]a[#ff0000]b[#008000]c[]de";
    // When the table's first entry is a real colour, "\cf0" selects it like any other index.
    QTest::newRow("first entry set") << QByteArray(R"({\rtf1{\colortbl\red0\green0\blue255;\red255\green255\blue255;})"
                                                   R"(\cf0 a\cf1 b})")
                                     << "[#0000ff]a[#ffffff]b";
    // The last entry still counts when the table ends without its final semicolon.
    QTest::newRow("colour without last semicolon")
        << QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0}\cf1 a})") << "[#ff0000]a";
    QTest::newRow("colour groups") << QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0;}{\cf1 red} auto})")
                                   << "[#ff0000]red[] auto";
    // "\pard" resets alignment; "\qr" set without "\pard" holds for the next paragraph until "\qj"
    // replaces it.
    QTest::newRow("alignment") << QByteArray(R"({\rtf1\pard\qc Title\par\pard Left\par\qr Right\par\qj Just})")
                               << "<c>[]Title|[]Left|<r>[]Right|<j>[]Just";
    // Paragraph properties set inside a group apply to the paragraph ended in that group; "Body"
    // after the group is left-aligned and not bold.
    QTest::newRow("paragraph in a group") << QByteArray(R"({\rtf1{\pard\qc\b Title\par}Body})")
                                          << "<c>[b]Title|[]Body";
    QTest::newRow("last paragraph keeps its alignment") << QByteArray(R"({\rtf1\qc Hello})") << "<c>[]Hello";
    // A "\par" at the very end does not add an empty block, so two paragraphs give two blocks.
    QTest::newRow("final par adds no line") << QByteArray(R"({\rtf1 a\par b\par})") << "[]a|[]b";
    QTest::newRow("empty paragraphs") << QByteArray(R"({\rtf1 a\par\par b})") << "[]a||[]b";
    // "\line" becomes U+2028 inside the same block, not a new block.
    QTest::newRow("line and tab") << QByteArray(R"({\rtf1 a\line b\tab c})") << "[]a\u2028b\tc";
    QTest::newRow("symbols") << QByteArray(R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\-\_\{\}\\})")
                             << "[]\u2014\u2013\u2022\u2018\u2019\u201C\u201D\u00A0\u00AD\u2011{}\\";
    // Raw CR and LF are dropped, but the space after the newline stays, so "b\n c" reads as "b c".
    QTest::newRow("line ends are not text") << QByteArray("{\\rtf1 a\r\nb\n c}") << "[]ab c";
    // A backslash followed by a raw newline acts like "\par".
    QTest::newRow("escaped line end is a paragraph") << QByteArray("{\\rtf1 a\\\nb}") << "[]a|[]b";
    // Text under "\v" is dropped, not kept with a hidden format.
    QTest::newRow("hidden text") << QByteArray(R"({\rtf1 a{\v hidden}b})") << "[]ab";
    // Capitals are shown, the text itself stays as written.
    QTest::newRow("capitals") << QByteArray(R"({\rtf1 a{\caps b}c\scaps d\scaps0 e\caps f\caps0 g})")
                              << "[]a[caps]b[]c[scaps]d[]e[caps]f[]g";
    // "\caps" overrides "\scaps" while it is on; "\caps0" goes back to small capitals, and
    // "\plain" clears both.
    QTest::newRow("all capitals over small capitals") << QByteArray(R"({\rtf1\scaps a\caps b\caps0 c\plain d})")
                                                      << "[scaps]a[caps]b[scaps]c[]d";
    // Each "\cell" ends with a tab and "\row" ends the block, so a two-cell row reads "a\tb\t".
    QTest::newRow("table") << QByteArray(R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row\pard after})")
                           << "[]a\tb\t|[]after";
    // Word's nested table: two rows in the first cell of the outer row, each row's
    // end inside its properties, and a paragraph break for readers without nested tables.
    QTest::newRow("nested table")
        << QByteArray(R"({\rtf1\trowd\cellx4000\cellx8000)"
                      R"(\pard\intbl\itap2 a\nestcell b\nestcell{\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow}{\nonesttables\par})"
                      R"(\pard\intbl\itap2 c\nestcell d\nestcell{\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow}{\nonesttables\par})"
                      R"(\pard\intbl\itap1 \cell right\cell\row\pard after})")
        << "[]a\tb\t|[]c\td\t|[]\tright\t|[]after";
    // "\nestrow" still ends a row when it is not inside nested table properties.
    QTest::newRow("nested row outside its properties") << QByteArray(R"({\rtf1 a\nestcell b\nestcell\nestrow c})")
                                                       << "[]a\tb\t|[]c";
    // Unknown control words are ignored along with their numbers, negative ones included, and
    // "\f1" with no font table changes nothing that describe() shows.
    QTest::newRow("unknown words") << QByteArray(R"({\rtf1\foo42 a\bar-3 b\deff0\f1 c})") << "[]abc";
    QTest::newRow("empty") << QByteArray(R"({\rtf1})") << "";
}

void TestRtfReader::formatting()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(read(rtf), expected);
}

// These rows compare blockText(), so only the decoded characters count, not the formats.
void TestRtfReader::characters_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // With no "\ansicpg", hex bytes decode as Windows-1252, where \'80, \'93 and \'9f are the euro
    // sign, a left double quote and Y with diaeresis.
    QTest::newRow("cp1252 by default") << QByteArray(R"({\rtf1 caf\'e9 \'80\'93\'9f})") << "caf\u00E9 \u20AC\u201C\u0178";
    QTest::newRow("cp1252 named") << QByteArray(R"({\rtf1\ansi\ansicpg1252 \'E9\'C4})") << "\u00E9\u00C4";
    // Under code page 65001 the bytes of several hex escapes are put together into one UTF-8
    // sequence before decoding.
    QTest::newRow("utf-8 code page") << QByteArray(R"({\rtf1\ansicpg65001 \'c3\'a9\'e2\'82\'ac})") << "\u00E9\u20AC";
    QTest::newRow("utf-8 broken sequence") << QByteArray(R"({\rtf1\ansicpg65001 \'80 x})") << "\uFFFD x";
    // An unknown code page falls back to Windows-1252.
    QTest::newRow("unknown code page") << QByteArray(R"({\rtf1\ansicpg12345 \'e9})") << "\u00E9";
    QTest::newRow("raw 8-bit byte") << QByteArray("{\\rtf1 caf\xe9}") << "caf\u00E9";
    QTest::newRow("unicode with fallback") << QByteArray(R"({\rtf1 \u233?x})") << "\u00E9x";
    QTest::newRow("two fallback characters") << QByteArray(R"({\rtf1\uc2\u233??x})") << "\u00E9x";
    QTest::newRow("no fallback") << QByteArray(R"({\rtf1\uc0\u233 x})") << "\u00E9x";
    // A hex escape counts as a single fallback character.
    QTest::newRow("hex fallback") << QByteArray(R"({\rtf1 \u233\'e9x})") << "\u00E9x";
    QTest::newRow("fallback count per group") << QByteArray(R"({\rtf1 {\uc2 \u233 ab}\u233 cd})") << "\u00E9\u00E9d";
    QTest::newRow("fallback ends at a group") << QByteArray(R"({\rtf1\uc3\u233{b}c})") << "\u00E9bc";
    // A negative value has 65536 added: -10179 gives 55357 (0xD83D) and -8704 gives 56832
    // (0xDE00), a surrogate pair that makes U+1F600.
    QTest::newRow("negative values") << QByteArray(R"({\rtf1 \u-10179?\u-8704?!})") << "\U0001F600!";
    // A high surrogate with no low surrogate after it becomes U+FFFD.
    QTest::newRow("lone surrogate") << QByteArray(R"({\rtf1 \u-10179?x})") << "\uFFFDx";
    QTest::newRow("out of range") << QByteArray(R"({\rtf1 \u99999999999?x})") << "\uFFFDx";
    // 8233 (U+2029) becomes the in-block separator U+2028, 64976 (U+FDD0) becomes U+FFFD, and -1
    // becomes 65535 (U+FFFF), which is kept.
    QTest::newRow("document structure characters") << QByteArray(R"({\rtf1 a\u8233?b\u64976?c\u-1?d})")
                                                   << "a\u2028b\uFFFDc\uFFFFd";
    QTest::newRow("control characters dropped") << QByteArray(R"({\rtf1 \'00\'07a\u7?b})") << "ab";
    // \upr holds the same text twice: in ANSI for old readers, then in Unicode under \ud.
    QTest::newRow("unicode part of upr") << QByteArray(R"({\rtf1 a{\upr{caf\'e9 ?}{\*\ud{\uc0 caf\u233\u12354}}}b})")
                                         << "acaf\u00E9\u3042b";
    QTest::newRow("upr with its ANSI text ungrouped") << QByteArray(R"({\rtf1 a{\upr x {\*\ud y}}b})") << "ayb";
    QTest::newRow("ud outside upr stays hidden") << QByteArray(R"({\rtf1 a{\*\ud x}b})") << "ab";
}

void TestRtfReader::characters()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

// Each row reads text through withFonts() or its own font table; the font chosen by "\f" decides
// how the following bytes decode.
void TestRtfReader::fontCodePages_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // Each charset of the font table decodes the bytes of its own font.
    QTest::newRow("238 Eastern European") << withFonts(R"(\f1 \'c8l\'e1nek)") << "\u010Cl\u00E1nek";
    QTest::newRow("161 Greek") << withFonts(R"(\f2 \'e1\'e2\'e3)") << "\u03B1\u03B2\u03B3";
    QTest::newRow("204 Russian") << withFonts(R"(\f3 \'cf\'f0\'e8\'e2\'e5\'f2)") << "\u041F\u0440\u0438\u0432\u0435\u0442";
    QTest::newRow("162 Turkish") << withFonts(R"(\f4 \'f0\'fe\'fd\'dd)") << "\u011F\u015F\u0131\u0130";
    QTest::newRow("163 Vietnamese") << withFonts(R"(\f5 Vi\'ea\'f2t)") << "Vi\u00EA\u0323t";
    QTest::newRow("177 Hebrew") << withFonts(R"(\f6 \'f9\'ec\'e5\'ed)") << "\u05E9\u05DC\u05D5\u05DD";
    QTest::newRow("178 Arabic") << withFonts(R"(\f7 \'e3\'d1\'cd\'c8\'c7)") << "\u0645\u0631\u062D\u0628\u0627";
    QTest::newRow("186 Baltic") << withFonts(R"(\f8 \'d0\'e0\'fe\'eb)") << "\u0160\u0105\u017E\u0117";
    QTest::newRow("222 Thai") << withFonts(R"(\f9 \'ca\'c7\'d1\'ca\'b4\'d5)") << "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35";
    // Charset 77 decodes as Mac Roman, where \'8e is "é".
    QTest::newRow("77 Mac Roman") << withFonts(R"(\f10 caf\'8e)") << "caf\u00E9";
    QTest::newRow("0 ANSI") << withFonts(R"(\f0 \'c8\'80)") << "\u00C8\u20AC";
    // Raw 8-bit bytes follow the current font's charset just like hex escapes do.
    QTest::newRow("raw 8-bit bytes") << withFonts("\\f3 \xcf\xf0\xe8") << "\u041F\u0440\u0438";

    // Where a font names no charset the document's code page holds, then Windows-1252.
    QTest::newRow("no charset: document code page") << withFonts(R"(\f11 \'cf)", "\\ansi\\ansicpg1251")
                                                    << "\u041F";
    // With no charset in the font and no "\ansicpg", Windows-1252 applies, so \'cf is "Ï", not
    // Cyrillic.
    QTest::newRow("no charset, no code page") << withFonts(R"(\f11 \'cf)", "\\ansi") << "\u00CF";
    // An explicit charset 0 wins over the document's Cyrillic code page.
    QTest::newRow("ANSI font in a Cyrillic document") << withFonts(R"(\f0 \'e9)", "\\ansi\\ansicpg1251")
                                                      << "\u00E9";
    QTest::newRow("text before any font") << withFonts(R"(\'cf)", "\\ansi\\ansicpg1251") << "\u041F";
    // An "\f" number missing from the table falls back to the document code page.
    QTest::newRow("unknown font number") << withFonts(R"(\f99 \'cf)", "\\ansi\\ansicpg1251") << "\u041F";
    QTest::newRow("mac document") << QByteArray(R"({\rtf1\mac caf\'8e})") << "caf\u00E9";
    // "\deff3" makes font 3 apply before any "\f" appears.
    QTest::newRow("default font") << withFonts(R"(\'cf)", "\\ansi\\deff3") << "\u041F";
    // "\plain" returns to the "\deff" font, so the same byte \'c8 reads as Czech in font 1 and
    // then as Cyrillic in font 3.
    QTest::newRow("plain returns to the default font") << withFonts(R"(\f1\'c8\plain\'c8)", "\\ansi\\deff3")
                                                       << "\u010C\u0418";
    // The middle \'cf is outside any group and so uses the 1252 header, giving "Ï".
    QTest::newRow("group restores the font") << withFonts(R"({\f3 \'cf}\'cf{\f1 \'c8})")
                                             << "\u041F\u00CF\u010C";
    // The same byte \'cf gives a different letter in each of three fonts, so the decoder must
    // switch per byte, not per run.
    QTest::newRow("font changes between bytes") << withFonts(R"(\f3\'cf\f2\'cf\f1\'cf)")
                                                << "\u041F\u039F\u010E";
    // A "\cpg" in the font entry wins over its "\fcharset0".
    QTest::newRow("code page of the font") << QByteArray(R"({\rtf1{\fonttbl{\f0\fcharset0\cpg1251 X;}}\f0\'cf})")
                                           << "\u041F";
    // Entries written without their own braces are split at each semicolon.
    QTest::newRow("table without groups") << QByteArray(R"({\rtf1{\fonttbl\f0\fswiss\fcharset0 Helvetica;)"
                                                        R"(\f1\fnil\fcharset238 Arial;}\f1 \'e8\f0 \'e8})")
                                          << "\u010D\u00E8";
    // The nested "\panose" and "\falt" destinations inside an entry do not stop the entry from
    // being read.
    QTest::newRow("entry with panose and alternative name")
        << QByteArray(R"({\rtf1{\fonttbl{\f1\froman\fcharset204\fprq2{\*\panose 02020603050405020304})"
                      R"(Times New Roman Cyr{\*\falt Times};}}\f1\'cf})")
        << "\u041F";
    QTest::newRow("unicode skips its fallback in the font") << withFonts(R"(\f3\u1055\'cf\'cf)")
                                                            << "\u041F\u041F";
    // Under the Greek charset the byte \'aa becomes U+FFFD, while \'81 in the ANSI font leaves
    // nothing at all.
    QTest::newRow("unassigned bytes") << withFonts(R"(\f2 a\'aab\f0\'81c)") << "a\uFFFDbc";

    // Double-byte charsets: lead and trail byte make one character.
    QTest::newRow("128 Shift-JIS") << withFonts(R"(\f12 \'82\'a0\'83\'65)") << "\u3042\u30C6";
    // A trail byte written as a plain letter ("e" is 0x65) still pairs with the hex lead byte
    // before it.
    QTest::newRow("Shift-JIS trail byte written as text") << withFonts(R"(\f12 \'83e\'82\'a0a)")
                                                          << "\u30C6\u3042a";
    QTest::newRow("129 Hangul") << withFonts(R"(\f13 \'c7\'d1)") << "\uD55C";
    QTest::newRow("134 GB2312") << withFonts(R"(\f14 \'d6\'d0\'ce\'c4)") << "\u4E2D\u6587";
    QTest::newRow("136 Big5") << withFonts(R"(\f15 \'a4\'a4\'a4\'e5)") << "\u4E2D\u6587";
    QTest::newRow("double-byte fallback of a unicode character")
        << withFonts(R"(\f12\uc2\u12354\'82\'a0\u12354\'82\'a0)") << "\u3042\u3042";
    // A lead byte whose group ends before any trail byte becomes U+FFFD, and the text after the
    // group decodes normally.
    QTest::newRow("lead byte without its trail") << withFonts(R"({\f12 \'82}x)") << "\uFFFDx";
    // A space after a lead byte is not taken as its trail: it gives U+FFFD, the space is kept, and
    // a later full pair still decodes.
    QTest::newRow("lead byte before a space") << withFonts(R"(\f12 \'82 x\'82\'a0)") << "\uFFFD x\u3042";
    // An escaped control byte after a lead byte gives U+FFFD, and the control byte itself is still
    // dropped.
    QTest::newRow("lead byte before an escaped control") << withFonts(R"(\f12 \'82\'0dx)") << "\uFFFDx";
    // Bytes Shift-JIS does not assign: a pair, lone bytes, and a byte of 0x1A, which is a control.
    QTest::newRow("Shift-JIS invalid bytes") << withFonts(R"(\f12 a\'85\'40b\'a0c\'fd\'1ad\'82\'a0)")
                                             << "a\uFFFDb\uFFFDc\uFFFDd\u3042";
    QTest::newRow("GBK invalid bytes") << withFonts(R"(\f14 a\'81\'7fb\'d6\'d0)") << "a\uFFFDb\u4E2D";

    // Mac Japanese: Shift-JIS with Apple's own single bytes.
    QTest::newRow("78 Mac Japanese") << withFonts(R"(\f21 \'82\'a0\'93\'fa)") << "\u3042\u65E5";
    // With "\mac" and "\ansicpg10001" together, the code page decides, so the Shift-JIS pairs
    // decode.
    QTest::newRow("Mac Japanese document") << QByteArray(R"({\rtf1\mac\ansicpg10001 \'82\'a0\'93\'fa})")
                                           << "\u3042\u65E5";
    // In this code page some single bytes (\'80, \'a0, \'fd to \'ff) decode to single characters
    // instead of starting pairs.
    QTest::newRow("Mac Japanese single bytes") << QByteArray(R"({\rtf1\ansicpg10001 \'fd\'fe\'ff\'80\'a0x})")
                                               << "\u00A9\u2122\u2026\\\u00A0x";
    // \'80 is taken as a trail byte after a lead byte, and \'fd on its own stays a single
    // character.
    QTest::newRow("Mac Japanese trail bytes") << QByteArray(R"({\rtf1\ansicpg10001 \'83\'80\'88\'a0\'fd})")
                                              << "\u30E0\u5516\u00A9";
    QTest::newRow("Mac Japanese code page of the font")
        << QByteArray(R"({\rtf1{\fonttbl{\f0\cpg10001 Osaka;}}\f0\'82\'a0\'fe})") << "\u3042\u2122";
}

void TestRtfReader::fontCodePages()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

// Rows for fonts with charset 2 and fonts named Symbol: some are mapped to ordinary Unicode
// characters and others are left as decoded.
void TestRtfReader::symbolFonts_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // Word's list bullets, as Word writes them.
    QTest::newRow("Symbol bullet in list text")
        << withFonts(R"({\listtext\pard\plain\f16\fs20 \'b7\tab}Item)") << "\u2022\tItem";
    // The old "\pn" destination is skipped, but "\pntext" is shown, so its bullet and tab come
    // before "Item".
    QTest::newRow("Symbol bullet in old list text")
        << withFonts(R"({\*\pn\pnlvlblt\pnf16{\pntxtb\'b7}}{\pntext\f16\'b7\tab}Item)") << "\u2022\tItem";
    // -3913 + 65536 = 61623, which is U+F0B7: the private-use form of byte 0xB7, mapped to the
    // same bullet. The hex fallback after it is skipped.
    QTest::newRow("Symbol bullet as private-use code point")
        << withFonts(R"({\f16\u-3913\'b7}{\f16\u61623 ?})") << "\u2022\u2022";
    // A font named Symbol is mapped even when its charset is 0.
    QTest::newRow("Symbol named with charset 0") << withFonts(R"(\f19\'b7)") << "\u2022";
    // Plain letters are mapped too, not only hex bytes: "a", "b", "g", "p" and "W" become Greek.
    QTest::newRow("Symbol Greek letters as text") << withFonts(R"(\f16 abgpW)") << "\u03B1\u03B2\u03B3\u03C0\u03A9";
    QTest::newRow("Symbol mathematical signs") << withFonts(R"(\f16\'b4\'b8\'b9\'a3\'b3\'b1\'d6\'a5\'2d\'ae)")
                                               << "\u00D7\u00F7\u2260\u2264\u2265\u00B1\u221A\u221E\u2212\u2192";
    QTest::newRow("Symbol table ends in place") << withFonts(R"(\f16\'f2\'fe 1)") << "\u222B\u23AD 1";
    QTest::newRow("Wingdings bullets")
        << withFonts(R"(\f17\'a7\'a8\'d8\'fc\'76\'71\'6e\'6c\'9f)")
        << "\u25AA\u25FB\u27A2\u2714\u2756\u2751\u25A0\u25CF\u2022";
    QTest::newRow("Wingdings bullets as text") << withFonts(R"(\f17 vqnl)") << "\u2756\u2751\u25A0\u25CF";
    // -3929 + 65536 = 61607, which is U+F0A7, the private-use form of \'a7, and so gives the same
    // U+25AA.
    QTest::newRow("Wingdings private-use code point") << withFonts(R"(\f17\u-3929 ?)") << "\u25AA";
    QTest::newRow("other Wingdings characters stay") << withFonts(R"(\f17 J\'e8)") << "J\u00E8";
    // Webdings (font 18) and Marlett (font 20) are not mapped: \'b7 stays U+00B7, and the
    // private-use U+F0B7 comes down to that same byte.
    QTest::newRow("other symbol fonts stay") << withFonts(R"(\f18\'b7a\f20\'b7\u-3913 ?)")
                                             << "\u00B7a\u00B7\u00B7";
    // In a text font the private-use code point is kept as it is.
    QTest::newRow("private-use code point in a text font") << withFonts(R"(\f0\u-3913 ?)") << "\uF0B7";
    // The symbol mapping ends with the group, so the "a" after it is a plain letter again.
    QTest::newRow("symbol font ends with its group") << withFonts(R"({\f16 a}a)") << "\u03B1a";
}

void TestRtfReader::symbolFonts()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

// Only the text matters here; each row checks that a destination's content stays out and that the
// text around it is kept.
void TestRtfReader::skippedDestinations_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("font table") << QByteArray(R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1 Symbol;}}a})") << "a";
    QTest::newRow("style sheet") << QByteArray(R"({\rtf1{\stylesheet{\s0 Normal;}}a})") << "a";
    QTest::newRow("info") << QByteArray(R"({\rtf1{\info{\title T}{\author A}}a})") << "a";
    QTest::newRow("picture") << QByteArray(R"({\rtf1 a{\pict\pngblip 89504e470d0a}b})") << "ab";
    QTest::newRow("optional destination") << QByteArray(R"({\rtf1{\*\generator Writer;}a{\*\unknown {x}y}b})") << "ab";
    QTest::newRow("header and footer") << QByteArray(R"({\rtf1{\header H}{\footer F}a})") << "a";
    // A field shows its result and hides its instruction, so "HYPERLINK" never appears.
    QTest::newRow("field shows its result") << QByteArray(R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})") << "link";
    // "\*" before "\fldrslt" does not hide it, because the reader knows that destination.
    QTest::newRow("optional field result") << QByteArray(R"({\rtf1{\field{\*\fldinst {HYPERLINK "x"}}{\*\fldrslt {\b link}}} after})")
                                           << "link after";
    // A known destination marked with "\*" that has no visible content stays hidden.
    QTest::newRow("optional known destination stays hidden") << QByteArray(R"({\rtf1 a{\*\bkmkstart mark}{\*\fldinst x}b})") << "ab";
    // "\*" hides only the group it opens: "\fldrslt" outside a field still shows "a", "\foo" hides
    // "b", and text after the group is read.
    QTest::newRow("optional mark covers one word") << QByteArray(R"({\rtf1{\*\fldrslt a}{\*\foo b}c{\b d}})") << "acd";
    // "\*" followed by a hex escape still skips the whole group.
    QTest::newRow("optional mark before a symbol") << QByteArray(R"({\rtf1{\*\'e9x}a})") << "a";
    // "\bin5" takes the next five bytes "}}}{{" as data, so the following "}" closes the picture
    // group and "b" is text.
    QTest::newRow("binary in a picture") << QByteArray("{\\rtf1 a{\\pict\\bin5 }}}{{}b}") << "ab";
    // "\bin3" takes the three bytes "}{\", so "b" is read as text and the last brace closes the
    // document.
    QTest::newRow("binary in text") << QByteArray("{\\rtf1 a\\bin3 }{\\b}") << "ab";
    // A count longer than the input takes everything that is left, so "xyz" is never shown.
    QTest::newRow("binary past the end") << QByteArray("{\\rtf1 a\\bin99999999999 xyz}") << "a";
    // A negative count takes no bytes, and "x" is read as text.
    QTest::newRow("negative binary count") << QByteArray(R"({\rtf1 a\bin-5 x})") << "ax";
    // Escaped braces do not change the depth, so the "\info" group still ends at its own brace.
    QTest::newRow("escaped braces in a destination") << QByteArray(R"({\rtf1{\info \{ \} x}a})") << "a";
    QTest::newRow("fallback for readers without nested tables") << QByteArray(R"({\rtf1 a{\nonesttables\par x}b})")
                                                                << "ab";
    QTest::newRow("text in nested table properties") << QByteArray(R"({\rtf1 a{\*\nesttableprops x\'e9{y}\u233 z}b})")
                                                     << "ab";
}

void TestRtfReader::skippedDestinations()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

// Input not starting with "{\rtf1" is read as plain text: one block per line, with no formats set.
void TestRtfReader::plainText_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    // The trailing newline leaves an empty final block, which blockText() turns back into "\n".
    QTest::newRow("lines") << QByteArray("Hello\nWorld\n") << "Hello\nWorld\n";
    QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac") << "caf\u00E9 \u20AC";
    // Bytes that are not valid UTF-8 make the whole input decode as Windows-1252.
    QTest::newRow("not utf-8 is cp1252") << QByteArray("caf\xe9 \x80") << "caf\u00E9 \u20AC";
    // A single leading space is enough to make the input plain text, shown as it is.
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
    // Besides the text, every fragment must carry no properties that describeFormat() reports.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QCOMPARE(describeFormat(it.fragment().charFormat()), QString());
    }
}

// Each read clears the document first, removing old blocks, formats and alignment.
void TestRtfReader::replacesWholeContent()
{
    QTextDocument document;
    // Starts from centred bold HTML so that anything left over from it would show in the
    // description.
    document.setHtml(QStringLiteral("<p align=center><b>old</b></p><p>more</p>"));
    readRtf(R"({\rtf1 new})", document);
    QCOMPARE(describe(document), QStringLiteral("[]new"));

    readRtf(R"({\rtf1\qc {\b one}\par two})", document);
    // A second read of the same input replaces the first instead of appending to it. The top-level
    // "\qc" holds for both paragraphs.
    readRtf(R"({\rtf1\qc {\b one}\par two})", document);
    QCOMPARE(describe(document), QStringLiteral("<c>[b]one|<c>[]two"));
    QVERIFY(!document.isUndoAvailable()); // loading is not an edit the user could undo
    // Undo and redo stay enabled, so the reader turns them back on after loading.
    QVERIFY(document.isUndoRedoEnabled());

    // Plain text also replaces rich content and leaves no alignment or format behind.
    readRtf("plain", document);
    QCOMPARE(describe(document), QStringLiteral("[]plain"));
}

// Each row is broken input that must still end with what was read before the break, compared
// through describe().
void TestRtfReader::malformedEndsCleanly_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // RtfMaxGroupDepth counts the top "\rtf1" group, so limit - 1 extra braces reach the limit
    // exactly.
    const int limit = RtfMaxGroupDepth;
    // A control word cut off at the end of the input is dropped, and the text before it is kept.
    QTest::newRow("truncated word") << QByteArray(R"({\rtf1 ab\b)") << "[]ab";
    QTest::newRow("truncated hex") << QByteArray(R"({\rtf1 a\'e)") << "[]a";
    QTest::newRow("trailing backslash") << QByteArray("{\\rtf1 a\\") << "[]a";
    QTest::newRow("truncated unicode fallback") << QByteArray(R"({\rtf1 a\u233)") << "[]a\u00E9";
    QTest::newRow("unclosed groups") << QByteArray(R"({\rtf1 a{\b b{\i c)") << "[]a[b]b[b i]c";
    // Once the top group closes, the rest is ignored, even a second "{\rtf1".
    QTest::newRow("text after the end") << QByteArray(R"({\rtf1 a}}}b{\rtf1 c})") << "[]a";
    // A size of 100000 nines is clamped to RtfMaxHalfPoints and then converted with (h * 2 + 1) /
    // 3, as in the size rows.
    QTest::newRow("huge size") << "{\\rtf1 \\fs" + repeated("9", 100000) + " a}"
                               << QStringLiteral("[px%1]a").arg((RtfMaxHalfPoints * 2 + 1) / 3);
    // A negative size sets nothing.
    QTest::newRow("huge negative size") << QByteArray(R"({\rtf1 \fs-99999999999999 a})") << "[]a";
    QTest::newRow("huge fallback count") << QByteArray(R"({\rtf1 {\uc99999999999 \u233 abc}de})") << "[]\u00E9de";
    QTest::newRow("huge colour index") << QByteArray(R"({\rtf1{\colortbl;\red9;}\cf99999999999 a})") << "[]a";
    // A control word of 100000 letters is read and ignored without losing "b".
    QTest::newRow("long word") << "{\\rtf1 a\\" + repeated("x", 100000) + " b}" << "[]ab";
    // At exactly the limit, the innermost "b" is still read.
    QTest::newRow("at the depth limit") << "{\\rtf1 a" + repeated("{", limit - 1) + "b" + repeated("}", limit - 1) + "c}"
                                        << "[]abc";
    // One level past the limit, everything inside is dropped, but the text after the extra groups
    // close ("c") is read again.
    QTest::newRow("past the depth limit") << "{\\rtf1 a" + repeated("{", limit) + "b" + repeated("}", limit) + "c}"
                                          << "[]ac";
    QTest::newRow("deeply nested") << "{\\rtf1 a" + repeated("{", 100000) + "b" + repeated("}", 100000) + "c}"
                                   << "[]ac";
    // Unclosed groups past the limit leave only the text read before them.
    QTest::newRow("deeply nested, unclosed") << "{\\rtf1 a" + repeated("{\\b ", 100000) + "b" << "[]a";
    // The "}" after "\*\x" closes one of the over-limit levels and the other limit - 1 close the
    // rest, so the reader is back at the top level for "b".
    QTest::newRow("destination past the limit keeps the rest")
        << "{\\rtf1 a" + repeated("{", limit) + "\\*\\x}" + repeated("}", limit - 1) + "b}" << "[]ab";
}

void TestRtfReader::malformedEndsCleanly()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(read(rtf), expected);
}

// Both the block count and the describe() output of 40000 identical paragraphs must match, so no
// paragraph can be merged, dropped or formatted differently.
void TestRtfReader::largeDocument()
{
    // Several megabytes with formatting changes in every paragraph.
    QByteArray rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green255\blue0;})";
    const QByteArray paragraph = R"(\pard\qc {\b Title} plain text that goes on for a while )"
                                 R"({\cf1 yellow} caf\'e9 \u233? and more words here\par )";
    // At more than 100 bytes per paragraph, 40000 of them put the input over four million bytes.
    const int paragraphs = 40000;
    rtf += paragraph.repeated(paragraphs) + "}";
    QVERIFY(rtf.size() > 4'000'000);

    QTextDocument document;
    readRtf(rtf, document);
    // Each paragraph ends with "\par", and the final one adds no block, so the counts match
    // exactly.
    QCOMPARE(document.blockCount(), paragraphs);
    const QString expected = QStringLiteral("<c>[b]Title[] plain text that goes on for a while [#ffff00]yellow[]"
                                            " caf\u00E9 \u00E9 and more words here");
    // A one-paragraph document read on its own is the reference for every block of the large one.
    QTextDocument one;
    readRtf(R"({\rtf1{\colortbl;\red255\green255\blue0;})" + paragraph + "}", one);
    QCOMPARE(describe(one), expected);
    QCOMPARE(describe(document), QStringList(paragraphs, expected).join(u'|'));
}

// Reads the shipped English page through the same view setup as the main window.
void TestRtfReader::welcomePage()
{
    QFile file(QStringLiteral(NUMORA_SOURCE_DIR "/data/start.rtf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // The page must start with "{\rtf1"; otherwise readRtf would show it as plain text and the
    // formatting checks would mean nothing.
    QVERIFY(data.startsWith("{\\rtf1"));

    // The page as the main window shows it.
    QTextEdit page;
    showAsWelcomePage(page, data);
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTextDocument &document = *page.document();

    // Leading empty blocks are skipped; the first block with text is taken as the title.
    QTextBlock title = document.begin();
    while (title.isValid() && title.text().isEmpty())
        title = title.next();
    QVERIFY(title.isValid());
    QCOMPARE(alignmentMark(title.blockFormat().alignment()), QStringLiteral("<c>"));
    // Every fragment of the title must be bold, not only its first one.
    for (auto it = title.begin(); !it.atEnd(); ++it)
        QCOMPARE(it.fragment().charFormat().fontWeight(), int(QFont::Bold));

    // toPlainText() is enough here because all the phrases are ASCII.
    const QString text = document.toPlainText();
    for (const char *phrase : {"Numora", "arithmetic", "Practice", "level", "Correct!", "Next >",
                               "Quiz", "Generate Quiz to Print..."})
        QVERIFY2(text.contains(QLatin1String(phrase)), phrase);

    // White (or the view's own white) on the blue page, nothing smaller than the view's text.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                QCOMPARE(format.foreground().color(), QColor(Qt::white));
            // The view's font is 11, so a smaller explicit pixel size would make text smaller than
            // the view's own.
            if (format.hasProperty(QTextFormat::FontPixelSize))
                QVERIFY(format.intProperty(QTextFormat::FontPixelSize) >= 11);
        }
    }
    // 434 here confirms that no frame or scroll bar takes width, so the height check measures the
    // real layout.
    QCOMPARE(page.viewport()->width(), 434);
    // Scroll bars are off, so text below 192 pixels could not be reached; the whole page must fit.
    QVERIFY2(document.size().height() <= 192, qPrintable(QString::number(document.size().height())));
}

// What each welcome page must hold: the language's own letters, every other
// character outside ASCII that it may use (anything else is a byte decoded with
// the wrong code page), and the names of the program's menus, buttons and
// messages in that language's quotation marks, as translations/glossary.md has them.
struct PageLanguage
{
    // Every character here must occur somewhere on the page.
    const char *required;
    // Characters outside printable ASCII that may occur, besides newline and, for Russian, the
    // Cyrillic block.
    const char *allowed;
    // Texts that must each occur on the page, in their quotation marks.
    std::vector<const char *> phrases;
};

// A single static map built on first use, keyed by the language part of the file name. It holds
// six languages.
const std::map<QString, PageLanguage> &pageLanguages()
{
    static const std::map<QString, PageLanguage> languages = {
        {QStringLiteral("en"), {"", "\u201C\u201D",
                                {"\u201CCorrect!\u201D", "\u201CNext >\u201D", "\u201CWrong!\u201D", "Practice",
                                 "Quiz", "Generate Quiz to Print...", "level"}}},
        {QStringLiteral("de"), {"\u00E4\u00F6\u00FC\u00DC\u00DF", "\u00E4\u00F6\u00FC\u00C4\u00D6\u00DC\u00DF\u201E\u201C\u2013",
                                {"\u201ERichtig!\u201C", "\u201EWeiter >\u201C", "\u201EFalsch!\u201C", "\u00DCben",
                                 "Quiz", "Quiz zum Drucken erstellen...", "Stufe", "Plus", "Minus", "Mal", "Geteilt"}}},
        {QStringLiteral("fr"), {"\u00E7\u00E9\u00E0\u00EE", "\u00E0\u00E2\u00E6\u00E7\u00E9\u00E8\u00EA\u00EB\u00EE\u00EF\u00F4\u0153\u00F9\u00FB\u00FC\u00FF"
                                "\u00C0\u00C2\u00C7\u00C9\u00C8\u00CA\u00CE\u00D4\u00D9\u00DB\u00AB\u00BB\u00A0\u2019",
                                {"\u00AB\u00A0Juste\u00A0!\u00A0\u00BB", "\u00AB\u00A0Suivant >\u00A0\u00BB",
                                 "\u00AB\u00A0Faux\u00A0!\u00A0\u00BB", "Entra\u00EEnement", "Quiz",
                                 "Cr\u00E9er un quiz \u00E0 imprimer...", "niveau", "additions", "soustractions",
                                 "multiplications", "divisions"}}},
        {QStringLiteral("es"), {"\u00F1\u00E1\u00E9\u00ED\u00F3\u00A1", "\u00E1\u00E9\u00ED\u00F3\u00FA\u00FC\u00F1\u00C1\u00C9\u00CD\u00D3\u00DA\u00D1\u00A1\u00BF\u00AB\u00BB",
                                {"\u00AB\u00A1Correcto!\u00BB", "\u00ABSiguiente >\u00BB", "\u00AB\u00A1Incorrecto!\u00BB",
                                 "Practicar", "Ficha", "Crear una ficha para imprimir...", "nivel", "sumas", "restas",
                                 "multiplicaciones", "divisiones"}}},
        {QStringLiteral("tr"), {"\u015F\u011F\u0131\u00E7\u00F6\u00FC", "\u00E7\u011F\u0131\u00F6\u015F\u00FC\u00C7\u011E\u0130\u00D6\u015E\u00DC\u00E2\u00EE\u00FB\u201C\u201D\u2019\u2013",
                                {"\u201CDo\u011Fru!\u201D", "\u201CSonraki >\u201D", "\u201CYanl\u0131\u015F!\u201D",
                                 "Al\u0131\u015Ft\u0131rma", "Test", "Yazd\u0131rmak i\u00E7in test haz\u0131rla...", "seviye",
                                 "toplama", "\u00E7\u0131karma", "\u00E7arpma", "b\u00F6lme"}}},
        {QStringLiteral("ru"), {"\u0436\u0451\u0439\u044B\u0449", "\u00AB\u00BB\u2014",
                                {"\u00AB\u0412\u0435\u0440\u043D\u043E!\u00BB", "\u00AB\u0414\u0430\u043B\u044C\u0448\u0435 >\u00BB",
                                 "\u00AB\u041D\u0435\u0432\u0435\u0440\u043D\u043E!\u00BB",
                                 "\u0423\u043F\u0440\u0430\u0436\u043D\u0435\u043D\u0438\u044F", "\u0422\u0435\u0441\u0442",
                                 "\u0421\u043E\u0441\u0442\u0430\u0432\u0438\u0442\u044C \u0442\u0435\u0441\u0442 \u0434\u043B\u044F \u043F\u0435\u0447\u0430\u0442\u0438...",
                                 "\u0443\u0440\u043E\u0432\u0435\u043D\u044C", "\u0441\u043B\u043E\u0436\u0435\u043D\u0438\u0435",
                                 "\u0432\u044B\u0447\u0438\u0442\u0430\u043D\u0438\u0435", "\u0443\u043C\u043D\u043E\u0436\u0435\u043D\u0438\u0435",
                                 "\u0434\u0435\u043B\u0435\u043D\u0438\u0435"}}},
    };
    return languages;
}

void TestRtfReader::welcomePages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("language");

    // Every page beside the program: start.rtf in English, start.<language>.rtf.
    const QDir data(QStringLiteral(NUMORA_SOURCE_DIR "/data"));
    const QStringList pages = data.entryList({QStringLiteral("start*.rtf")}, QDir::Files, QDir::Name);
    // At least one page for each of the six languages in the table is expected.
    QVERIFY(pages.size() >= 6);
    for (const QString &name : pages) {
        const QStringList parts = name.split(u'.');
        // "start.de.rtf" splits into three parts and gives "de"; "start.rtf" gives two parts and
        // so "en". Any other number of parts also counts as English.
        const QString language = parts.size() == 3 ? parts[1] : QStringLiteral("en");
        // The file name is the row name, so a failure names the page.
        QTest::newRow(qPrintable(name)) << data.filePath(name) << language;
    }
}

void TestRtfReader::welcomePages()
{
    QFETCH(QString, path);
    QFETCH(QString, language);
    // A page whose language has no entry fails here instead of passing unchecked.
    const auto found = pageLanguages().find(language);
    QVERIFY2(found != pageLanguages().end(), "a page for a language this test does not know");
    const PageLanguage &expected = found->second;

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    QVERIFY(data.startsWith("{\\rtf1"));
    QTextEdit page;
    showAsWelcomePage(page, data);
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QTextDocument &document = *page.document();
    const QString text = blockText(document); // keeps the no-break spaces

    // The language's own letters, and no character it does not use.
    for (const QChar letter : QString::fromUtf8(expected.required))
        QVERIFY2(text.contains(letter), qPrintable(QStringLiteral("missing %1").arg(letter)));
    const QString allowed = QString::fromUtf8(expected.allowed);
    // Each QChar is one UTF-16 unit, so a character outside the Basic Multilingual Plane comes as
    // surrogate halves and fails unless they are listed.
    for (const QChar c : text) {
        const bool cyrillic = language == u"ru" && c.unicode() >= 0x0400 && c.unicode() <= 0x04FF;
        // Printable ASCII is 0x20 to 0x7E; tab and U+2028 count as neither plain nor newline, so
        // they fail unless a language allows them.
        const bool plain = c.unicode() >= 0x20 && c.unicode() < 0x7F;
        // The message gives the code point as four hex digits, for example "U+00e9", together with
        // the whole page text.
        QVERIFY2(plain || c == u'\n' || cyrillic || allowed.contains(c),
                 qPrintable(QStringLiteral("U+%1 in \"%2\"").arg(c.unicode(), 4, 16, QLatin1Char('0')).arg(text)));
    }
    for (const char *phrase : expected.phrases)
        QVERIFY2(text.contains(QString::fromUtf8(phrase)), phrase);

    // The layout of start.rtf: a bold centred title, bold lead-ins, white (or the
    // view's white) text of at least the view's size, all inside the view.
    QTextBlock title = document.begin();
    while (title.isValid() && title.text().isEmpty())
        title = title.next();
    QVERIFY(title.isValid());
    QCOMPARE(alignmentMark(title.blockFormat().alignment()), QStringLiteral("<c>"));
    // Counts bold fragments outside the title whose trimmed text ends with a colon.
    int leadIns = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Every fragment of the title block must be bold.
            if (block == title)
                QCOMPARE(format.fontWeight(), int(QFont::Bold));
            else if (format.fontWeight() == QFont::Bold && it.fragment().text().trimmed().endsWith(u':'))
                ++leadIns;
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                QCOMPARE(format.foreground().color(), QColor(Qt::white));
            // No fragment may set its own background over the view's.
            QVERIFY(!format.hasProperty(QTextFormat::BackgroundBrush));
            if (format.hasProperty(QTextFormat::FontPixelSize))
                QVERIFY(format.intProperty(QTextFormat::FontPixelSize) >= 11);
        }
    }
    // Exactly three lead-ins, the same number on every page in every language.
    QCOMPARE(leadIns, 3);
    QCOMPARE(page.viewport()->width(), 434);
    QVERIFY2(document.size().height() <= 192, qPrintable(QString::number(document.size().height())));
}

// QTEST_MAIN creates the application object the widget tests need and runs every private slot in
// order of declaration.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
