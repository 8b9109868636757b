// SPDX-License-Identifier: GPL-3.0-or-later
// Where quiz.ini lives: beside the program while it can be saved there, else in
// the user's config folder; the counts read are always the ones saved last.
// File modes must bind, so a run as root first becomes the user "nobody".
#include "base/inifile.h"
#include "quiz/quizcounts.h"
#include "support/droproot.h"
#include "support/files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

const QFile::Permissions readOnlyFolder = QFile::ReadOwner | QFile::ExeOwner;
const QFile::Permissions writableFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// quiz.ini content whose level 1 addition count tells the files apart.
QByteArray iniWith(int addition)
{
    return "[Level1]\r\nAddition=" + QByteArray::number(addition) + "\r\n";
}

bool putFile(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        return false;
    return f.setFileTime(modified, QFileDevice::FileModificationTime);
}

CountTexts withAddition(const QString &addition)
{
    CountTexts texts = countsAtCreation();
    texts[0] = addition;
    return texts;
}

QString saveError(const CountsFiles &files, const CountTexts &texts)
{
    try {
        saveCounts(files, texts);
    } catch (const std::runtime_error &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

class TestQuizCountsFiles : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    CountsFiles files;

    QString programFolder() const { return dir->filePath(QStringLiteral("program")); }
    QString userFolder() const { return dir->filePath(QStringLiteral("config/Numora")); }

private slots:
    void initTestCase()
    {
        if (!fileModesBind()) {
            QSKIP(qPrintable(fileModesSkipReason()));
        }
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(QDir().mkpath(programFolder()));
        QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("config"))));
        files.program = QDir(programFolder()).filePath(QStringLiteral("quiz.ini"));
        files.user = QDir(userFolder()).filePath(QStringLiteral("quiz.ini"));
    }

    void cleanup()
    {
        // Writable again, so that the folder can be removed.
        QFile::setPermissions(programFolder(), writableFolder);
        QFile::setPermissions(dir->filePath(QStringLiteral("config")), writableFolder);
        dir.reset();
    }

    // Which file is written and which is read, with the program's folder and
    // quiz.ini in each state and a user's file older or newer than the
    // program's; then a save, after which the saved counts are the ones read.
    void choice_data()
    {
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<QString>("program");   // the program's quiz.ini: "none", "writable", "read-only"
        QTest::addColumn<QString>("user");      // the user's: "none", "older" or "newer" than the program's
        QTest::addColumn<QString>("written");   // "program" or "user"
        QTest::addColumn<QString>("read");      // "program", "user", or "none" when neither exists
        // A portable copy, exactly as ever.
        QTest::newRow("writable folder, no files") << true << "none" << "none" << "program" << "none";
        QTest::newRow("writable folder, its file") << true << "writable" << "none" << "program" << "program";
        QTest::newRow("writable folder, user's file older") << true << "writable" << "older" << "program" << "program";
        // The folder became writable after the user's file was saved.
        QTest::newRow("writable folder, user's file newer") << true << "writable" << "newer" << "program" << "user";
        QTest::newRow("writable folder, only the user's file") << true << "none" << "newer" << "program" << "user";
        // A quiz.ini that cannot be written: the user's file takes the counts.
        QTest::newRow("writable folder, read-only file") << true << "read-only" << "none" << "user" << "program";
        // The INI layer saves a writable quiz.ini in place.
        QTest::newRow("read-only folder, writable file") << false << "writable" << "none" << "program" << "program";
        QTest::newRow("read-only folder, writable file, user's newer") << false << "writable" << "newer" << "program" << "user";
        // An installed copy.
        QTest::newRow("read-only folder, no files") << false << "none" << "none" << "user" << "none";
        QTest::newRow("read-only folder, read-only file") << false << "read-only" << "none" << "user" << "program";
        QTest::newRow("read-only folder, user's file newer") << false << "read-only" << "newer" << "user" << "user";
        QTest::newRow("read-only folder, user's file older") << false << "read-only" << "older" << "user" << "program";
        QTest::newRow("read-only folder, only the user's file") << false << "none" << "newer" << "user" << "user";
    }

    void choice()
    {
        QFETCH(bool, folderWritable);
        QFETCH(QString, program);
        QFETCH(QString, user);
        QFETCH(QString, written);
        QFETCH(QString, read);

        const QDateTime programTime = QDateTime::currentDateTime().addSecs(-100);
        if (program != "none") {
            QVERIFY(putFile(files.program, iniWith(1), programTime));
            if (program == "read-only")
                QVERIFY(QFile::setPermissions(files.program, QFile::ReadOwner));
        }
        if (user != "none") {
            QVERIFY(QDir().mkpath(userFolder()));
            QVERIFY(putFile(files.user, iniWith(2), programTime.addSecs(user == "older" ? -50 : 50)));
        }
        QVERIFY(QFile::setPermissions(programFolder(), folderWritable ? writableFolder : readOnlyFolder));
        const QByteArray programBefore = fileBytes(files.program);
        const QByteArray userBefore = fileBytes(files.user);

        const QString expectedWrite = written == "program" ? files.program : files.user;
        QCOMPARE(files.toWrite(), expectedWrite);
        const std::optional<CountTexts> loaded = loadCounts(files);
        if (read == "none") {
            QVERIFY(!loaded);
        } else {
            QCOMPARE(files.toRead(), read == "program" ? files.program : files.user);
            QVERIFY(loaded);
            QCOMPARE((*loaded)[0], read == "program" ? QStringLiteral("1") : QStringLiteral("2"));
        }

        // Saving writes one file and leaves the other as it was.
        QCOMPARE(saveError(files, withAddition(QStringLiteral("7"))), QString());
        QCOMPARE(IniFile(expectedWrite).readString("Level1", "Addition", QString()), QStringLiteral("7"));
        if (written == "program") {
            QCOMPARE(fileBytes(files.user), userBefore);
            // A copy that keeps its counts beside it makes nothing in the user's folder.
            if (user == "none")
                QVERIFY(!QFileInfo::exists(userFolder()));
        } else {
            QCOMPARE(fileBytes(files.program), programBefore);
        }
        // Read back, at once and after the folder changes its mode: the counts saved last.
        QCOMPARE(files.toRead(), expectedWrite);
        QCOMPARE((*loadCounts(files))[0], QStringLiteral("7"));
        QVERIFY(QFile::setPermissions(programFolder(), folderWritable ? readOnlyFolder : writableFolder));
        QCOMPARE((*loadCounts(files))[0], QStringLiteral("7"));
    }

    // The folder changes between writable and read-only from one run to the
    // next: every run reads what the run before it saved.
    void foldersModeChangesBetweenRuns()
    {
        const QList<bool> writableInRun = {false, false, true, true, false, true};
        for (int run = 0; run < writableInRun.size(); ++run) {
            QVERIFY(QFile::setPermissions(programFolder(), writableInRun[run] ? writableFolder : readOnlyFolder));
            const std::optional<CountTexts> loaded = loadCounts(files);
            if (run == 0)
                QVERIFY(!loaded);
            else
                QCOMPARE((*loaded)[0], QString::number(run));
            QCOMPARE(saveError(files, withAddition(QString::number(run + 1))), QString());
            // A new save must not share a modification time with the one before.
            QTest::qWait(20);
        }
    }

    void neitherCanBeWritten()
    {
        QVERIFY(QFile::setPermissions(programFolder(), readOnlyFolder));
        QVERIFY(QFile::setPermissions(dir->filePath(QStringLiteral("config")), readOnlyFolder));
        QCOMPARE(saveError(files, countsAtCreation()), QStringLiteral("Unable to write to ") + files.user);
        QVERIFY(!QFileInfo::exists(files.program));
        QVERIFY(!QFileInfo::exists(userFolder()));
    }

    // Without a config folder for the user, the program's folder is the only place.
    void noUserFolder()
    {
        files.user.clear();
        QVERIFY(QFile::setPermissions(programFolder(), readOnlyFolder));
        QCOMPARE(files.toWrite(), files.program);
        QCOMPARE(files.toRead(), files.program);
        QCOMPARE(saveError(files, countsAtCreation()), QStringLiteral("Unable to write to ") + files.program);
    }

    // The user's file is quiz.ini in $XDG_CONFIG_HOME/Numora for the application "Numora".
    void userFileInTheConfigFolder()
    {
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_CONFIG_HOME", oldConfig);
            QCoreApplication::setApplicationName(QString());
        });
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir->filePath(QStringLiteral("config"))));
        QCoreApplication::setApplicationName(QStringLiteral("Numora"));
        const CountsFiles found = countsFiles(QCoreApplication::applicationDirPath());
        QCOMPARE(found.user, files.user);
        QCOMPARE(QFileInfo(found.program).fileName(), QStringLiteral("quiz.ini"));
        QCOMPARE(QFileInfo(found.program).absolutePath(), QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
    }
};

int main(int argc, char *argv[])
{
    return runUnprivileged<QCoreApplication, TestQuizCountsFiles>(argc, argv);
}

#include "tst_quizcountsfiles.moc"
