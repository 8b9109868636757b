// SPDX-License-Identifier: GPL-3.0-or-later
// Modules: exactly the file named in the one folder, only a regular file, never
// a "lib" name beside it, the interface checked, and a failed load tried again.
#include "app/module.h"
#include "progress/progresswindows.h"
#include "sound/cuesink.h"
#include "support/files.h"
#include "support/modules.h"
#include "support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

const QString Progress = QStringLiteral(NUMORA_PROGRESS_MODULE);
const QString Cues = QStringLiteral(NUMORA_CUE_MODULE);

bool isMapped(const QString &path)
{
    return fileBytes(QStringLiteral("/proc/self/maps")).contains(QFile::encodeName(path));
}

} // namespace

class TestModule : public QObject
{
    Q_OBJECT
private slots:
    void refused_data()
    {
        QTest::addColumn<QString>("what");        // what lies where the progress module belongs
        QTest::addColumn<QString>("reason");      // the start of why it is refused, after its path
        QTest::newRow("nothing") << "none" << " is missing";
        QTest::newRow("only a lib-prefixed copy beside it") << "lib" << " is missing";
        QTest::newRow("a folder") << "folder" << " is not a regular file";
        QTest::newRow("a FIFO") << "fifo" << " is not a regular file";
        QTest::newRow("a text") << "text" << "";
        QTest::newRow("the cue module") << "other" << " is not the module this program needs";
    }

    void refused()
    {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString file = QDir(folder.path()).filePath(Progress);
        const QString lib = QDir(folder.path()).filePath(QStringLiteral("lib") + Progress);
        if (what == QLatin1String("lib"))
            QVERIFY(QFile::copy(QDir(QStringLiteral(NUMORA_BUILD_DIR)).filePath(Progress), lib));
        else if (what == QLatin1String("folder"))
            QVERIFY(QDir(folder.path()).mkdir(Progress));
        else if (what == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else
            QVERIFY(placeModule(what, folder.path(), Progress, Cues));

        Module module(folder.path(), Progress);
        QCOMPARE(module.fileName(), file);
        {
            Watchdog bound(std::chrono::seconds(10), "loading a module");
            QVERIFY(!module.instance<ProgressWindows>());
        }
        const auto saysWhy = [&] {
            return module.errorString().contains(file) && module.errorString().startsWith(reason.isEmpty() ? QString() : file + reason);
        };
        QVERIFY2(saysWhy(), qPrintable(module.errorString()));
        QVERIFY(!isMapped(lib));
        // Asked again, it is refused again, for the same reason.
        QVERIFY(!module.instance<ProgressWindows>());
        QVERIFY2(saysWhy(), qPrintable(module.errorString()));
    }

    // A module that could not be loaded is tried again: put in place since,
    // it loads at the next use, and then stays.
    void triedAgain()
    {
        QTemporaryDir folder;
        Module module(folder.path(), Cues);
        QVERIFY(!module.instance<CuePlayers>());
        QVERIFY(placeModule(QStringLiteral("built"), folder.path(), Cues, Progress));
        CuePlayers *players = module.instance<CuePlayers>();
        QVERIFY(players);
        QVERIFY(isMapped(module.fileName()));
        QVERIFY(QFile::remove(module.fileName()));
        QCOMPARE(module.instance<CuePlayers>(), players);
    }
};

QTEST_MAIN(TestModule)
#include "tst_module.moc"
