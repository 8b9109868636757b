// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a whole file so that nothing the user made is lost: the new content
// replaces the old only once every byte of it is written and flushed to the
// disk, and on any failure the old file stays whole and the caller learns why.
//
// QSaveFile alone is not enough in Qt 6.4: buffered, a write that fails for a
// full disk fails only inside commit(), which then still renames the short
// file over the old one and returns true. So the file is written unbuffered,
// and every step is checked before the next one runs.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// How a save went.
struct [[nodiscard]] SaveResult
{
    bool ok = true;
    QString error;    // on failure, the message for the user: "Unable to write to <path>"
    QString detail;   // on failure, the system's own words ("No space left on device")
};

// A failed save of `fileName`: "Unable to write to <fileName>", in the program's language.
SaveResult saveFailure(const QString &fileName, const QString &detail);

// The steps of one save, in the order saveThrough runs them. The program's
// target is a temporary file beside the old one that replaces it at commit; a
// test hands one that fails where it is told to.
class SaveTarget
{
public:
    virtual ~SaveTarget() = default;
    virtual QString fileName() const = 0;
    virtual bool open() = 0;
    // Writes a piece; the bytes written, or -1.
    virtual qint64 write(QByteArrayView piece) = 0;
    // Pushes everything written to the disk.
    virtual bool flush() = 0;
    // Makes what was written the file's content.
    virtual bool commit() = 0;
    // Drops what was written; the old file stays as it was.
    virtual void cancel() = 0;
    virtual QString errorString() const = 0;
};

// The size of the pieces saveThrough writes.
constexpr qsizetype SavePieceSize = 64 * 1024;

// Opens the target, writes the content piece by piece, flushes and commits,
// checking each step. At the first step that fails (a write of fewer bytes
// than given included) it cancels, commits nothing and reports the failure.
SaveResult saveThrough(SaveTarget &target, QByteArrayView content);

// Saves `content` as the whole file `fileName` (the target of a link), through
// saveThrough and a temporary file beside it, keeping the old file's
// permissions. Where no temporary file can be made beside it (a writable file
// in a folder that is not), the file is written in place: the room the new
// content needs beyond the old is claimed first, so that a full disk leaves
// the old content whole; the save holds an exclusive lock on the file so that
// two copies of the program saving at once write one after the other. A path
// that names something other than a regular file (a folder, a FIFO, a device)
// is refused and left as it is.
SaveResult saveFile(const QString &fileName, const QByteArray &content);
