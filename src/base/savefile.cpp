// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/savefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// True when an open file is a regular one: no FIFO, whose writes would block
// once its buffer is full, was put in the file's place after it was checked.
bool isRegularFile(int handle)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    return ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode);
#else
    Q_UNUSED(handle);
    return true;
#endif
}

// Pushes what the system holds of an open file to the disk; a file system that
// reports a failed write only now (over a network, over quota) fails here.
bool syncToDisk(int handle, QString &detail)
{
#ifdef Q_OS_UNIX
    if (::fsync(handle) != 0) {
        detail = qt_error_string(errno);
        return false;
    }
#else
    Q_UNUSED(handle);
    Q_UNUSED(detail);
#endif
    return true;
}

// Writes all the bytes, in as many calls as it takes. A write that a full disk
// cuts short reports no error of its own; the next one fails with the reason.
// The bytes written, or -1 when not all of them could be.
qint64 writeAll(QFileDevice &file, const char *data, qint64 size)
{
    qint64 written = 0;
    while (written < size) {
        const qint64 n = file.write(data + written, size - written);
        if (n <= 0)
            return -1;
        written += n;
    }
    return written;
}

// Waits a little, five seconds at most, for another copy of the program that is
// saving or reading the same file, so that no two write into each other and no
// read sees half a save. A file system without locks is written without one.
bool lockForWriting(int handle)
{
#ifdef Q_OS_UNIX
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (::flock(handle, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true;
        QThread::msleep(10);
    }
    return false;
#else
    Q_UNUSED(handle);
    return true;
#endif
}

// The program's target: a temporary file beside the old one, unbuffered so
// that each write reports its own failure, renamed over the old one at commit.
class ReplacingFile : public SaveTarget
{
public:
    explicit ReplacingFile(const QString &fileName) : m_file(fileName) {}

    bool opened() const { return m_opened; }

    QString fileName() const override { return m_file.fileName(); }

    bool open() override
    {
        m_file.setDirectWriteFallback(false);
        m_opened = m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        return m_opened;
    }

    qint64 write(QByteArrayView piece) override { return writeAll(m_file, piece.data(), piece.size()); }

    bool flush() override
    {
        if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
            return false;
        return syncToDisk(m_file.handle(), m_syncError);
    }

    bool commit() override { return m_file.commit(); }

    void cancel() override { m_file.cancelWriting(); }

    QString errorString() const override
    {
        return m_syncError.isEmpty() ? m_file.errorString() : m_syncError;
    }

private:
    QSaveFile m_file;
    bool m_opened = false;
    QString m_syncError;
};

// Writes the file itself, for a file whose folder takes no temporary file. The
// bytes beyond the old end are written first: where the disk has no room for
// them, the file is cut back to its old size and its old content is whole.
SaveResult overwriteInPlace(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return saveFailure(fileName, file.errorString());
    if (!isRegularFile(file.handle()))
        return saveFailure(fileName, QStringLiteral("not a regular file"));
    if (!lockForWriting(file.handle()))
        return saveFailure(fileName, QStringLiteral("another program keeps the file locked"));
    const qint64 oldSize = file.size();
    const qint64 newSize = content.size();
    if (newSize > oldSize) {
        const qint64 tail = newSize - oldSize;
        if (!file.seek(oldSize) || writeAll(file, content.constData() + oldSize, tail) != tail) {
            const QString detail = file.errorString();
            file.resize(oldSize);
            return saveFailure(fileName, detail);
        }
    }
    const qint64 head = std::min(oldSize, newSize);
    if (!file.seek(0) || writeAll(file, content.constData(), head) != head)
        return saveFailure(fileName, file.errorString());
    if (newSize < oldSize && !file.resize(newSize))
        return saveFailure(fileName, file.errorString());
    QString detail;
    if (!file.flush() || !syncToDisk(file.handle(), detail))
        return saveFailure(fileName, detail.isEmpty() ? file.errorString() : detail);
    return {};
}

} // namespace

SaveResult saveFailure(const QString &fileName, const QString &detail)
{
    //: The error box when a file cannot be saved (quiz.ini); %1 is the file's full path.
    const QString error = QCoreApplication::translate("SaveFile", "Unable to write to %1").arg(fileName);
    return {false, error, detail};
}

SaveResult saveThrough(SaveTarget &target, QByteArrayView content)
{
    const auto fail = [&target](bool cancel) {
        QString detail = target.errorString();
        if (detail.isEmpty())
            detail = QStringLiteral("a step of the save failed");
        if (cancel)
            target.cancel();
        return saveFailure(target.fileName(), detail);
    };
    if (!target.open())
        return fail(false);
    for (qsizetype at = 0; at < content.size(); at += SavePieceSize) {
        const QByteArrayView piece = content.sliced(at, std::min(SavePieceSize, content.size() - at));
        if (target.write(piece) != piece.size())
            return fail(true);
    }
    if (!target.flush())
        return fail(true);
    if (!target.commit())
        return fail(false);
    return {};
}

SaveResult saveFile(const QString &fileName, const QByteArray &content)
{
    const QFileInfo existing(fileName);
    if (existing.exists() && !existing.isFile())
        return saveFailure(fileName, QStringLiteral("not a regular file"));
    ReplacingFile target(fileName);
    SaveResult result = saveThrough(target, content);
    if (result.ok || target.opened() || !existing.isFile())
        return result;
    // No temporary file could be made beside it: write the file itself.
    return overwriteInPlace(fileName, content);
}
