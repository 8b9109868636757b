// INI files read by section and key, and written one key at a time in place,
// leaving every other line of the file exactly as it was. No widgets here.
#pragma once

#include <QByteArray>
#include <QString>

// Reads the value of a key from INI content. Section and key names match
// without regard to case; the value comes back trimmed of blanks. A missing
// section or key gives the default.
QString iniRead(const QByteArray &content, const QString &section, const QString &key,
                const QString &defaultValue);

// Returns the content with one key set: its line replaced where it exists,
// otherwise the key added at the end of its section, or a missing section added
// at the end. Every other line stays byte for byte; written lines end in CR LF.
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
    // "Unable to write to <fileName>" on failure.
    void writeString(const QString &section, const QString &key, const QString &value);

private:
    QString m_fileName;
};
