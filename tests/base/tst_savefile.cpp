// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a whole file: every step is checked, nothing is committed after a
// failure, and the old file stays whole when the disk is full. A target that
// fails where it is told checks the steps; a file size limit (for any user)
// and a small tmpfs filled to the brim (mounted when the suite runs as root)
// check the real file system.
#include "base/savefile.h"
#include "support/filesizelimit.h"
#include "support/files.h"
#include "support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A save target that logs its steps and fails the one it is told to: "open",
// "write N", "short write N" (fewer bytes than given), "flush" or "commit".
class FaultyTarget : public SaveTarget
{
public:
    explicit FaultyTarget(const QString &failing) : m_failing(failing) {}

    QStringList log;
    QByteArray written;

    QString fileName() const override { return QStringLiteral("/faulty/quiz.ini"); }
    bool open() override { return step(QStringLiteral("open")); }

    qint64 write(QByteArrayView piece) override
    {
        const QString name = QStringLiteral("write %1").arg(++m_writes);
        if (m_failing == QLatin1String("short ") + name) {
            log << name;
            written += piece.first(piece.size() / 2);
            return piece.size() / 2;
        }
        if (!step(name))
            return -1;
        written += piece;
        return piece.size();
    }

    bool flush() override { return step(QStringLiteral("flush")); }
    bool commit() override { return step(QStringLiteral("commit")); }
    void cancel() override { log << QStringLiteral("cancel"); }
    QString errorString() const override { return QStringLiteral("injected fault"); }

private:
    bool step(const QString &name)
    {
        log << name;
        return name != m_failing;
    }

    QString m_failing;
    int m_writes = 0;
};

QByteArray bytesOf(qsizetype size, char fill)
{
    return QByteArray(size, fill);
}

bool isFifo(const QString &path)
{
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A tmpfs of its own, mounted on a folder for as long as it lives.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, const QByteArray &options) : m_folder(QFile::encodeName(folder))
    {
        if (::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) == 0)
            m_mounted = true;
        else
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }

    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }

    bool isMounted() const { return m_mounted; }
    QString error() const { return m_error; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    QString m_error;
};

