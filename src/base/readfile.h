// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole data file that anyone may have put in its place: only a
// regular file is read (a FIFO would block for ever, a device such as
// /dev/zero never ends), and only up to a size the caller names, so that an
// odd or a huge file can neither hang nor slow the program.
#pragma once

#include <QByteArray>
#include <QString>

enum class FileStatus {
    Read,         // the bytes are the whole file
    Missing,      // no such file
    NotAFile,     // a folder, a FIFO, a device, a socket: left unopened
    TooLarge,     // larger than the size allowed: left unread
    Unreadable,   // it cannot be opened or read
};

struct FileContent
{
    FileStatus status = FileStatus::Missing;
    QByteArray bytes;   // empty unless read
};

// Whether a read waits for a save in place of the same file to end.
enum class SavesInPlace {
    WaitFor,   // a file the program saves (quiz.ini): no read sees half a save
    Ignore,    // a file it only reads (the welcome page): a lock held by anyone never holds it up
};

// The whole file (the target of a link), when it is a regular file of at most
// `maxSize` bytes. Never blocks: a FIFO put in its place between the check and
// the opening is opened without waiting for a writer, and then refused. A save
// in place of the same file (saveFile, which locks it) is waited for, two
// seconds at most, unless `saves` says to ignore it.
FileContent readFile(const QString &fileName, qint64 maxSize, SavesInPlace saves = SavesInPlace::WaitFor);
