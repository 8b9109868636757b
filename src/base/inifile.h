// SPDX-License-Identifier: GPL-3.0-or-later
// INI files read by section and key, and written one key at a time in place,
// leaving every other line of the file exactly as it was. No widgets here.
//
// The content is text in the encoding its first bytes show, and stays in it:
// - a UTF-8 byte-order mark (EF BB BF): UTF-8;
// - a UTF-16 or UTF-32 mark, little or big endian: that encoding and byte order;
// - no mark, but a printable ASCII character padded with zero bytes first
//   ("[" 00, 00 "[", "[" 00 00 00, 00 00 00 "["): UTF-16 or UTF-32 without a mark;
// - anything else, UTF-8 without a mark and an empty content included: bytes in
//   a single-byte character set, taken as Latin-1.
// The mark is no part of the first line and is kept in front when writing. New
// lines are written in the content's encoding and byte order. In a UTF-16 or
// UTF-32 content with a cut-off last unit (an odd number of bytes in UTF-16),
// those last bytes are no text: reading ignores them, writing keeps them last.
//
// Lines end in CR LF, LF or CR. A line whose first non-blank character is "[" heads
// a section (its name runs to the first "]"); ";" or "#" begins a comment; any
// other line holding "=" is a key, "name=value". Blanks (spaces and tabs) around
// names and values are ignored, and names match without regard to case (Latin-1
// letters, and Unicode case folding beyond Latin-1). Where a section or a key
// appears twice, the first one counts. Keys before the first section belong to no
// section and are never found.
#pragma once

#include "base/readfile.h"
#include "base/savefile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

// Reads the value of a key from INI content. Section and key names match
// without regard to case; the value comes back trimmed of blanks. A missing
// section or key gives the default; an empty value gives the empty text.
QString iniRead(const QByteArray &content, const QString &section, const QString &key,
                const QString &defaultValue);

// Returns the content with one key set: its line replaced where it exists,
// otherwise the key added at the end of its section (after its last key line,
// before any blank lines and comments that close the section), or a missing
// section added at the end. Every other line stays byte for byte; written lines
// end in CR LF, in the content's encoding. Throws std::invalid_argument for a
// name or value that cannot be written so that it reads back: a blank name, a
// line break, a zero character in a name, "]" in the section, "=" in the key or a
// key beginning with "[", ";" or "#", or a character the encoding cannot carry
// (beyond Latin-1 in a single-byte content, a lone surrogate in a Unicode one).
QByteArray iniWrite(const QByteArray &content, const QString &section, const QString &key,
                    const QString &value);

// The most an INI file may hold to be read: quiz.ini holds a few hundred bytes,
// and a file far larger is no quiz.ini of the program's.
constexpr qint64 IniFileMaxSize = 1024 * 1024;

// A key's value to write.
struct IniEntry
{
    QString section;
    QString key;
    QString value;
};

// An INI file on disk, opened only for the moment of each read or write.
class IniFile
{
public:
    explicit IniFile(const QString &fileName);

    QString fileName() const { return m_fileName; }

    // The file's content when it is a regular file of at most IniFileMaxSize
    // bytes (readFile): nothing else is opened or read.
    FileContent read() const;

    // A file that does not exist or cannot be read reads as empty.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const;

    // Sets the keys in order, each as iniWrite does, and saves the new content in
    // one write (saveFile): a failed save leaves the old file whole. Creates the
    // file if needed. Fails with "Unable to write to <fileName>", writing
    // nothing, when the file exists but cannot be read (too large, not a regular
    // file, unreadable): writing it anew would lose its other lines.
    SaveResult writeStrings(const QList<IniEntry> &entries);

    // One key, as writeStrings.
    SaveResult writeString(const QString &section, const QString &key, const QString &value);

private:
    QString m_fileName;
};
