// SPDX-License-Identifier: GPL-3.0-or-later
// The progress store where the folder or the file cannot be written or read:
// every answer is refused, the user is told once, and the file is left as it
// was; a file that cannot be read is never taken for a damaged one and moved
// aside; a file that can be read but not written is read as it is, its
// figures and its rows, whatever its version and with rows still in its log.
// File modes must bind, so a run as root first becomes the user "nobody".
#include "progress/progresscsv.h"
#include "progress/progressstore.h"
#include "support/droproot.h"
#include "support/fakeclock.h"
#include "progressfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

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
            QVERIFY(earlier.add(recordOf(1, QDateTime::currentDateTimeUtc(), true)) >= 0);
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
                QCOMPARE(store.add(recordOf(2, QDateTime::currentDateTimeUtc(), false)), qint64(-1));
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

    void readAsItIs_data()
    {
        QTest::addColumn<QString>("file");   // how the rows were kept
        QTest::addColumn<bool>("folderWritable");
        QTest::newRow("read-only folder") << "this version" << false;
        QTest::newRow("read-only folder, a file of the version before") << "version one" << false;
        QTest::newRow("read-only folder, rows still in the log") << "in the log" << false;
        QTest::newRow("read-only file") << "this version" << true;
        QTest::newRow("read-only file of the version before") << "version one" << true;
        QTest::newRow("read-only folder, a file before the facts") << "version three" << false;
    }

    // Saved answers where they cannot be written: My Progress's figures and
    // the CSV are read from the file as it is; answers are refused, told once;
    // nothing is changed.
    void readAsItIs()
    {
        QFETCH(QString, file);
        QFETCH(bool, folderWritable);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString fileName = folder.filePath(QStringLiteral("progress.sqlite"));
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(clock.millisecondsSinceEpoch(), Qt::UTC).addSecs(-3600);
        std::unique_ptr<RawConnection> stillOpen;
        if (file == QLatin1String("version one")) {
            QVERIFY(writeVersionOneFile(fileName, {QStringLiteral("'%1', 'x', 1, '7 x 8 = ?', 1, 1, 1, 2.5")
                                                       .arg(storedTime(at.toMSecsSinceEpoch())),
                                                   QStringLiteral("'%1', 'x', 2, '12 x 3 = ?', 1, 1, 1, 4.5")
                                                       .arg(storedTime(at.toMSecsSinceEpoch())),
                                                   QStringLiteral("'%1', 'x', 2, '13 x 3 = ?', 1, 0, 2, 9.0")
                                                       .arg(storedTime(at.toMSecsSinceEpoch()))}));
        } else {
            ProgressStore earlier(folder.path(), clock);
            AnswerRecord fact = recordOf(7, at, true, QStringLiteral("7 x 8 = ?"));
            fact.seconds = 2.5;
            QVERIFY(earlier.add(fact) >= 0);
            QVERIFY(earlier.add(recordOf(8, at, true, QStringLiteral("12 x 3 = ?"))) >= 0);
            if (file == QLatin1String("in the log")) {
                // Another copy of the program, still running, holds its last
                // rows in the log, with the log's index beside it.
                stillOpen = std::make_unique<RawConnection>(fileName);
                QCOMPARE(stillOpen->value(QStringLiteral("SELECT count(*) FROM answers")), QStringLiteral("2"));
            }
            AnswerRecord second = recordOf(8, at, false, QStringLiteral("13 x 3 = ?"));
            second.seconds = 9;
            QVERIFY(earlier.add(second) >= 0);
        }
        if (file == QLatin1String("in the log"))
            QVERIFY(QFileInfo(fileName + QStringLiteral("-wal")).size() > 0);
        if (file == QLatin1String("version three")) {
            // As the version before the facts left it: no index of questions, no fluency times.
            RawConnection raw(fileName);
            for (const char *sql : {"DROP INDEX answers_by_question", "DROP TRIGGER children_removed",
                                    "DROP TABLE fluency_times", "PRAGMA user_version = 3"})
                raw.rows(QString::fromLatin1(sql));
            QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")), QStringLiteral("3"));
        }
        if (folderWritable)
            QVERIFY(QFile::setPermissions(fileName, QFile::ReadOwner));
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(folder.path(), WritableFolder);
            QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
        });
        QVERIFY(QFile::setPermissions(folder.path(), folderWritable ? WritableFolder : ReadOnlyFolder));
        const QByteArray before = contentOf(fileName);
        const QByteArray logBefore = contentOf(fileName + QStringLiteral("-wal"));

        ProgressStore store(folder.path(), clock);
        QSignalSpy trouble(&store, &ProgressStore::troubleFound);
        QList<KindProgress> kinds;
        QVERIFY2(store.kinds(0, kinds), qPrintable(store.errorString()));
        QCOMPARE(kinds[7].done, 2);
        QCOMPARE(kinds[7].recentRightFirstTime, 1);
        QVERIFY(store.isOpen());
        QVERIFY(!store.isWritable());
        QList<DayProgress> days;
        QVERIFY(store.days(0, at.toLocalTime().date(), 1, days));
        QCOMPARE(days[0].done, 3);
        QCOMPARE(days[0].rightFirstTime, 2);
        // The facts too, and the fluency time of a file that has none.
        FactHistories histories;
        QVERIFY2(store.factHistories(0, histories), qPrintable(store.errorString()));
        const Fact sevenEights(Operation::Multiplication, 7, 8);
        QCOMPARE(histories.of(sevenEights).size(), 1);
        QCOMPARE(histories.of(sevenEights).latest().seconds, 2.5);
        QCOMPARE(histories.counts(Operation::Multiplication, FluencyTime()).notSeen, Fact::PerOperation - 1);
        QCOMPARE(store.fluencyTime(0), FluencyTime());
        QByteArray csv;
        QVERIFY(progressCsv(store, -1, csv));
        QCOMPARE(csv.count("x,2,1"), 2);
        QVERIFY(csv.endsWith(",9.000\r\n"));
        QCOMPARE(trouble.count(), 0);

        for (int i = 0; i < 2; ++i)
            QCOMPARE(store.add(recordOf(1, QDateTime::fromMSecsSinceEpoch(clock.millisecondsSinceEpoch(), Qt::UTC), true)), qint64(-1));
        QCOMPARE(trouble.count(), 1);
        QCOMPARE(trouble[0][0].value<ProgressStore::Trouble>(), ProgressStore::Trouble::CannotWrite);
        QCOMPARE(trouble[0][1].toString(), folderWritable ? QStringLiteral("The file cannot be written.")
                                                          : QStringLiteral("The folder cannot be written."));
        // Read again after the refused answers.
        QVERIFY(store.kinds(0, kinds));
        QCOMPARE(kinds[7].done, 2);

        // Nothing changed; a read-only file may keep the log and its index that
        // SQLite made beside it to read it.
        QCOMPARE(contentOf(fileName), before);
        QCOMPARE(contentOf(fileName + QStringLiteral("-wal")), logBefore);
        QStringList files = QDir(folder.path()).entryList(QDir::Files);
        files.removeAll(QStringLiteral("progress.sqlite-wal"));
        files.removeAll(QStringLiteral("progress.sqlite-shm"));
        QCOMPARE(files, QStringList{"progress.sqlite"});
    }
};

int main(int argc, char *argv[])
{
    return runUnprivileged<QCoreApplication, TestProgressReadOnly>(argc, argv);
}

#include "tst_progressreadonly.moc"
