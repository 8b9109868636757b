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

#include <QByteArray>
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

// The error of a file that cannot be saved: "Unable to write to <fileName>", in
// the program's language.
std::runtime_error unableToWrite(const QString &fileName);

// An INI file on disk, opened only for the moment of each read or write.
class IniFile
{
public:
    explicit IniFile(const QString &fileName);

    QString fileName() const { return m_fileName; }

    // A file that does not exist or cannot be read reads as empty.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const;

    // Writes one key at once, creating the file if needed. The new content goes to
    // a temporary file beside the old one and replaces it only when complete, so a
    // failed write leaves the old file as it was. Where no temporary file can be
    // made (a writable file in a folder that is not), the file is written in place.
    // Throws std::runtime_error "Unable to write to <fileName>" on failure, also
    // when the file exists but cannot be read (writing it anew would lose its
    // other lines).
    void writeString(const QString &section, const QString &key, const QString &value);

private:
    QString m_fileName;
};
