// SPDX-License-Identifier: GPL-3.0-or-later
// Where quiz.ini lives, by place and never by file times: beside the program
// while it can be saved there, else (and always for a copy installed in /usr)
// in the user's config folder. File modes must bind, so a run as root first
// becomes the user "nobody".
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
    const SaveResult saved = saveCounts(files, texts);
    return saved.ok ? QString() : saved.error;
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
        files.systemInstall = false;
    }

    void cleanup()
    {
        // Writable again, so that the folder can be removed.
        QFile::setPermissions(programFolder(), writableFolder);
        QFile::setPermissions(dir->filePath(QStringLiteral("config")), writableFolder);
        dir.reset();
    }

    // Which file is written and which is read, with the program's folder and
    // quiz.ini in each state and files dated in the past and in the future (a
    // clock set back, a copied file): the place decides, never the dates. Then a
    // save, after which the saved counts are the ones read.
    void choice_data()
    {
        QTest::addColumn<bool>("system");          // the program's folder is in /usr
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<QString>("program");   // the program's quiz.ini: "none", "writable", "read-only"
        QTest::addColumn<QString>("programDate");   // "past" or "future"
        QTest::addColumn<QString>("user");      // the user's: "none", "past", "future"
        QTest::addColumn<QString>("written");   // "program" or "user"
        QTest::addColumn<QString>("read");      // "program", "user", or "none" when neither exists
        // A portable copy: beside the program, whatever the user's file's date.
        QTest::newRow("writable folder, no files") << false << true << "none" << "past" << "none" << "program" << "none";
        QTest::newRow("writable folder, its file") << false << true << "writable" << "past" << "none" << "program" << "program";
        QTest::newRow("writable folder, user's file older") << false << true << "writable" << "future" << "past" << "program" << "program";
        QTest::newRow("writable folder, user's file in the future") << false << true << "writable" << "past" << "future" << "program" << "program";
        // No file beside the program yet: the user's counts to start from.
        QTest::newRow("writable folder, only the user's file") << false << true << "none" << "past" << "past" << "program" << "user";
        // A quiz.ini that cannot be written: the user's file takes the counts,
        // and until it exists, the read-only file gives them.
        QTest::newRow("writable folder, read-only file") << false << true << "read-only" << "past" << "none" << "user" << "program";
        QTest::newRow("writable folder, read-only file in the future, user's file") << false << true << "read-only" << "future" << "past" << "user" << "user";
        // The INI layer saves a writable quiz.ini in place.
        QTest::newRow("read-only folder, writable file") << false << false << "writable" << "past" << "none" << "program" << "program";
        QTest::newRow("read-only folder, writable file, user's in the future") << false << false << "writable" << "past" << "future" << "program" << "program";
        // An installed copy in a folder of its own.
        QTest::newRow("read-only folder, no files") << false << false << "none" << "past" << "none" << "user" << "none";
        QTest::newRow("read-only folder, read-only file") << false << false << "read-only" << "past" << "none" << "user" << "program";
        QTest::newRow("read-only folder, user's file in the future") << false << false << "read-only" << "past" << "future" << "user" << "user";
        QTest::newRow("read-only folder, user's file older") << false << false << "read-only" << "future" << "past" << "user" << "user";
        QTest::newRow("read-only folder, only the user's file") << false << false << "none" << "past" << "past" << "user" << "user";
        // A copy installed in a system prefix: the user's file, even where the
        // program's folder and file can be written (as root can), and never the
        // program's file as the counts to start from.
        QTest::newRow("system, writable folder and file") << true << true << "writable" << "future" << "none" << "user" << "none";
        QTest::newRow("system, writable folder, user's file") << true << true << "writable" << "future" << "past" << "user" << "user";
        QTest::newRow("system, read-only folder, no files") << true << false << "none" << "past" << "none" << "user" << "none";
    }

    void choice()
    {
        QFETCH(bool, system);
        QFETCH(bool, folderWritable);
        QFETCH(QString, program);
        QFETCH(QString, programDate);
        QFETCH(QString, user);
        QFETCH(QString, written);
        QFETCH(QString, read);

        const QDateTime now = QDateTime::currentDateTime();
        const auto dated = [&now](const QString &when) { return when == "future" ? now.addYears(1) : now.addYears(-1); };
        if (program != "none") {
            QVERIFY(putFile(files.program, iniWith(1), dated(programDate)));
            if (program == "read-only")
                QVERIFY(QFile::setPermissions(files.program, QFile::ReadOwner));
        }
        if (user != "none") {
            QVERIFY(QDir().mkpath(userFolder()));
            QVERIFY(putFile(files.user, iniWith(2), dated(user)));
        }
        QVERIFY(QFile::setPermissions(programFolder(), folderWritable ? writableFolder : readOnlyFolder));
        files.systemInstall = system;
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
        // Read back, at once and after the folder changes its mode: the counts saved.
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
        }
    }

    // Where a package or `cmake --install` puts the program: /usr and all below.
    void systemPrefix_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("system");
        QTest::newRow("the package's") << "/usr/lib/numora" << true;
        QTest::newRow("cmake --install into /usr/local") << "/usr/local/lib/numora" << true;
        QTest::newRow("/usr itself") << "/usr" << true;
        QTest::newRow("a user's prefix") << "/home/ada/.local/lib/numora" << false;
        QTest::newRow("a folder of its own in /opt") << "/opt/numora" << false;
        QTest::newRow("a build folder") << "/work/build" << false;
        QTest::newRow("a name that only begins alike") << "/usrlocal/numora" << false;
        QTest::newRow("usr deeper down") << "/home/ada/usr/numora" << false;
        QTest::newRow("the root") << "/" << false;
    }

    void systemPrefix()
    {
        QFETCH(QString, folder);
        QFETCH(bool, system);
        QCOMPARE(isSystemPrefixFolder(folder), system);
    }

    // countsFiles resolves the program's folder: a link into /usr is a system
    // install, whose counts go to the user's file whatever the folder's mode.
    void systemInstallFoundThroughLinks()
    {
        QCOMPARE(countsFiles(QStringLiteral("/usr/lib/numora")).systemInstall, true);
        QCOMPARE(countsFiles(QStringLiteral("/usr/lib/../lib/numora")).systemInstall, true);
        QCOMPARE(countsFiles(programFolder()).systemInstall, false);
        const QString link = dir->filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(QStringLiteral("/usr/lib"), link));
        const CountsFiles linked = countsFiles(link);
        QVERIFY(linked.systemInstall);
        QVERIFY(!linked.user.isEmpty());
        QCOMPARE(linked.toWrite(), linked.user);
        // A link to a folder of its own is no system install.
        const QString own = dir->filePath(QStringLiteral("own"));
        QVERIFY(QFile::link(programFolder(), own));
        QVERIFY(!countsFiles(own).systemInstall);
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
