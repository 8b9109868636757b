// INI reading and single-key writing, in memory and on disk.
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>
#include <unistd.h>

namespace {

// This default marks a missing key, so a key that is present with an empty value (which reads as
// "") can be told apart from a missing one.
const QString none = QStringLiteral("<none>");

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An unopenable file gives a fixed marker instead of empty bytes, so a comparison with
    // expected content fails and does not quietly match an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The message of the error writeString throws, or "" when it does not throw.
QString writeError(const QString &path)
{
    try {
        // Writes through a temporary IniFile, so each call starts from what is on disk at that
        // moment.
        IniFile(path).writeString("Level1", "Addition", "5");
    } catch (const std::runtime_error &e) {
        // The message is converted from the local 8-bit encoding, so the file path inside it can
        // be compared with a QString.
        return QString::fromLocal8Bit(e.what());
    }
    return {};
}

// Three sections, each one header plus four keys, make fifteen CRLF lines: 3 × (1 + 4) = 15.
// Level2 holds 10 and the other levels hold 0.
const QByteArray fifteenLines = "[Level1]\r\nAddition=0\r\nSubtraction=0\r\nMultiplication=0\r\n"
                                "Division=0\r\n[Level2]\r\nAddition=10\r\nSubtraction=10\r\n"
                                "Multiplication=10\r\nDivision=10\r\n[Level3]\r\nAddition=0\r\n"
                                "Subtraction=0\r\nMultiplication=0\r\nDivision=0\r\n";

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    // The rows cover how names are matched, how blanks and comments are handled, every kind of
    // line break, and the rule that the first match wins.
    void read_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        const QByteArray counts = "[Level1]\r\nAddition=5\r\nSubtraction=7\r\n";
        QTest::newRow("plain") << counts << "Level1" << "Subtraction" << "7";
        // Section and key names match regardless of case.
        QTest::newRow("names in other case") << QByteArray("[LEVEL1]\r\naddITION=5\r\n")
                                             << "level1" << "Addition" << "5";
        // The file bytes are read as Latin-1, and case folding also covers accented letters, so É
        // matches é.
        QTest::newRow("Latin-1 case") << QByteArray("[\xC9t\xE9]\r\nCl\xE9=1\r\n")
                                      << QString::fromUtf8("ÉTÉ") << QString::fromUtf8("clÉ") << "1";
        // Blanks and tabs are cut from the header, the name and the value. Blanks inside the value
        // stay, which leaves "5 x".
        QTest::newRow("blanks around everything")
                << QByteArray("  [ Level1 ]  \r\n \t Addition \t=  5 x \t\r\n")
                << "Level1" << "Addition" << "5 x";
        // The requested section and key are trimmed in the same way before they are compared.
        QTest::newRow("blanks around the asked names") << counts << " Level1\t" << " Addition " << "5";
        QTest::newRow("missing section") << counts << "Level2" << "Addition" << none;
        QTest::newRow("missing key") << counts << "Level1" << "Division" << none;
        // A key must match the whole name, so "Additions" is not found when asking for "Addition".
        QTest::newRow("key name is only a prefix") << QByteArray("[Level1]\nAdditions=5\n")
                                                   << "Level1" << "Addition" << none;
        // A key that is present but has an empty or blank value reads as "", not as the default.
        QTest::newRow("empty value") << QByteArray("[Level1]\r\nAddition=\r\n")
                                     << "Level1" << "Addition" << "";
        QTest::newRow("blank value") << QByteArray("[Level1]\r\nAddition=  \t\r\n")
                                     << "Level1" << "Addition" << "";
        // The line is split at the first =, so any later = stays in the value.
        QTest::newRow("value holding =") << QByteArray("[Level1]\r\nAddition=a=b\r\n")
                                         << "Level1" << "Addition" << "a=b";
        // A line whose first non-blank character is ; or # is a comment, even when it looks like a
        // key.
        QTest::newRow("semicolon comment") << QByteArray("[Level1]\r\n;Addition=5\r\n")
                                           << "Level1" << "Addition" << none;
        QTest::newRow("hash comment") << QByteArray("[Level1]\r\n  # Addition=5\r\n")
                                      << "Level1" << "Addition" << none;
        // A commented header does not open a section, so the key after it belongs to no section.
        QTest::newRow("commented section") << QByteArray("; [Level1]\r\nAddition=5\r\n")
                                           << "Level1" << "Addition" << none;
        // Text after the closing ] is ignored, so a comment there still leaves Level1 open.
        QTest::newRow("comment after the header") << QByteArray("[Level1] ; counts\r\nAddition=5\r\n")
                                                  << "Level1" << "Addition" << "5";
        // CR, LF and CRLF all end a line, even when mixed in one file, and the last line does not
        // need a break.
        QTest::newRow("LF only") << QByteArray("[Level2]\nAddition=1\n[Level1]\nAddition=2\n")
                                 << "Level1" << "Addition" << "2";
        QTest::newRow("CR only") << QByteArray("[Level2]\rAddition=1\r[Level1]\rAddition=2\r")
                                 << "Level1" << "Addition" << "2";
        QTest::newRow("mixed breaks, no final break")
                << QByteArray("[Level2]\r\nAddition=1\n[Level1]\rX=0\r\nAddition=2")
                << "Level1" << "Addition" << "2";
        // Keys that come before the first header belong to no section.
        QTest::newRow("key before any section") << QByteArray("Addition=5\r\n[Level1]\r\n")
                                                << "Level1" << "Addition" << none;
        QTest::newRow("key of another section") << QByteArray("[Level1]\r\n[Level2]\r\nAddition=5\r\n")
                                                << "Level1" << "Addition" << none;
        // When a key appears twice under different case, the first one wins.
        QTest::newRow("first of two keys") << QByteArray("[Level1]\r\nAddition=1\r\nADDITION=2\r\n")
                                           << "Level1" << "Addition" << "1";
        // Only the first section with a given name is searched, so Division under the second
        // [Level1] is not found.
        QTest::newRow("only the first of two sections")
                << QByteArray("[Level1]\r\nAddition=1\r\n[Level2]\r\n[Level1]\r\nDivision=2\r\n")
                << "Level1" << "Division" << none;
        // A line without = is not a key.
        QTest::newRow("line without =") << QByteArray("[Level1]\r\nAddition\r\n")
                                        << "Level1" << "Addition" << none;
        QTest::newRow("empty content") << QByteArray() << "Level1" << "Addition" << none;
        // The key " " trims to empty, and an empty asked key never matches, not even the empty
        // name in "=5".
        QTest::newRow("blank key never matches =5") << QByteArray("[Level1]\r\n=5\r\n")
                                                    << "Level1" << " " << none;
        // A name that cannot be written in Latin-1 never matches, not even the "?" line.
        QTest::newRow("name beyond Latin-1") << QByteArray("[Level1]\r\n?=5\r\n")
                                             << "Level1" << QString::fromUtf8("€") << none;
    }

    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Works on bytes in memory, with no file involved.
        QCOMPARE(iniRead(content, section, key, none), expected);
    }

    // Each row writes the value "9" and gives the exact bytes expected afterwards.
    void write_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("replace in place")
                << QByteArray("[Level1]\r\nAddition=1\r\nSubtraction=2\r\n") << "Level1" << "Addition"
                << QByteArray("[Level1]\r\nAddition=9\r\nSubtraction=2\r\n");
        QTest::newRow("replace keeps other LF lines")
                << QByteArray("; top\n[Level1]\nAddition=1\nSubtraction=2\n") << "Level1" << "Addition"
                << QByteArray("; top\n[Level1]\nAddition=9\r\nSubtraction=2\n");
        QTest::newRow("replace a key in other case and blanks")
                << QByteArray("[LEVEL1]\r\n  addition = 1 \r\n") << "Level1" << "Addition"
                << QByteArray("[LEVEL1]\r\nAddition=9\r\n");
        QTest::newRow("replace the first of two keys")
                << QByteArray("[Level1]\r\nAddition=1\r\nAddition=2\r\n") << "Level1" << "Addition"
                << QByteArray("[Level1]\r\nAddition=9\r\nAddition=2\r\n");
        QTest::newRow("replace in a CR-only file")
                << QByteArray("[Level1]\rAddition=1\rDivision=2\r") << "Level1" << "Addition"
                << QByteArray("[Level1]\rAddition=9\r\nDivision=2\r");
        QTest::newRow("replace the last line without a break")
                << QByteArray("[Level1]\r\nAddition=1") << "Level1" << "Addition"
                << QByteArray("[Level1]\r\nAddition=9\r\n");
        QTest::newRow("append to a section followed by another")
                << QByteArray("[Level1]\r\nAddition=1\r\n[Level2]\r\nAddition=2\r\n") << "Level1" << "Division"
                << QByteArray("[Level1]\r\nAddition=1\r\nDivision=9\r\n[Level2]\r\nAddition=2\r\n");
        QTest::newRow("append before blank lines and comments closing the section")
                << QByteArray("[Level1]\r\nAddition=1\r\n\r\n; level two\r\n[Level2]\r\n") << "Level1" << "Division"
                << QByteArray("[Level1]\r\nAddition=1\r\nDivision=9\r\n\r\n; level two\r\n[Level2]\r\n");
        QTest::newRow("append after a comment between keys")
                << QByteArray("[A]\nx=1\n; note\ny=2\n\n; end\n") << "A" << "z"
                << QByteArray("[A]\nx=1\n; note\ny=2\nz=9\r\n\n; end\n");
        QTest::newRow("append to a section with no keys")
                << QByteArray("[Level1]\r\n\r\n[Level2]\r\n") << "Level1" << "Addition"
                << QByteArray("[Level1]\r\nAddition=9\r\n\r\n[Level2]\r\n");
        QTest::newRow("append after a header without a break")
                << QByteArray("[Level1]") << "Level1" << "Addition"
                << QByteArray("[Level1]\r\nAddition=9\r\n");
        QTest::newRow("append after a last key line without a break")
                << QByteArray("[Level1]\nAddition=1") << "Level1" << "Division"
                << QByteArray("[Level1]\nAddition=1\r\nDivision=9\r\n");
        QTest::newRow("append to the first of two sections")
                << QByteArray("[A]\r\nx=1\r\n[B]\r\n[A]\r\ny=2\r\n") << "A" << "y"
                << QByteArray("[A]\r\nx=1\r\ny=9\r\n[B]\r\n[A]\r\ny=2\r\n");
        QTest::newRow("a key before any section is left alone")
                << QByteArray("Addition=1\r\n[Level1]\r\n") << "Level1" << "Addition"
                << QByteArray("Addition=1\r\n[Level1]\r\nAddition=9\r\n");
        QTest::newRow("new section at the end")
                << QByteArray("[Level1]\r\nAddition=1\r\n\r\n; bye\r\n") << "Level2" << "Addition"
                << QByteArray("[Level1]\r\nAddition=1\r\n\r\n; bye\r\n[Level2]\r\nAddition=9\r\n");
        QTest::newRow("new section after a last line without a break")
                << QByteArray("; caf\xE9") << "Level2" << "Addition"
                << QByteArray("; caf\xE9\r\n[Level2]\r\nAddition=9\r\n");
        QTest::newRow("new section after a last LF")
                << QByteArray("x\n") << "Level2" << "Addition"
                << QByteArray("x\n[Level2]\r\nAddition=9\r\n");
        // From nothing, the section and its key are created with their trimmed names.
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
        // Each write must read back as "9", which ties the writer's output to the reader's rules.
        QCOMPARE(iniRead(written, section, key, none), QStringLiteral("9"));
    }

    void writeKeepsValueAsGiven()
    {
        // The value goes to disk as given, in Latin-1 (é becomes byte E9). Reading it back trims
        // the leading blank, and because the split happens at the first =, the value reads back as
        // "café = 1".
        const QByteArray written = iniWrite({}, "S", "k", QString::fromUtf8(" caf\u00e9 = 1"));
        QCOMPARE(written, QByteArray("[S]\r\nk= caf\xE9 = 1\r\n"));
        QCOMPARE(iniRead(written, "s", "K", none), QString::fromUtf8("caf\u00e9 = 1"));
    }

    // Each row holds a name or value that would not read back unchanged, and iniWrite throws
    // invalid_argument instead of writing it.
    void writeRejectsWhatCannotReadBack_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // A blank section name trims to empty and could never match.
        QTest::newRow("blank section") << " \t" << "k" << "1";
        QTest::newRow("blank key") << "S" << "" << "1";
        // A ] would end the header early, a = would split the key, and a leading [ or ; would make
        // the line look like a header or a comment.
        QTest::newRow("] in section") << "a]b" << "k" << "1";
        QTest::newRow("= in key") << "S" << "a=b" << "1";
        QTest::newRow("key like a section") << "S" << "[k" << "1";
        QTest::newRow("key like a comment") << "S" << ";k" << "1";
        // A line break would split the line, so "1\r[T]" would open a section T.
        QTest::newRow("break in section") << "S\r\nT" << "k" << "1";
        QTest::newRow("break in key") << "S" << "k\n" << "1";
        QTest::newRow("break in value") << "S" << "k" << "1\r[T]";
        // € cannot be written in Latin-1.
        QTest::newRow("value beyond Latin-1") << "S" << "k" << QString::fromUtf8("5 €");
    }

    void writeRejectsWhatCannotReadBack()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, iniWrite("[S]\r\nk=0\r\n", section, key, value));
    }

    // Twelve writes build the file from empty. Each new section is appended at the end, and each
    // new key goes after the last key of its section, which gives exactly fifteenLines.
    void fifteenLinesFromNothing()
    {
        const QStringList keys = {"Addition", "Subtraction", "Multiplication", "Division"};
        QByteArray content;
        for (int level = 1; level <= 3; ++level) {
            for (const QString &key : keys)
                content = iniWrite(content, QString("Level%1").arg(level), key, level == 2 ? "10" : "0");
        }
        QCOMPARE(content, fifteenLines);

        // Saving the same counts again changes nothing.
        QByteArray again = content;
        // A second pass replaces every line with the same text, so writing a value that is already
        // there must leave the bytes unchanged.
        for (int level = 1; level <= 3; ++level) {
            for (const QString &key : keys)
                again = iniWrite(again, QString("Level%1").arg(level), key, level == 2 ? "10" : "0");
        }
        QCOMPARE(again, fifteenLines);
    }

    // Each input is 20 million bytes long, so a scan that goes back over earlier bytes again and
    // again would take far too long.
    void readsLinearly()
    {
        // A file of one huge line, and one of many short ones: each byte is looked at once.
        const QByteArray oneLine = "[Level1]" + QByteArray(20'000'000, 'x');
        // The header line has no break, and the text after ] is ignored, so Level1 has no keys and
        // the read gives the default.
        QCOMPARE(iniRead(oneLine, "Level1", "Addition", none), none);
        const QByteArray manyLines = "[Level1]\n" + QByteArray(20'000'000, '\n') + "Addition=4";
        QCOMPARE(iniRead(manyLines, "Level1", "Addition", none), QStringLiteral("4"));
        // The last line "Addition=4" has no break and becomes "Addition=5\r\n", which makes the
        // content exactly two bytes longer.
        QCOMPARE(iniWrite(manyLines, "Level1", "Addition", "5").size(), manyLines.size() + 2);
    }

    void fileReadAndWrite()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.path() + "/quiz.ini";
        IniFile ini(path);
        QCOMPARE(ini.fileName(), path);
        // Reading a file that does not exist gives the default and creates no file.
        QCOMPARE(ini.readString("Level1", "Addition", none), none);
        QVERIFY(!QFile::exists(path));   // reading creates nothing

        // LF lines, a comment, a blank line and no final break, so the write has to handle each of
        // them.
        QVERIFY(putFile(path, "; my counts\n[Level1]\nAddition=1\n\n[Other]\nx=y"));
        // Owner read and write plus group read. The writes below must keep exactly these mode
        // bits.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        ini.writeString("Level1", "Addition", "7");
        ini.writeString("Level1", "Division", "3");
        ini.writeString("Level2", "Addition", "10");
        // Addition is replaced and Division goes in after it, before the blank line. x=y gets
        // CRLF, and Level2 is appended at the end.
        QCOMPARE(fileBytes(path), QByteArray("; my counts\n[Level1]\nAddition=7\r\nDivision=3\r\n\n"
                                             "[Other]\nx=y\r\n[Level2]\r\nAddition=10\r\n"));
        QCOMPARE(ini.readString("level1", "division", none), QStringLiteral("3"));
        const QFile::Permissions modeBits(0x70FF);   // owner, group and others
        QCOMPARE(QFile::permissions(path) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // Hidden files are listed too, so any temporary or backup file left beside quiz.ini would
        // make this fail.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"quiz.ini"});
    }

    void failedWriteThrowsAndKeepsTheOldFile_data()
    {
        // Each row gives a target that cannot be written: its folder is missing, its folder is a
        // regular file, or the target itself is a folder.
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("folder missing") << "missing/quiz.ini";
        QTest::newRow("folder is a file") << "plain/quiz.ini";
        QTest::newRow("file is a folder") << "folder";
    }

    void failedWriteThrowsAndKeepsTheOldFile()
    {
        QFETCH(QString, relativePath);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The regular file "plain" and the folder "folder" are set up so that each row can check
        // they survive unchanged.
        QVERIFY(putFile(dir.filePath("plain"), "[Level1]\r\nAddition=1\r\n"));
        QVERIFY(QDir(dir.path()).mkdir("folder"));

        const QString path = dir.path() + "/" + relativePath;
        // The error has to name the full path.
        QCOMPARE(writeError(path), "Unable to write to " + path);
        QCOMPARE(fileBytes(dir.filePath("plain")), QByteArray("[Level1]\r\nAddition=1\r\n"));
        QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
        // A failed write must not create the missing folder.
        QVERIFY(!QFile::exists(dir.filePath("missing")));
        // Reading a path that failed to write still gives the default.
        QCOMPARE(IniFile(path).readString("Level1", "Addition", none), none);
    }

    void readOnlyFolder()
    {
        // Root ignores permission bits, so the test could not fail and is skipped.
        if (geteuid() == 0)
            QSKIP("running as root: a read-only folder does not stop root from writing");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.path() + "/quiz.ini";
        QVERIFY(putFile(path, "[Level1]\r\nAddition=1\r\n"));
        // The owner can list and enter the folder but cannot create or replace files in it.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const QString error = writeError(path);
        // Permissions are restored before any comparison, so the temporary folder can still be
        // removed even when a QCOMPARE returns early.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(error, "Unable to write to " + path);
        QCOMPARE(fileBytes(path), QByteArray("[Level1]\r\nAddition=1\r\n"));
    }

    void unreadableFileIsNotOverwritten()
    {
        if (geteuid() == 0)
            QSKIP("running as root: a file without read permission can still be read");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.path() + "/quiz.ini";
        QVERIFY(putFile(path, "[Level1]\r\nAddition=1\r\n; keep me\r\n"));
        // The file is write-only, so its contents cannot be read and the read gives the default.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        QCOMPARE(IniFile(path).readString("Level1", "Addition", none), none);
        // The write must fail without replacing the file, because a file it could not read would
        // otherwise lose lines such as "; keep me".
        const QString error = writeError(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(error, "Unable to write to " + path);
        QCOMPARE(fileBytes(path), QByteArray("[Level1]\r\nAddition=1\r\n; keep me\r\n"));
    }
};

// Runs the slots with a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
