// SPDX-License-Identifier: GPL-3.0-or-later
// The progress store where the folder or the file cannot be written or read:
// every answer is refused, the user is told once, and the file is left as it
// was; a file that cannot be read is never taken for a damaged one and moved
// aside. File modes must bind, so a run as root first becomes the user "nobody".
#include "progress/progressstore.h"
#include "support/droproot.h"
#include "support/fakeclock.h"
#include "progressfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QFile::Permissions ReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner;
const QFile::Permissions WritableFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestProgressReadOnly : public QObject
{
    Q_OBJECT
    FakeClock clock;

private slots:
    void initTestCase()
    {
        clock.setDateTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));
        if (!fileModesBind())
            QSKIP(qPrintable(fileModesSkipReason()));
    }

    void refused_data()
    {
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<QString>("file");   // "none", "read-only" or "unreadable"
        QTest::newRow("read-only folder, no file") << false << "none";
        QTest::newRow("read-only folder, a file") << false << "writable";
        QTest::newRow("read-only file") << true << "read-only";
        QTest::newRow("unreadable file") << true << "unreadable";
    }

    void refused()
    {
        QFETCH(bool, folderWritable);
        QFETCH(QString, file);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString fileName = folder.filePath(QStringLiteral("progress.sqlite"));
        if (file != QLatin1String("none")) {
            ProgressStore earlier(folder.path(), clock);
            QVERIFY(earlier.save(recordOf(1, QDateTime::currentDateTimeUtc(), true)) >= 0);
        }
        const QByteArray before = contentOf(fileName);
        const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files);
        if (file == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(fileName, QFile::ReadOwner));
        if (file == QLatin1String("unreadable"))
            QVERIFY(QFile::setPermissions(fileName, {}));
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(folder.path(), WritableFolder);
            QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
        });
        QVERIFY(QFile::setPermissions(folder.path(), folderWritable ? WritableFolder : ReadOnlyFolder));

        {
            ProgressStore store(folder.path(), clock);
            QSignalSpy trouble(&store, &ProgressStore::troubleFound);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(store.save(recordOf(2, QDateTime::currentDateTimeUtc(), false)), qint64(-1));
            QCOMPARE(trouble.count(), 1);
            QCOMPARE(trouble[0][0].value<ProgressStore::Trouble>(), ProgressStore::Trouble::CannotWrite);
            QVERIFY(!trouble[0][1].toString().isEmpty());
        }

        // Nothing moved aside; a read-only file may keep the log and the index
        // that SQLite needs to read it beside it.
        QFile::setPermissions(folder.path(), WritableFolder);
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
        QStringList filesAfter = QDir(folder.path()).entryList(QDir::Files);
        filesAfter.removeAll(QStringLiteral("progress.sqlite-wal"));
        filesAfter.removeAll(QStringLiteral("progress.sqlite-shm"));
        QCOMPARE(filesAfter, filesBefore);
        QCOMPARE(contentOf(fileName), before);
    }
};

int main(int argc, char *argv[])
{
    return runUnprivileged<QCoreApplication, TestProgressReadOnly>(argc, argv);
}

#include "tst_progressreadonly.moc"
