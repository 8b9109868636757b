// SPDX-License-Identifier: GPL-3.0-or-later
// What the print system says of queues: a missing queue takes no jobs, and the
// failed question is the last request; an accepting queue takes them; the
// default is the user's choice where it names a queue, else the system's. Asks
// the CUPS scheduler on this machine; the cases that need a queue are skipped
// where none accepts jobs (scripts/setup-cups.sh makes one). The suite runs in
// a home of its own, whose lpoptions file the cases write.
#include "print/printsystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A queue that `lpstat -a` lists as accepting requests, or "" when there is none:
// the set-up's NumoraPDF where it is there, since tests running beside this one
// make queues of their own and remove them.
QString acceptingQueue()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-a")});
    if (!lpstat.waitForFinished(10000))
        return {};
    static const QRegularExpression accepting(QStringLiteral("^(\\S+) accepting requests"),
                                              QRegularExpression::MultilineOption);
    QStringList queues;
    for (const QRegularExpressionMatch &m : accepting.globalMatch(QString::fromLocal8Bit(lpstat.readAllStandardOutput())))
        queues << m.captured(1);
    return queues.contains(QStringLiteral("NumoraPDF")) ? QStringLiteral("NumoraPDF") : queues.value(0);
}

// The default queue without the user's choice, as libcups' own lpstat -d gives
// it with neither variable set and a home of no lpoptions: the system's.
QString systemDefault()
{
    const QTemporaryDir emptyHome;
    QProcess lpstat;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PRINTER"));
    environment.remove(QStringLiteral("LPDEST"));
    environment.insert(QStringLiteral("HOME"), emptyHome.path());
    lpstat.setProcessEnvironment(environment);
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-d")});
    if (!lpstat.waitForFinished(10000))
        return {};
    static const QRegularExpression named(QStringLiteral("destination: (\\S+)"));
    return named.match(QString::fromLocal8Bit(lpstat.readAllStandardOutput())).captured(1);
}

void setVariable(const char *name, const QString &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value.toLocal8Bit());
}

} // namespace

class TestPrintSystem : public QObject
{
    Q_OBJECT
private slots:
    void missingQueue_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::newRow("no such queue") << QStringLiteral("numora-test-no-such-queue");
        QTest::newRow("no such instance") << QStringLiteral("numora-test-no-such-queue/draft");
        QTest::newRow("no name") << QString();
    }

    void missingQueue()
    {
        QFETCH(QString, queue);
        QVERIFY(!printQueuePaused(queue));
        QVERIFY(!printQueueAcceptsJobs(queue));
        if (!queue.isEmpty())
            QVERIFY(!lastPrintRequestSucceeded());
    }

    // The answer for a queue that takes jobs leaves a success behind, so that a
    // failure read afterwards is the failure of a later request.
    void acceptingQueue()
    {
        const QString queue = ::acceptingQueue();
        if (queue.isEmpty())
            QSKIP("no print queue accepts jobs here (scripts/setup-cups.sh makes one as root)");
        QVERIFY(!printQueueAcceptsJobs(QStringLiteral("numora-test-no-such-queue")));
        QVERIFY(!lastPrintRequestSucceeded());
        QVERIFY2(printQueueAcceptsJobs(queue), qPrintable(queue));
        QVERIFY(lastPrintRequestSucceeded());
    }

    // The user's choice of printer (PRINTER, LPDEST, the lpoptions default) is
    // the default where it names a queue. One that names none is passed over
    // for the next, down to the system's default, so that Print opens on a
    // printer that exists. "QUEUE" stands for a queue that accepts jobs,
    // "SYSTEM" for the system's default.
    void defaultQueue_data()
    {
        QTest::addColumn<QString>("printer");      // PRINTER; null: unset
        QTest::addColumn<QString>("lpdest");       // LPDEST; null: unset
        QTest::addColumn<QString>("lpoptions");    // the Default line of ~/.cups/lpoptions; null: no file
        QTest::addColumn<QString>("expected");
        const QString missing = QStringLiteral("numora-test-no-such-queue");
        const QString none;
        QTest::newRow("PRINTER names a queue") << "QUEUE" << none << none << "QUEUE";
        QTest::newRow("LPDEST names a queue") << none << "QUEUE" << none << "QUEUE";
        QTest::newRow("lpoptions names a queue") << none << none << "Default QUEUE" << "QUEUE";
        QTest::newRow("PRINTER names none, lpoptions a queue") << missing << none << "Default QUEUE" << "QUEUE";
        QTest::newRow("LPDEST names none, lpoptions a queue") << none << missing << "default QUEUE\n" << "QUEUE";
        QTest::newRow("PRINTER and lpoptions name none") << missing << none << "Default " + missing << "SYSTEM";
        QTest::newRow("lpoptions names none") << none << none << "Default " + missing << "SYSTEM";
        QTest::newRow("nothing chosen") << none << none << none << "SYSTEM";
    }

    void defaultQueue()
    {
        QFETCH(QString, printer);
        QFETCH(QString, lpdest);
        QFETCH(QString, lpoptions);
        QFETCH(QString, expected);
        const QString queue = ::acceptingQueue();
        if (queue.isEmpty())
            QSKIP("no print queue here (scripts/setup-cups.sh makes one as root)");
        auto fill = [&](QString text) { return text.replace(QLatin1String("QUEUE"), queue); };

        const QString options = QDir::home().filePath(QStringLiteral(".cups/lpoptions"));
        QFile::remove(options);
        if (!lpoptions.isNull()) {
            QVERIFY(QDir::home().mkpath(QStringLiteral(".cups")));
            QFile file(options);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(fill(lpoptions).toLocal8Bit()) > 0);
            QVERIFY(file.flush());
        }
        setVariable("PRINTER", printer.isNull() ? printer : fill(printer));
        setVariable("LPDEST", lpdest.isNull() ? lpdest : fill(lpdest));
        const QString found = defaultPrintQueue();
        setVariable("PRINTER", QString());
        setVariable("LPDEST", QString());
        QFile::remove(options);
        QCOMPARE(found, expected == QLatin1String("SYSTEM") ? systemDefault() : fill(expected));
    }
};

int main(int argc, char **argv)
{
    // A home of the suite's own, set before libcups first reads it.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    QCoreApplication app(argc, argv);
    TestPrintSystem test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_printsystem.moc"
