// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a data file that anyone may have put in its place: only a regular
// file up to the size asked, and never blocking. Every read runs under a time
// bound, so that a read that blocks fails the suite instead of hanging it.
#include "base/readfile.h"
#include "support/files.h"
#include "support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/file.h>
#include <sys/stat.h>

Q_DECLARE_METATYPE(FileStatus)

namespace {

constexpr qint64 Limit = 1024;

} // namespace

class TestReadFile : public QObject
{
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QString>("kind");   // what stands in the file's place
        QTest::addColumn<qint64>("size");    // a regular file's size
        QTest::addColumn<FileStatus>("status");
        QTest::newRow("regular file") << "file" << qint64(3) << FileStatus::Read;
        QTest::newRow("empty file") << "file" << qint64(0) << FileStatus::Read;
        QTest::newRow("at the limit") << "file" << Limit << FileStatus::Read;
        QTest::newRow("one byte over the limit") << "file" << Limit + 1 << FileStatus::TooLarge;
        // Sparse: made at once, and reading it would take a while.
        QTest::newRow("100 MB") << "sparse file" << qint64(100) * 1024 * 1024 << FileStatus::TooLarge;
        QTest::newRow("link to a regular file") << "link to a file" << qint64(3) << FileStatus::Read;
        QTest::newRow("nothing") << "nothing" << qint64(0) << FileStatus::Missing;
        QTest::newRow("a file in its folder's place") << "under a file" << qint64(0) << FileStatus::Missing;
        QTest::newRow("dangling link") << "dangling link" << qint64(0) << FileStatus::Missing;
        QTest::newRow("folder") << "folder" << qint64(0) << FileStatus::NotAFile;
        QTest::newRow("FIFO") << "FIFO" << qint64(0) << FileStatus::NotAFile;
        QTest::newRow("link to a FIFO") << "link to a FIFO" << qint64(0) << FileStatus::NotAFile;
        QTest::newRow("link to /dev/zero") << "link to /dev/zero" << qint64(0) << FileStatus::NotAFile;
    }

    void read()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, size);
        QFETCH(FileStatus, status);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath(QStringLiteral("data"));
        QByteArray bytes(size, 'x');
        if (kind == "file") {
            QVERIFY(putFile(path, bytes));
        } else if (kind == "sparse file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
        } else if (kind == "link to a file") {
            QVERIFY(putFile(dir.filePath(QStringLiteral("target")), bytes));
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("target")), path));
        } else if (kind == "under a file") {
            QVERIFY(putFile(path, "x"));
            path += QStringLiteral("/inside");
        } else if (kind == "dangling link") {
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), path));
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("data")));
        } else if (kind == "FIFO" || kind == "link to a FIFO") {
            const QString fifo = kind == "FIFO" ? path : dir.filePath(QStringLiteral("fifo"));
            QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            if (fifo != path)
                QVERIFY(QFile::link(fifo, path));
        } else if (kind == "link to /dev/zero") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        }

        FileContent content;
        {
            Watchdog bound(std::chrono::seconds(10), "reading " + kind.toStdString());
            content = readFile(path, Limit);
        }
        QCOMPARE(content.status, status);
        QCOMPARE(content.bytes, status == FileStatus::Read ? bytes : QByteArray());
    }

    // A file another program holds locked (flock), as a save in place does:
    // read at once when saves are to be ignored; read all the same, once the
    // wait is over, when they are waited for.
    void lockedByAnother_data()
    {
        QTest::addColumn<bool>("waitForSaves");
        QTest::newRow("saves ignored") << false;
        QTest::newRow("saves waited for") << true;
    }

    void lockedByAnother()
    {
        QFETCH(bool, waitForSaves);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("start.rtf"));
        QVERIFY(putFile(path, "{\\rtf1 Welcome}"));
        QFile holder(path);
        QVERIFY(holder.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(holder.handle(), LOCK_EX), 0);

        FileContent content;
        if (waitForSaves) {
            Watchdog bound(std::chrono::seconds(10), "reading a locked file, waiting for saves");
            content = readFile(path, Limit, SavesInPlace::WaitFor);
        } else {
            // The wait for a save is two seconds: a read that ends well within
            // one did not wait.
            Watchdog bound(std::chrono::seconds(1), "reading a locked file, saves ignored");
            content = readFile(path, Limit, SavesInPlace::Ignore);
        }
        QCOMPARE(content.status, FileStatus::Read);
        QCOMPARE(content.bytes, QByteArray("{\\rtf1 Welcome}"));
    }
};

QTEST_GUILESS_MAIN(TestReadFile)
#include "tst_readfile.moc"