// Fills the disk that holds `path` with a file there, until a write fails.
bool fillUp(const QString &path)
{
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'f');
    for (int i = 0; i < 100000; ++i) {
        if (filler.write(page) != page.size())
            return true;
    }
    return false;
}

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT
private slots:
    // The steps in order, each checked: at the first failure the save is
    // cancelled and never committed.
    void steps_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("log");
        const qsizetype threePieces = 2 * SavePieceSize + 10;
        const QStringList all{"open", "write 1", "write 2", "write 3", "flush", "commit"};
        QTest::newRow("no fault") << threePieces << "" << all;
        QTest::newRow("empty content") << qsizetype(0) << "" << QStringList{"open", "flush", "commit"};
        QTest::newRow("open fails") << threePieces << "open" << QStringList{"open"};
        QTest::newRow("first write fails") << threePieces << "write 1" << QStringList{"open", "write 1", "cancel"};
        QTest::newRow("last write fails")
            << threePieces << "write 3" << QStringList{"open", "write 1", "write 2", "write 3", "cancel"};
        QTest::newRow("a write writes less")
            << threePieces << "short write 2" << QStringList{"open", "write 1", "write 2", "cancel"};
        QTest::newRow("flush fails")
            << threePieces << "flush" << QStringList{"open", "write 1", "write 2", "write 3", "flush", "cancel"};
        QTest::newRow("commit fails") << threePieces << "commit" << all;
    }

    void steps()
    {
        QFETCH(qsizetype, size);
        QFETCH(QString, failing);
        QFETCH(QStringList, log);
        QByteArray content(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            content[i] = char('a' + i % 26);
        FaultyTarget target(failing);
        const SaveResult saved = saveThrough(target, content);
        QCOMPARE(target.log, log);
        QCOMPARE(saved.ok, failing.isEmpty());
        if (saved.ok) {
            QCOMPARE(target.written, content);
        } else {
            QCOMPARE(saved.error, QStringLiteral("Unable to write to /faulty/quiz.ini"));
            QCOMPARE(saved.detail, QStringLiteral("injected fault"));
        }
    }

    // A write that fails part way, as on a full disk, for any user: the old
    // file stays whole and no temporary file is left. A small content is the
    // case that Qt's buffered QSaveFile alone gets wrong.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::newRow("a few hundred bytes") << 300 << 100;
        QTest::newRow("three pieces") << int(3 * SavePieceSize) << int(SavePieceSize + 100);
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(int, size);
        QFETCH(int, limit);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("quiz.ini"));
        const QByteArray old = "[Level1]\r\nAddition=1\r\n";
        QVERIFY(putFile(path, old));
        const QByteArray content = bytesOf(size, 'n');
        SaveResult saved;
        {
            FileSizeLimit sizeLimit(limit);
            QVERIFY(sizeLimit.isSet());
            saved = saveFile(path, content);
        }
        QVERIFY(!saved.ok);
        QCOMPARE(saved.error, QStringLiteral("Unable to write to ") + path);
        QCOMPARE(fileBytes(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"quiz.ini"});

        // With room again, the same save succeeds.
        QVERIFY(saveFile(path, content).ok);
        QCOMPARE(fileBytes(path), content);
    }

    // A real full disk: a small tmpfs filled to the brim. Without room for a
    // temporary file (no inode left), the file is written in place, which may
    // use the room its old content had but never cuts it short.
    void fullDisk_data()
    {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<int>("oldSize");
        QTest::addColumn<int>("newSize");
        QTest::addColumn<bool>("saved");
        const QByteArray blocksOnly = "size=256k,mode=700";
        const QByteArray noInodeLeft = "size=256k,nr_inodes=3,mode=700";   // the root, the file, the filler
        QTest::newRow("no room for the new file") << blocksOnly << 4000 << 4000 << false;
        QTest::newRow("in place, growing past its last page") << noInodeLeft << 4000 << 6000 << false;
        QTest::newRow("in place, growing within its last page") << noInodeLeft << 4000 << 4090 << true;
        QTest::newRow("in place, shrinking") << noInodeLeft << 6000 << 100 << true;
    }

    void fullDisk()
    {
        QFETCH(QByteArray, options);
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        QFETCH(bool, saved);
        if (geteuid() != 0)
            QSKIP("mounting a small tmpfs to fill needs root; the file size limit case stands in for it");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        SmallDisk disk(dir.path(), options);
        if (!disk.isMounted())
            QSKIP(qPrintable(QStringLiteral("a tmpfs cannot be mounted here: ") + disk.error()));

        const QString path = dir.filePath(QStringLiteral("quiz.ini"));
        const QByteArray old = bytesOf(oldSize, 'o');
        const QByteArray content = bytesOf(newSize, 'n');
        QVERIFY(putFile(path, old));
        QVERIFY(fillUp(dir.filePath(QStringLiteral("filler"))));

        const SaveResult result = saveFile(path, content);
        QCOMPARE(result.ok, saved);
        QCOMPARE(fileBytes(path), saved ? content : old);
        if (!saved) {
            QCOMPARE(result.error, QStringLiteral("Unable to write to ") + path);
            QCOMPARE(result.detail, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "quiz.ini"}));
    }

    // Something other than a regular file in the file's place is left as it is.
    void refusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("FIFO") << "FIFO";
        QTest::newRow("link to a FIFO") << "link to a FIFO";
    }

    void refusesWhatIsNoRegularFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("quiz.ini"));
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("quiz.ini")));
        } else {
            QCOMPARE(mkfifo(QFile::encodeName(kind == "FIFO" ? path : fifo).constData(), 0600), 0);
            if (kind == "link to a FIFO")
                QVERIFY(QFile::link(fifo, path));
        }
        SaveResult saved;
        {
            Watchdog bound(std::chrono::seconds(10), "saving over a " + kind.toStdString());
            saved = saveFile(path, "[Level1]\r\nAddition=1\r\n");
        }
        QVERIFY(!saved.ok);
        QCOMPARE(saved.error, QStringLiteral("Unable to write to ") + path);
        if (kind == "folder")
            QVERIFY(QFileInfo(path).isDir());
        else
            QVERIFY(isFifo(path));
        if (kind == "link to a FIFO")
            QVERIFY(QFileInfo(path).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
