// INI files read by section and key, and written one key at a time in place,
// leaving every other line of the file exactly as it was. No widgets here.
//
// The content is bytes in a single-byte character set, taken as Latin-1. Lines end
// in CR LF, LF or CR. A line whose first non-blank character is "[" heads a
// section (its name runs to the first "]"); ";" or "#" begins a comment; any other
// line holding "=" is a key, "name=value". Blanks (spaces and tabs) around names
// and values are ignored, and names match without regard to case. Where a section
// or a key appears twice, the first one counts. Keys before the first section
// belong to no section and are never found.
#pragma once

#include <QByteArray>
#include <QString>

// Reads the value of a key from INI content. Section and key names match
// without regard to case; the value comes back trimmed of blanks. A missing
// section or key gives the default; an empty value gives the empty text.
QString iniRead(const QByteArray &content, const QString &section, const QString &key,
                const QString &defaultValue);

// Returns the content with one key set: its line replaced where it exists,
// otherwise the key added at the end of its section (after its last key line,
// before any blank lines and comments that close the section), or a missing
// section added at the end. Every other line stays byte for byte; written lines
// end in CR LF. Throws std::invalid_argument for a name or value that cannot be
// written so that it reads back: a blank name, a line break, "]" in the section,
// "=" in the key or a key beginning with "[", ";" or "#", or a character beyond
// Latin-1.
QByteArray iniWrite(const QByteArray &content, const QString &section, const QString &key,
                    const QString &value);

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
    // failed write leaves the old file as it was. Throws std::runtime_error
    // "Unable to write to <fileName>" on failure, also when the file exists but
    // cannot be read (writing it anew would lose its other lines).
    void writeString(const QString &section, const QString &key, const QString &value);

private:
    QString m_fileName;
};
