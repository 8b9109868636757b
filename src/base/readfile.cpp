// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/readfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Reads at most maxSize bytes and one more, to tell a file that grew past the
// limit since it was measured.
FileContent readOpened(QFile &file, qint64 maxSize)
{
    QByteArray bytes;
    while (bytes.size() <= maxSize) {
        const QByteArray piece = file.read(std::min<qint64>(64 * 1024, maxSize + 1 - bytes.size()));
        if (file.error() != QFileDevice::NoError)
            return {FileStatus::Unreadable, {}};
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > maxSize)
        return {FileStatus::TooLarge, {}};
    return {FileStatus::Read, bytes};
}

#ifdef Q_OS_UNIX
// Waits a moment for a save in place of the same file to end (saveFile holds a
// lock while it writes a file in place), so that no read sees half a save. A
// lock held longer, or a file system without locks, is read all the same.
void waitForSaves(int handle)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (::flock(handle, LOCK_SH | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR))
            return;
        QThread::msleep(10);
    }
}
#endif

} // namespace

#ifdef Q_OS_UNIX

FileContent readFile(const QString &fileName, qint64 maxSize, SavesInPlace saves)
{
    const QByteArray path = QFile::encodeName(fileName);
    if (path.isEmpty())
        return {FileStatus::Missing, {}};
    // Measured before it is opened: opening a device can already do something.
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? FileStatus::Missing : FileStatus::Unreadable, {}};
    if (!S_ISREG(info.st_mode))
        return {FileStatus::NotAFile, {}};
    if (info.st_size > maxSize)
        return {FileStatus::TooLarge, {}};

    const int handle = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return {errno == ENOENT ? FileStatus::Missing : FileStatus::Unreadable, {}};
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return {FileStatus::Unreadable, {}};
    }
    // What was opened may not be what was measured.
    if (::fstat(handle, &info) != 0)
        return {FileStatus::Unreadable, {}};
    if (!S_ISREG(info.st_mode))
        return {FileStatus::NotAFile, {}};
    if (info.st_size > maxSize)
        return {FileStatus::TooLarge, {}};
    if (saves == SavesInPlace::WaitFor)
        waitForSaves(handle);
    return readOpened(file, maxSize);
}

#else

FileContent readFile(const QString &fileName, qint64 maxSize, SavesInPlace)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return {FileStatus::Missing, {}};
    if (!info.isFile())
        return {FileStatus::NotAFile, {}};
    if (info.size() > maxSize)
        return {FileStatus::TooLarge, {}};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {FileStatus::Unreadable, {}};
    return readOpened(file, maxSize);
}

#endif
