// SPDX-License-Identifier: GPL-3.0-or-later
// INI reading and single-key writing, in memory and on disk, in each encoding.
// The cases that need file modes to bind are in tst_inifilepermissions.cpp.
#include "base/inifile.h"
#include "support/files.h"
#include "support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

#include <sys/stat.h>

namespace {

// The default passed to every read below; getting it back means the key was not found, since no
// row stores this text as a real value.
const QString none = QStringLiteral("<none>");

// The error writeString reports, or "" when it succeeds.
QString writeError(const QString &path)
{
    // Builds a fresh IniFile on the path and saves one key. The result's error is only looked at
    // when ok is false, so a success maps to the empty string the tests compare against.
    const SaveResult saved = IniFile(path).writeString("Level1", "Addition", "5");
    return saved.ok ? QString() : saved.error;
}

// Three sections of four keys each, with CR LF breaks and Level2 at 10: 3 headers plus 12 keys
// make the fifteen lines. fifteenLinesFromNothing must produce exactly these bytes from twelve
// writes on empty content.
const QByteArray fifteenLines = "[Level1]\r\nAddition=0\r\nSubtraction=0\r\nMultiplication=0\r\n"
                                "Division=0\r\n[Level2]\r\nAddition=10\r\nSubtraction=10\r\n"
                                "Multiplication=10\r\nDivision=10\r\n[Level3]\r\nAddition=0\r\n"
                                "Subtraction=0\r\nMultiplication=0\r\nDivision=0\r\n";

// Text in an encoding Qt names ("ISO-8859-1", "UTF-8", "UTF-16LE", ...), with or
// without a byte-order mark.
QByteArray encodedAs(const QString &text, const QString &encoding, bool mark)
{
    // The encoder is looked up by Qt's name. WriteBom puts the byte-order mark in front of the
    // first encoded character, which gives the marked rows their leading mark.
    QStringEncoder encoder(encoding.toLatin1().constData(),
                           mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    // Stops the whole run, because an unknown name would yield empty expected bytes and every
    // comparison built on them would mislead.
    if (!encoder.isValid())
        qFatal("Qt has no encoder for %s", qPrintable(encoding));
    return encoder.encode(text);
}

// Row i is section i/4+1 and key i%4, and countsText gives row i the value i+1. For example, row 6
// is Level2 Multiplication, which holds 7.
const QString countKeys[12][2] = {
    {"Level1", "Addition"}, {"Level1", "Subtraction"}, {"Level1", "Multiplication"}, {"Level1", "Division"},
    {"Level2", "Addition"}, {"Level2", "Subtraction"}, {"Level2", "Multiplication"}, {"Level2", "Division"},
    {"Level3", "Addition"}, {"Level3", "Subtraction"}, {"Level3", "Multiplication"}, {"Level3", "Division"},
};

// Twelve counts 1 to 12 in Notepad's form (CR LF), with a comment that carries
// the given text between the sections.
QString countsText(const QString &comment)
{
    // The lines are built as text first, so each test can encode the same text in any encoding and
    // compare bytes.
    QString text;
    for (int i = 0; i < 12; ++i) {
        // A header comes before rows 0, 4 and 8, so each section opens right before its first key.
        if (i % 4 == 0)
            text += "[" + countKeys[i][0] + "]\r\n";
        text += countKeys[i][1] + "=" + QString::number(i + 1) + "\r\n";
        // After row 3 (Level1 Division=4), a blank line and the comment close Level1. This puts
        // non-ASCII text between the sections and gives the append rules a section end to respect.
        if (i == 3)
            text += "\r\n; " + comment + "\r\n";
    }
    return text;
}

} // namespace

// Tests the in-memory pair iniRead and iniWrite on raw bytes first, then IniFile on real files in
// temporary folders.
class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        const QByteArray counts = "[Level1]\r\nAddition=5\r\nSubtraction=7\r\n";
        QTest::newRow("plain") << counts << "Level1" << "Subtraction" << "7";
        // Section and key names match regardless of letter case.
        QTest::newRow("names in other case") << QByteArray("[LEVEL1]\r\naddITION=5\r\n")
                                             << "level1" << "Addition" << "5";
        // In a file without a mark the bytes are Latin-1, and case folds there too, so É in the
        // file matches é asked for and the other way round.
        QTest::newRow("Latin-1 case") << QByteArray("[\xC9t\xE9]\r\nCl\xE9=1\r\n")
                                      << QString::fromUtf8("ÉTÉ") << QString::fromUtf8("clÉ") << "1";
        // Blanks and tabs are trimmed around the header name, the key and the value; blanks inside
        // the value stay.
        QTest::newRow("blanks around everything")
                << QByteArray("  [ Level1 ]  \r\n \t Addition \t=  5 x \t\r\n")
                << "Level1" << "Addition" << "5 x";
        // The names asked for are trimmed the same way as the names in the file.
        QTest::newRow("blanks around the asked names") << counts << " Level1\t" << " Addition " << "5";
        QTest::newRow("missing section") << counts << "Level2" << "Addition" << none;
        QTest::newRow("missing key") << counts << "Level1" << "Division" << none;
        // A key must match the whole name, so Additions does not answer for Addition.
        QTest::newRow("key name is only a prefix") << QByteArray("[Level1]\nAdditions=5\n")
                                                   << "Level1" << "Addition" << none;
        QTest::newRow("empty value") << QByteArray("[Level1]\r\nAddition=\r\n")
                                     << "Level1" << "Addition" << "";
        // A value of blanks only trims to the empty string, which is still a found value and not
        // the default.
        QTest::newRow("blank value") << QByteArray("[Level1]\r\nAddition=  \t\r\n")
                                     << "Level1" << "Addition" << "";
        // Only the first = separates the key from the value.
        QTest::newRow("value holding =") << QByteArray("[Level1]\r\nAddition=a=b\r\n")
                                         << "Level1" << "Addition" << "a=b";
        QTest::newRow("semicolon comment") << QByteArray("[Level1]\r\n;Addition=5\r\n")
                                           << "Level1" << "Addition" << none;
        QTest::newRow("hash comment") << QByteArray("[Level1]\r\n  # Addition=5\r\n")
                                      << "Level1" << "Addition" << none;
        QTest::newRow("commented section") << QByteArray("; [Level1]\r\nAddition=5\r\n")
                                           << "Level1" << "Addition" << none;
        // Text after the closing bracket is ignored, and the header still opens Level1.
        QTest::newRow("comment after the header") << QByteArray("[Level1] ; counts\r\nAddition=5\r\n")
                                                  << "Level1" << "Addition" << "5";
        QTest::newRow("LF only") << QByteArray("[Level2]\nAddition=1\n[Level1]\nAddition=2\n")
                                 << "Level1" << "Addition" << "2";
        // Lone CR counts as a line break, just as LF and CR LF do.
        QTest::newRow("CR only") << QByteArray("[Level2]\rAddition=1\r[Level1]\rAddition=2\r")
                                 << "Level1" << "Addition" << "2";
        QTest::newRow("mixed breaks, no final break")
                << QByteArray("[Level2]\r\nAddition=1\n[Level1]\rX=0\r\nAddition=2")
                << "Level1" << "Addition" << "2";
        // A key above the first header belongs to no section.
        QTest::newRow("key before any section") << QByteArray("Addition=5\r\n[Level1]\r\n")
                                                << "Level1" << "Addition" << none;
        // An empty section ends at the next header; the key below belongs to Level2.
        QTest::newRow("key of another section") << QByteArray("[Level1]\r\n[Level2]\r\nAddition=5\r\n")
                                                << "Level1" << "Addition" << none;
        // The first matching key wins, even when a later one differs only in case.
        QTest::newRow("first of two keys") << QByteArray("[Level1]\r\nAddition=1\r\nADDITION=2\r\n")
                                           << "Level1" << "Addition" << "1";
        // Only the first section of a given name is searched, so Division in the repeated [Level1]
        // is not found.
        QTest::newRow("only the first of two sections")
                << QByteArray("[Level1]\r\nAddition=1\r\n[Level2]\r\n[Level1]\r\nDivision=2\r\n")
                << "Level1" << "Division" << none;
        QTest::newRow("line without =") << QByteArray("[Level1]\r\nAddition\r\n")
                                        << "Level1" << "Addition" << none;
        QTest::newRow("empty content") << QByteArray() << "Level1" << "Addition" << none;
        // The asked key trims to empty, and an empty name never matches, not even the empty name
        // before =5.
        QTest::newRow("blank key never matches =5") << QByteArray("[Level1]\r\n=5\r\n")
                                                    << "Level1" << " " << none;
        // The euro sign has no Latin-1 byte, so in this single-byte file it can match nothing, not
        // even the ? byte.
        QTest::newRow("name beyond Latin-1") << QByteArray("[Level1]\r\n?=5\r\n")
                                             << "Level1" << QString::fromUtf8("€") << none;
    }

    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Every row goes through the same call, with none as the fallback.
        QCOMPARE(iniRead(content, section, key, none), expected);
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("expected");

        // Each row writes "9", and expected holds the whole file afterwards.
        QTest::newRow("replace in place")
                << QByteArray("[Level1]\r\nAddition=1\r\nSubtraction=2\r\n") << "Level1" << "Addition"
                << QByteArray("[Level1]\r\nAddition=9\r\nSubtraction=2\r\n");
        // The rewritten line always ends in CR LF, even in an LF file; every other line keeps its
        // own break byte for byte.
        QTest::newRow("replace keeps other LF lines")
                << QByteArray("; top\n[Level1]\nAddition=1\nSubtraction=2\n") << "Level1" << "Addition"
                << QByteArray("; top\n[Level1]\nAddition=9\r\nSubtraction=2\n");
        // The new line uses the key name as asked and drops the old blanks, while the header keeps
        // its case.
        QTest::newRow("replace a key in other case and blanks")
                << QByteArray("[LEVEL1]\r\n  addition = 1 \r\n") << "Level1" << "Addition"
                << QByteArray("[LEVEL1]\r\nAddition=9\r\n");
        // Only the first duplicate is replaced, the one iniRead returns.
        QTest::newRow("replace the first of two keys")
                << QByteArray("[Level1]\r\nAddition=1\r\nAddition=2\r\n") << "Level1" << "Addition"
                << QByteArray("[Level1]\r\nAddition=9\r\nAddition=2\r\n");
        QTest::newRow("replace in a CR-only file")
                << QByteArray("[Level1]\rAddition=1\rDivision=2\r") << "Level1" << "Addition"
                << QByteArray("[Level1]\rAddition=9\r\nDivision=2\r");
        // A final line without a break gets CR LF once it is replaced.
        QTest::newRow("replace the last line without a break")
                << QByteArray("[Level1]\r\nAddition=1") << "Level1" << "Addition"
                << QByteArray("[Level1]\r\nAddition=9\r\n");
        // A new key goes after the section's last key line, before the next header.
        QTest::newRow("append to a section followed by another")
                << QByteArray("[Level1]\r\nAddition=1\r\n[Level2]\r\nAddition=2\r\n") << "Level1" << "Division"
                << QByteArray("[Level1]\r\nAddition=1\r\nDivision=9\r\n[Level2]\r\nAddition=2\r\n");
        // Blank lines and comments at the end of a section are treated as closing it, so the new
        // key goes above them.
        QTest::newRow("append before blank lines and comments closing the section")
                << QByteArray("[Level1]\r\nAddition=1\r\n\r\n; level two\r\n[Level2]\r\n") << "Level1" << "Division"
                << QByteArray("[Level1]\r\nAddition=1\r\nDivision=9\r\n\r\n; level two\r\n[Level2]\r\n");
        // A comment between keys is passed over: the last key, y=2, sets the insertion point.
        QTest::newRow("append after a comment between keys")
                << QByteArray("[A]\nx=1\n; note\ny=2\n\n; end\n") << "A" << "z"
                << QByteArray("[A]\nx=1\n; note\ny=2\nz=9\r\n\n; end\n");
        QTest::newRow("append to a section with no keys")
                << QByteArray("[Level1]\r\n\r\n[Level2]\r\n") << "Level1" << "Addition"
                << QByteArray("[Level1]\r\nAddition=9\r\n\r\n[Level2]\r\n");
        // A header without a break first gets CR LF, then the new key follows.
        QTest::newRow("append after a header without a break")
                << QByteArray("[Level1]") << "Level1" << "Addition"
                << QByteArray("[Level1]\r\nAddition=9\r\n");
        QTest::newRow("append after a last key line without a break")
                << QByteArray("[Level1]\nAddition=1") << "Level1" << "Division"
                << QByteArray("[Level1]\nAddition=1\r\nDivision=9\r\n");
        // The key is added to the first [A], the only one reads look at, so the y=2 further down
        // does not count.
        QTest::newRow("append to the first of two sections")
                << QByteArray("[A]\r\nx=1\r\n[B]\r\n[A]\r\ny=2\r\n") << "A" << "y"
                << QByteArray("[A]\r\nx=1\r\ny=9\r\n[B]\r\n[A]\r\ny=2\r\n");
        // The key above all headers is outside Level1, so Level1 gets a key of its own.
        QTest::newRow("a key before any section is left alone")
                << QByteArray("Addition=1\r\n[Level1]\r\n") << "Level1" << "Addition"
                << QByteArray("Addition=1\r\n[Level1]\r\nAddition=9\r\n");
        // A missing section is appended after everything, trailing comments included.
        QTest::newRow("new section at the end")
                << QByteArray("[Level1]\r\nAddition=1\r\n\r\n; bye\r\n") << "Level2" << "Addition"
                << QByteArray("[Level1]\r\nAddition=1\r\n\r\n; bye\r\n[Level2]\r\nAddition=9\r\n");
        // A break is added after the unbroken last line, and its Latin-1 byte is kept as it was.
        QTest::newRow("new section after a last line without a break")
                << QByteArray("; caf\xE9") << "Level2" << "Addition"
                << QByteArray("; caf\xE9\r\n[Level2]\r\nAddition=9\r\n");
        QTest::newRow("new section after a last LF")
                << QByteArray("x\n") << "Level2" << "Addition"
                << QByteArray("x\n[Level2]\r\nAddition=9\r\n");
        // Written names are trimmed: " Level1 " becomes [Level1].
        QTest::newRow("new file") << QByteArray() << " Level1 " << " Addition "
                                  << QByteArray("[Level1]\r\nAddition=9\r\n");
    }

    void write()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, expected);
        const QByteArray written = iniWrite(content, section, key, "9");
        QCOMPARE(written, expected);
        // Reading back the written bytes must find "9", so what write produces is also what read
        // accepts.
        QCOMPARE(iniRead(written, section, key, none), QStringLiteral("9"));
    }

    void writeKeepsValueAsGiven()
    {
        // The value is written as given, outer blanks included. Empty content has no mark, so é is
        // stored as the single Latin-1 byte E9.
        const QByteArray written = iniWrite({}, "S", "k", QString::fromUtf8(" caf\u00e9 = 1"));
        QCOMPARE(written, QByteArray("[S]\r\nk= caf\xE9 = 1\r\n"));
        // Reading trims the leading blank and folds the case of the names, so what is read back
        // differs from what was written only in that blank.
        QCOMPARE(iniRead(written, "s", "K", none), QString::fromUtf8("caf\u00e9 = 1"));
    }

    // Each row names a section, key or value that would break the file's structure or read back as
    // something else.
    void writeRejectsWhatCannotReadBack_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Blanks only trim to an empty name, which reading never matches.
        QTest::newRow("blank section") << " \t" << "k" << "1";
        QTest::newRow("blank key") << "S" << "" << "1";
        QTest::newRow("] in section") << "a]b" << "k" << "1";
        QTest::newRow("= in key") << "S" << "a=b" << "1";
        // A key starting with [ or ; would read back as a header or a comment.
        QTest::newRow("key like a section") << "S" << "[k" << "1";
        QTest::newRow("key like a comment") << "S" << ";k" << "1";
        QTest::newRow("break in section") << "S\r\nT" << "k" << "1";
        QTest::newRow("break in key") << "S" << "k\n" << "1";
        // A break inside the value would start a new line, here a false [T] header.
        QTest::newRow("break in value") << "S" << "k" << "1\r[T]";
        // The content has no mark, so it is single-byte, and the euro sign has no Latin-1 byte.
        QTest::newRow("value beyond Latin-1") << "S" << "k" << QString::fromUtf8("5 €");
    }

    void writeRejectsWhatCannotReadBack()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // Every row must throw instead of returning altered bytes.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, iniWrite("[S]\r\nk=0\r\n", section, key, value));
    }

    // Each encoding is read and written in itself: the mark does not hide the
    // first section, a saved key keeps every other line byte for byte, and new
    // lines come in the same encoding and byte order.
    void encodings_data()
    {
        // The name Qt gives the encoding, whether the file begins with a mark, and
        // a comment it can carry.
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<QString>("comment");
        const QString unicode = QString::fromUtf8("Zähler für die Übungen ✓ 𝟏𝟐");
        // Rows with a mark test that the mark is skipped before the first header.
        QTest::newRow("UTF-8 with a mark") << "UTF-8" << true << unicode;
        QTest::newRow("UTF-16 LE with a mark") << "UTF-16LE" << true << unicode;
        QTest::newRow("UTF-16 BE with a mark") << "UTF-16BE" << true << unicode;
        QTest::newRow("UTF-32 LE with a mark") << "UTF-32LE" << true << unicode;
        QTest::newRow("UTF-32 BE with a mark") << "UTF-32BE" << true << unicode;
        // Rows without a mark must still be recognised as UTF-16 or UTF-32, or none of the twelve
        // counts would read.
        QTest::newRow("UTF-16 LE without a mark") << "UTF-16LE" << false << unicode;
        QTest::newRow("UTF-16 BE without a mark") << "UTF-16BE" << false << unicode;
        QTest::newRow("UTF-32 LE without a mark") << "UTF-32LE" << false << unicode;
        QTest::newRow("UTF-32 BE without a mark") << "UTF-32BE" << false << unicode;
        // Bytes taken as Latin-1, as before: only the new lines' bytes matter.
        QTest::newRow("UTF-8 without a mark") << "UTF-8" << false << unicode;
        // The comment is kept within Latin-1 here, so this encoder can carry all of it.
        QTest::newRow("single-byte") << "ISO-8859-1" << false << QString::fromUtf8("Zähler für die Übungen");
    }

    void encodings()
    {
        QFETCH(QString, encoding);
        QFETCH(bool, mark);
        QFETCH(QString, comment);
        QString text = countsText(comment);
        QByteArray content = encodedAs(text, encoding, mark);
        // All twelve counts read back as 1 to 12 before anything is written.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(iniRead(content, countKeys[i][0], countKeys[i][1], none), QString::number(i + 1));

        // Each step edits the text model by replacing oldLine with newLines. Re-encoding the model
        // gives the bytes expected from iniWrite.
        struct Step
        {
            QString section, key, value, oldLine, newLines;
        };
        // The steps are: replace Level2's 7 with 42; replace Division in other case, so the line
        // takes the asked name DIVISION; then append Extra after DIVISION=0, the last key before
        // Level1's blank line and comment.
        const Step steps[] = {
            {"Level2", "Multiplication", "42", "Multiplication=7\r\n", "Multiplication=42\r\n"},
            {"level1", "DIVISION", "0", "Division=4\r\n", "DIVISION=0\r\n"},
            {"Level1", "Extra", "5", "DIVISION=0\r\n", "DIVISION=0\r\nExtra=5\r\n"},
        };
        for (const Step &step : steps) {
            content = iniWrite(content, step.section, step.key, step.value);
            text.replace(step.oldLine, step.newLines);
            QCOMPARE(content, encodedAs(text, encoding, mark));
            QCOMPARE(iniRead(content, step.section, step.key, none), step.value);
        }
        // A new section goes at the end, in the same encoding, and the earlier counts, first to
        // last, still read.
        content = iniWrite(content, "Level4", "Addition", "3");
        QCOMPARE(content, encodedAs(text + "[Level4]\r\nAddition=3\r\n", encoding, mark));
        QCOMPARE(iniRead(content, "Level1", "Addition", none), QStringLiteral("1"));
        QCOMPARE(iniRead(content, "Level3", "Division", none), QStringLiteral("12"));
    }

    // In a Unicode file, names and values are Unicode: case folds beyond Latin-1,
    // and any character can be written and read back.
    void unicodeNamesAndValues_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<bool>("mark");
        QTest::newRow("UTF-8 with a mark") << "UTF-8" << true;
        QTest::newRow("UTF-16 LE with a mark") << "UTF-16LE" << true;
        QTest::newRow("UTF-16 BE with a mark") << "UTF-16BE" << true;
        QTest::newRow("UTF-32 LE with a mark") << "UTF-32LE" << true;
        QTest::newRow("UTF-32 BE without a mark") << "UTF-32BE" << false;
    }

    void unicodeNamesAndValues()
    {
        QFETCH(QString, encoding);
        QFETCH(bool, mark);
        // The names go beyond Latin-1 (Ü, Ä and Greek capitals), and the value has blanks around
        // it that reading trims.
        const QString text = QString::fromUtf8("[Übung]\r\nÄrger=1\r\n[ΣΟΦΙΑ]\r\nκλειδι = ✓ \r\n");
        const QByteArray content = encodedAs(text, encoding, mark);
        // Case folds for these letters in every Unicode encoding, with or without a mark.
        QCOMPARE(iniRead(content, QString::fromUtf8("übung"), QString::fromUtf8("äRGER"), none), "1");
        QCOMPARE(iniRead(content, QString::fromUtf8("σοφια"), QString::fromUtf8("ΚΛΕΙΔΙ"), none),
                 QString::fromUtf8("✓"));

        // A value that begins with U+FEFF, and one beyond the basic plane.
        const QString value = QChar(0xFEFF) + QString::fromUtf8("𝟕 ✓");
        // The written line takes the asked name ärger, and the value must survive with its leading
        // U+FEFF. That character must not be taken for a mark, and the non-BMP digit must survive
        // as a pair in UTF-16.
        const QByteArray written = iniWrite(content, QString::fromUtf8("ÜBUNG"), QString::fromUtf8("ärger"), value);
        QCOMPARE(written, encodedAs(QString(text).replace(QString::fromUtf8("Ärger=1"),
                                                          QString::fromUtf8("ärger=") + value),
                                    encoding, mark));
        QCOMPARE(iniRead(written, QString::fromUtf8("Übung"), QString::fromUtf8("Ärger"), none), value);
    }

    // Marks alone, cut-off units, stray bytes: what editors and scripts leave.
    void unusualContent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QByteArray>("after");   // after writing "9"

        // Encoded without a mark, so each row can put the mark or stray bytes in front by hand.
        const auto le = [](const char *text) { return encodedAs(QString::fromUtf8(text), "UTF-16LE", false); };
        const auto be = [](const char *text) { return encodedAs(QString::fromUtf8(text), "UTF-16BE", false); };
        const auto le32 = [](const char *text) { return encodedAs(QString::fromUtf8(text), "UTF-32LE", false); };
        const QByteArray u8 = "\xEF\xBB\xBF";
        const QByteArray u16le = "\xFF\xFE";
        const QByteArray u16be = "\xFE\xFF";
        // The length is given because the bytes hold zeros, which would end a plain literal early.
        const QByteArray u32le("\xFF\xFE\0\0", 4);

        // A file holding only a mark has nothing to read. Writing keeps the mark and adds the new
        // lines in its encoding.
        QTest::newRow("UTF-8 mark alone") << u8 << "Level1" << "Addition" << none
                                          << u8 + "[Level1]\r\nAddition=9\r\n";
        QTest::newRow("UTF-16 LE mark alone") << u16le << "Level1" << "Addition" << none
                                              << u16le + le("[Level1]\r\nAddition=9\r\n");
        QTest::newRow("UTF-16 BE mark alone") << u16be << "Level1" << "Addition" << none
                                              << u16be + be("[Level1]\r\nAddition=9\r\n");
        QTest::newRow("UTF-32 LE mark alone") << u32le << "Level1" << "Addition" << none
                                              << u32le + le32("[Level1]\r\nAddition=9\r\n");
        // A single-byte line break added to a UTF-16 file: the odd byte stays last.
        QTest::newRow("UTF-16 LE with an odd byte, key added")
                << u16le + le("[Level1]\r\nAddition=1\r\n") + "\n" << "Level1" << "Division" << none
                << u16le + le("[Level1]\r\nAddition=1\r\nDivision=9\r\n") + "\n";
        // A stray byte after whole UTF-16 units stays last, and new lines go in front of it.
        QTest::newRow("UTF-16 LE with an odd byte, section added")
                << u16le + le("[Level1]\r\nAddition=1\r\n") + "\n" << "Level2" << "Addition" << none
                << u16le + le("[Level1]\r\nAddition=1\r\n[Level2]\r\nAddition=9\r\n") + "\n";
        // A trailing half unit does not hide Addition=1. The replaced line gets CR LF, and the
        // single zero byte stays at the end.
        QTest::newRow("UTF-16 BE cut off after the last key")
                << u16be + be("[Level1]\r\nAddition=1") + QByteArray(1, '\0') << "Level1" << "Addition" << "1"
                << u16be + be("[Level1]\r\nAddition=9\r\n") + QByteArray(1, '\0');
        QTest::newRow("UTF-16 LE mark and one stray byte")
                << u16le + "x" << "Level1" << "Addition" << none
                << u16le + le("[Level1]\r\nAddition=9\r\n") + "x";
        // With a UTF-8 mark the value decodes as UTF-8, so the two bytes C3 BC read as ü.
        QTest::newRow("UTF-8 mark, value in UTF-8")
                << u8 + "[Level1]\r\nAddition=f\xC3\xBCnf\r\n" << "Level1" << "Addition" << QString::fromUtf8("fünf")
                << u8 + "[Level1]\r\nAddition=9\r\n";
        QTest::newRow("UTF-8 mark, a comment that is no UTF-8 stays as it was")
                << u8 + "; caf\xE9\r\n[Level1]\r\nAddition=1\r\n" << "Level1" << "Addition" << "1"
                << u8 + "; caf\xE9\r\n[Level1]\r\nAddition=9\r\n";
        // Without a mark each byte is one Latin-1 character, so the same two bytes read as Ã and
        // ¼.
        QTest::newRow("UTF-8 without a mark reads as Latin-1")
                << QByteArray("[Level1]\r\nAddition=f\xC3\xBCnf\r\n") << "Level1" << "Addition"
                << QString::fromUtf8("fÃ¼nf") << QByteArray("[Level1]\r\nAddition=9\r\n");
        // The length keeps the zero byte in the literal. A zero further into the file does not
        // make it UTF-16, so the value read is one zero character.
        QTest::newRow("a zero byte further on leaves a single-byte file alone")
                << QByteArray("[Level1]\r\nAddition=\0\r\n", 22) << "Level1" << "Addition" << QString(QChar(0))
                << QByteArray("[Level1]\r\nAddition=9\r\n");
        // 25 bytes: the zero, CR LF, then 8, 2, 10 and 2 bytes. The lone zero is read as a
        // single-byte line without a break, so CR LF follows it.
        QTest::newRow("a lone zero byte is single-byte")
                << QByteArray(1, '\0') << "Level1" << "Addition" << none
                << QByteArray("\0\r\n[Level1]\r\nAddition=9\r\n", 25);
    }

    void unusualContent()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, before);
        QFETCH(QByteArray, after);
        QCOMPARE(iniRead(content, section, key, none), before);
        const QByteArray written = iniWrite(content, section, key, "9");
        QCOMPARE(written, after);
        QCOMPARE(iniRead(written, section, key, none), QStringLiteral("9"));
    }

    // What the content's encoding cannot carry, and a zero character in a name
    // (at the start of a new file it would make the file read as UTF-16).
    void writeRejectsWhatTheEncodingCannotCarry_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const QByteArray utf16 = encodedAs("[S]\r\nk=0\r\n", "UTF-16LE", true);
        const QByteArray utf8 = encodedAs("[S]\r\nk=0\r\n", "UTF-8", true);
        // A lone high surrogate with no low half after it, which UTF-8 and UTF-16 cannot encode.
        const QString lone(QChar(0xD800));
        QTest::newRow("lone surrogate in a UTF-16 value") << utf16 << "S" << "k" << "1" + lone;
        QTest::newRow("lone surrogate in a UTF-8 key") << utf8 << "S" << lone << "1";
        QTest::newRow("zero in a section name, new file") << QByteArray() << QString(QChar(0)) + "S" << "k" << "1";
        QTest::newRow("zero in a key, UTF-16") << utf16 << "S" << "k" + QString(QChar(0)) << "1";
    }

    void writeRejectsWhatTheEncodingCannotCarry()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // Every row must throw std::invalid_argument rather than write bytes that change the
        // file's encoding or its reading.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, iniWrite(content, section, key, value));
    }

    void fifteenLinesFromNothing()
    {
        const QStringList keys = {"Addition", "Subtraction", "Multiplication", "Division"};
        QByteArray content;
        // The first write on empty content creates [Level1]. Each later key in a level is appended
        // to its section, and each new level becomes a new section at the end.
        for (int level = 1; level <= 3; ++level) {
            for (const QString &key : keys)
                content = iniWrite(content, QString("Level%1").arg(level), key, level == 2 ? "10" : "0");
        }
        QCOMPARE(content, fifteenLines);

        // Saving the same counts again changes nothing.
        QByteArray again = content;
        // Writing each value again replaces each line with identical bytes, so the content stays
        // fifteenLines.
        for (int level = 1; level <= 3; ++level) {
            for (const QString &key : keys)
                again = iniWrite(again, QString("Level%1").arg(level), key, level == 2 ? "10" : "0");
        }
        QCOMPARE(again, fifteenLines);
    }

    void readsLinearly()
    {
        // A file of one huge line, and one of many short ones: each byte is looked at once.
        const QByteArray oneLine = "[Level1]" + QByteArray(20'000'000, 'x');
        QCOMPARE(iniRead(oneLine, "Level1", "Addition", none), none);
        const QByteArray manyLines = "[Level1]\n" + QByteArray(20'000'000, '\n') + "Addition=4";
        QCOMPARE(iniRead(manyLines, "Level1", "Addition", none), QStringLiteral("4"));
        // The last line has no break, so replacing 4 with 5 adds just CR LF: two bytes more.
        QCOMPARE(iniWrite(manyLines, "Level1", "Addition", "5").size(), manyLines.size() + 2);
    }

    void fileReadAndWrite()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.path() + "/quiz.ini";
        IniFile ini(path);
        QCOMPARE(ini.fileName(), path);
        QCOMPARE(ini.readString("Level1", "Addition", none), none);
        // Reading a missing file returns the default without creating it.
        QVERIFY(!QFile::exists(path));   // reading creates nothing

        // LF breaks, a blank line and no final break, so the test can check which lines change and
        // which stay as they were.
        QVERIFY(putFile(path, "; my counts\n[Level1]\nAddition=1\n\n[Other]\nx=y"));
        // The mode is set beforehand so the rewrites can be shown to keep it.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(ini.writeString("Level1", "Addition", "7").ok);
        QVERIFY(ini.writeString("Level1", "Division", "3").ok);
        QVERIFY(ini.writeString("Level2", "Addition", "10").ok);
        // New and rewritten lines get CR LF. x=y gains a break so [Level2] can start on a line of
        // its own, and the other lines keep their LF.
        QCOMPARE(fileBytes(path), QByteArray("; my counts\n[Level1]\nAddition=7\r\nDivision=3\r\n\n"
                                             "[Other]\nx=y\r\n[Level2]\r\nAddition=10\r\n"));
        QCOMPARE(ini.readString("level1", "division", none), QStringLiteral("3"));
        const QFile::Permissions modeBits(0x70FF);   // owner, group and others
        QCOMPARE(QFile::permissions(path) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // Only quiz.ini remains, so the saves leave no extra file in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"quiz.ini"});
    }

    // The dialog's round on disk: read the twelve counts, save them all with one
    // changed. The file keeps its encoding, its mark and its other lines.
    void fileKeepsItsEncoding_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<bool>("mark");
        QTest::newRow("UTF-8 with a mark (Notepad)") << "UTF-8" << true;
        QTest::newRow("UTF-16 LE with a mark") << "UTF-16LE" << true;
        QTest::newRow("UTF-16 BE with a mark") << "UTF-16BE" << true;
    }

    void fileKeepsItsEncoding()
    {
        QFETCH(QString, encoding);
        QFETCH(bool, mark);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("quiz.ini");
        const QString text = countsText(QString::fromUtf8("Zähler ✓"));
        QVERIFY(putFile(path, encodedAs(text, encoding, mark)));

        IniFile ini(path);
        QStringList counts;
        // Each key is read on its own through the file, in countKeys order.
        for (const auto &k : countKeys)
            counts << ini.readString(k[0], k[1], QString());
        QCOMPARE(counts, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
        // Index 6 is Level2 Multiplication; its 7 becomes 0.
        counts[6] = "0";
        // All twelve are saved, eleven of them unchanged, so the file may differ only in that one
        // line.
        for (int i = 0; i < 12; ++i)
            QVERIFY(ini.writeString(countKeys[i][0], countKeys[i][1], counts[i]).ok);
        const QString saved = QString(text).replace("Multiplication=7\r\n", "Multiplication=0\r\n");
        QCOMPARE(fileBytes(path), encodedAs(saved, encoding, mark));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"quiz.ini"});
    }

    // What is no quiz.ini of the program's is neither read nor written over: a
    // FIFO (whose opening would block), a file over 1 MiB.
    void oddFilesAreLeftAsTheyAre_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "FIFO";
        QTest::newRow("over 1 MiB") << "over 1 MiB";
    }

    void oddFilesAreLeftAsTheyAre()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("quiz.ini");
        // The key lines plus IniFileMaxSize semicolons make the file larger than the limit.
        const QByteArray huge = "[Level1]\r\nAddition=1\r\n" + QByteArray(IniFileMaxSize, ';');
        if (kind == "FIFO")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(putFile(path, huge));

        // The checks below run under a ten-second bound, so a FIFO open that blocks stops the test
        // instead of stalling it.
        Watchdog bound(std::chrono::seconds(10), "reading and writing a " + kind.toStdString());
        QCOMPARE(IniFile(path).readString("Level1", "Addition", none), none);
        // Writing is refused with the usual error text, and the FIFO or large file is not
        // replaced.
        QCOMPARE(writeError(path), "Unable to write to " + path);
        // The FIFO must still exist and must not have become a regular file.
        if (kind == "FIFO")
            QVERIFY(!QFileInfo(path).isFile() && QFileInfo::exists(path));
        else
            QCOMPARE(fileBytes(path), huge);
        // System entries are listed so the FIFO counts. Nothing beside quiz.ini may appear.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"quiz.ini"});
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("folder missing") << "missing/quiz.ini";
        QTest::newRow("folder is a file") << "plain/quiz.ini";
        QTest::newRow("file is a folder") << "folder";
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, relativePath);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // plain is a regular file, so the second row's path uses a file as its folder.
        QVERIFY(putFile(dir.filePath("plain"), "[Level1]\r\nAddition=1\r\n"));
        QVERIFY(QDir(dir.path()).mkdir("folder"));

        const QString path = dir.path() + "/" + relativePath;
        // Each row's save fails with the error naming the full path.
        QCOMPARE(writeError(path), "Unable to write to " + path);
        QCOMPARE(fileBytes(dir.filePath("plain")), QByteArray("[Level1]\r\nAddition=1\r\n"));
        QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
        // The failed save must not create the missing folder.
        QVERIFY(!QFile::exists(dir.filePath("missing")));
        // A path that cannot be opened as a file reads as the default.
        QCOMPARE(IniFile(path).readString("Level1", "Addition", none), none);
    }
};

// Runs the tests without a GUI, since these checks need only files and bytes.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
