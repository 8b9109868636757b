// SPDX-License-Identifier: GPL-3.0-or-later
// What the print system says of queues: a missing queue takes no jobs, and the
// failed question is the last request; an accepting queue takes them. Asks the
// CUPS scheduler on this machine; the accepting case is skipped where none
// accepts jobs (scripts/setup-cups.sh makes one).
#include "print/printsystem.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// A queue that `lpstat -a` lists as accepting requests, or "" when there is none.
QString acceptingQueue()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-a")});
    if (!lpstat.waitForFinished(10000))
        return {};
    static const QRegularExpression accepting(QStringLiteral("^(\\S+) accepting requests"),
                                              QRegularExpression::MultilineOption);
    return accepting.match(QString::fromLocal8Bit(lpstat.readAllStandardOutput())).captured(1);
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

    // The user's choice of printer in PRINTER is the default.
    void defaultFollowsPrinterVariable()
    {
        const QString queue = ::acceptingQueue();
        if (queue.isEmpty())
            QSKIP("no print queue here (scripts/setup-cups.sh makes one as root)");
        const QByteArray old = qgetenv("PRINTER");
        qputenv("PRINTER", queue.toLocal8Bit());
        const QString named = defaultPrintQueue();
        qputenv("PRINTER", "numora-test-no-such-queue");
        const QString missing = defaultPrintQueue();
        if (old.isNull())
            qunsetenv("PRINTER");
        else
            qputenv("PRINTER", old);
        QCOMPARE(named, queue);
        QCOMPARE(missing, QString());
    }
};

QTEST_GUILESS_MAIN(TestPrintSystem)
#include "tst_printsystem.moc"
