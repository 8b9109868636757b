// SPDX-License-Identifier: GPL-3.0-or-later
// Saving quiz.ini where file modes forbid something: a read-only folder, a
// read-only file, a file that cannot be read; and saving in place in a
// read-only folder on a full disk and by two writers at once. Root ignores file
// modes, so when this suite starts as root it first becomes the user "nobody"
// (group "nogroup") for good, before anything else runs; as any other user it
// runs as it is.
#include "base/inifile.h"
#include "support/droproot.h"
#include "support/files.h"
#include "support/filesizelimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

const QString none = QStringLiteral("<none>");

// The error writeString reports, or "" when it succeeds.
QString writeError(const QString &path, const QString &value)
{
    const SaveResult saved = IniFile(path).writeString("Level1", "Addition", value);
    return saved.ok ? QString() : saved.error;
}

ino_t inode(const QString &path)
{
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner;
const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
const QFile::Permissions modeBits(0x7077);   // owner, group and others

} // namespace

class TestIniFilePermissions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The build folder must be reachable and the temporary folder writable for
        // the user the suite runs as, and file modes must bind that user;
        // otherwise nothing here is tested.
        const QByteArray buildFolder = QFile::encodeName(QCoreApplication::applicationDirPath());
        QVERIFY2(access(buildFolder.constData(), R_OK | X_OK) == 0,
                 qPrintable(QStringLiteral("user %1 cannot reach the build folder %2")
                                    .arg(geteuid())
                                    .arg(QString::fromLocal8Bit(buildFolder))));
        QTemporaryDir dir;
        QVERIFY2(dir.isValid(), qPrintable(QStringLiteral("user %1 cannot make a folder in %2 (%3); "
                                                          "point TMPDIR to a folder it can write")
                                                   .arg(geteuid())
                                                   .arg(QDir::tempPath(), dir.errorString())));
        const QString probe = dir.filePath("probe");
        QVERIFY(QFile::setPermissions(dir.path(), readOnly));
        const bool created = QFile(probe).open(QIODevice::WriteOnly);
        QFile::setPermissions(dir.path(), writable);
        if (created) {
            QSKIP(qPrintable(fileModesSkipReason()));
        }
    }

    // Saving one key with the folder and the file in each state. "in place" keeps
    // the file (same inode), "atomic" replaces it with a complete new one.
    void save_data()
    {
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<QString>("file");   // "none", "writable" or "read-only"
        QTest::addColumn<QString>("outcome");   // "atomic", "in place" or "error"
        QTest::newRow("writable folder, writable file") << true << "writable" << "atomic";
        QTest::newRow("writable folder, no file") << true << "none" << "atomic";
        QTest::newRow("writable folder, read-only file") << true << "read-only" << "error";
        QTest::newRow("read-only folder, writable file") << false << "writable" << "in place";
        QTest::newRow("read-only folder, read-only file") << false << "read-only" << "error";
        QTest::newRow("read-only folder, no file") << false << "none" << "error";
    }

    void save()
    {
        QFETCH(bool, folderWritable);
        QFETCH(QString, file);
        QFETCH(QString, outcome);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("quiz.ini");
        // A value that shrinks: a file written in place must lose its old tail.
        const QByteArray old = "; kept\r\n[Level1]\r\nAddition=100\r\nDivision=4\r\n[Other]\nx=y\n";
        const QByteArray saved = "; kept\r\n[Level1]\r\nAddition=5\r\nDivision=4\r\n[Other]\nx=y\n";
        QFile::Permissions fileMode;
        ino_t oldInode = 0;
        if (file != "none") {
            QVERIFY(putFile(path, old));
            fileMode = file == "writable" ? QFile::ReadOwner | QFile::WriteOwner : QFile::ReadOwner;
            QVERIFY(QFile::setPermissions(path, fileMode));
            oldInode = inode(path);
        }
        const auto restore = qScopeGuard([&] { QFile::setPermissions(dir.path(), writable); });
        QVERIFY(QFile::setPermissions(dir.path(), folderWritable ? writable : readOnly));

        const QString error = writeError(path, "5");
        if (outcome == "error") {
            QCOMPARE(error, "Unable to write to " + path);
            if (file == "none")
                QVERIFY(!QFile::exists(path));
            else
                QCOMPARE(fileBytes(path), old);
        } else {
            QCOMPARE(error, QString());
            QCOMPARE(fileBytes(path), file == "none" ? QByteArray("[Level1]\r\nAddition=5\r\n") : saved);
            if (file != "none") {
                QCOMPARE(QFile::permissions(path) & modeBits, fileMode);
                if (outcome == "in place")
                    QCOMPARE(inode(path), oldInode);
                else
                    QVERIFY(inode(path) != oldInode);
            }
        }
        // No temporary file is left behind.
        const QStringList expected = QFile::exists(path) ? QStringList{"quiz.ini"} : QStringList();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), expected);
    }

    // Several saves in place in a read-only folder, as the dialog's twelve keys:
    // each sees the one before.
    void savesInPlaceFollowEachOther()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("quiz.ini");
        QVERIFY(putFile(path, "\xEF\xBB\xBF[Level1]\r\nAddition=1\r\n; mine\r\n"));
        const auto restore = qScopeGuard([&] { QFile::setPermissions(dir.path(), writable); });
        QVERIFY(QFile::setPermissions(dir.path(), readOnly));
        IniFile ini(path);
        QVERIFY(ini.writeString("Level1", "Addition", "7").ok);
        QVERIFY(ini.writeString("Level1", "Division", "3").ok);
        QVERIFY(ini.writeString("Level2", "Addition", "10").ok);
        QCOMPARE(fileBytes(path), QByteArray("\xEF\xBB\xBF[Level1]\r\nAddition=7\r\nDivision=3\r\n; mine\r\n"
                                             "[Level2]\r\nAddition=10\r\n"));
        QCOMPARE(ini.readString("Level1", "Division", none), QStringLiteral("3"));
    }

    // In place, where the disk has no room for the end of the new content (a
    // file size limit stands in for a full disk): the file keeps its old
    // content, whole, and the failure is told.
    void inPlaceWithoutRoomKeepsTheOldContent()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("quiz.ini");
        const QByteArray old = "[Level1]\r\nAddition=1\r\n; mine\r\n";
        QVERIFY(putFile(path, old));
        const ino_t oldInode = inode(path);
        const auto restore = qScopeGuard([&] { QFile::setPermissions(dir.path(), writable); });
        QVERIFY(QFile::setPermissions(dir.path(), readOnly));

        IniFile ini(path);
        SaveResult saved;
        {
            FileSizeLimit limit(old.size() + 4);
            QVERIFY(limit.isSet());
            saved = ini.writeStrings({{"Level1", "Addition", "7"}, {"Level2", "Addition", "10"}});
        }
        QVERIFY(!saved.ok);
        QCOMPARE(saved.error, "Unable to write to " + path);
        QCOMPARE(fileBytes(path), old);
        QCOMPARE(inode(path), oldInode);

        // With room, the same save goes through.
        QVERIFY(ini.writeStrings({{"Level1", "Addition", "7"}, {"Level2", "Addition", "10"}}).ok);
        QCOMPARE(fileBytes(path), QByteArray("[Level1]\r\nAddition=7\r\n; mine\r\n[Level2]\r\nAddition=10\r\n"));
    }

    // Copies of the program saving the same file in place at once, again and
    // again, some with longer values: they take turns, none reads half of
    // another's save, and the file ends whole, as one of them saved it.
    void inPlaceSavesTakeTurns()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("quiz.ini");
        QVERIFY(putFile(path, "[Level1]\r\n"));
        const auto restore = qScopeGuard([&] { QFile::setPermissions(dir.path(), writable); });
        QVERIFY(QFile::setPermissions(dir.path(), readOnly));
        const auto entries = [](const QString &value) {
            QList<IniEntry> list;
            for (const char *section : {"Level1", "Level2", "Level3"}) {
                for (const char *key : {"Addition", "Subtraction", "Multiplication", "Division"})
                    list.append({section, key, value});
            }
            return list;
        };
        std::atomic<int> failures{0};
        const auto save = [&](const QString &value) {
            IniFile ini(path);
            for (int round = 0; round < 200; ++round) {
                if (!ini.writeStrings(entries(value)).ok)
                    ++failures;
            }
        };
        std::thread one(save, QStringLiteral("1"));
        std::thread two(save, QStringLiteral("22222"));
        std::thread three(save, QStringLiteral("1"));
        std::thread four(save, QStringLiteral("22222"));
        one.join();
        two.join();
        three.join();
        four.join();
        QCOMPARE(failures.load(), 0);
        const QByteArray saved = fileBytes(path);
        QVERIFY2(saved.count("=1\r\n") == 12 || saved.count("=22222\r\n") == 12, saved.constData());
        QCOMPARE(saved.count('\n'), 15);
    }

    void unreadableFileIsNotOverwritten()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("quiz.ini");
        QVERIFY(putFile(path, "[Level1]\r\nAddition=1\r\n; keep me\r\n"));
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        QCOMPARE(IniFile(path).readString("Level1", "Addition", none), none);
        const QString error = writeError(path, "5");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(error, "Unable to write to " + path);
        QCOMPARE(fileBytes(path), QByteArray("[Level1]\r\nAddition=1\r\n; keep me\r\n"));
    }
};

int main(int argc, char *argv[])
{
    return runUnprivileged<QCoreApplication, TestIniFilePermissions>(argc, argv);
}

#include "tst_inifilepermissions.moc"
