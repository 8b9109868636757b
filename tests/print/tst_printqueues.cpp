// SPDX-License-Identifier: GPL-3.0-or-later
// Printing to real CUPS queues that the suite makes for itself (printing into
// /dev/null) and removes again: a paused queue takes the job and keeps it, and
// Print says so in words; a queue that rejects jobs, or one removed after the
// printer was chosen, fails, and Print shows "Printer not found!". Needs root,
// to make queues, and a running CUPS scheduler; skipped otherwise. The machine's
// queues and default printer are left alone.
#include "app/application.h"
#include "app/errorbox.h"
#include "print/printjob.h"
#include "print/printsystem.h"
#include "quiz/previewfixture.h"
#include "support/modal.h"
#include "support/testapplication.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTest>

#include <unistd.h>

namespace {

// Runs a CUPS command; true when it ran and ended well.
bool cups(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        return false;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return process.exitCode() == 0;
}

// Makes a queue that prints into /dev/null, enabled and accepting, not shared.
bool makeQueue(const QString &queue)
{
    return cups(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                                            QStringLiteral("file:/dev/null"), QStringLiteral("-o"),
                                            QStringLiteral("printer-is-shared=false")});
}

void removeQueue(const QString &queue)
{
    cups(QStringLiteral("cancel"), {QStringLiteral("-a"), queue});
    cups(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
}

// The jobs that wait in the queue.
int jobsIn(const QString &queue)
{
    QString listed;
    cups(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}, &listed);
    return int(listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

} // namespace

class TestPrintQueues : public QObject
{
    Q_OBJECT
    const QString queue = QStringLiteral("NumoraTestQueue%1").arg(QCoreApplication::applicationPid());
    const QString removed = QStringLiteral("NumoraTestRemoved%1").arg(QCoreApplication::applicationPid());
    bool made = false;

    // The queue's state for a case: "idle", "paused", "rejecting", or both.
    bool setState(const QString &state)
    {
        const bool paused = state.contains(QLatin1String("paused"));
        const bool rejecting = state.contains(QLatin1String("rejecting"));
        return cups(paused ? QStringLiteral("cupsdisable") : QStringLiteral("cupsenable"), {queue})
               && cups(rejecting ? QStringLiteral("cupsreject") : QStringLiteral("cupsaccept"), {queue});
    }

    void showPreview(Preview &preview)
    {
        preview.setQuizText(QStringLiteral("1-) 7 + 2 = ?\r\na)9  b)12  c)5  d)14"));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("making CUPS queues needs root");
        QString scheduler;
        if (!cups(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &scheduler)
            || !scheduler.contains(QLatin1String("is running")))
            QSKIP("no CUPS scheduler is reachable (scripts/setup-cups.sh starts one as root)");
        QVERIFY2(makeQueue(queue), qPrintable(queue));
        made = true;
        // Print starts on this queue: the user's choice, for this program alone.
        qputenv("PRINTER", queue.toLocal8Bit());
    }

    void cleanupTestCase()
    {
        if (made)
            removeQueue(queue);
        removeQueue(removed);
    }

    void init()
    {
        testApplication().errors.clear();
        QVERIFY(cups(QStringLiteral("cancel"), {QStringLiteral("-a"), queue}));
    }

    // What a job on the queue tells, and whether it waits there.
    void jobResults_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<PrintResult>("result");
        QTest::addColumn<int>("waiting");   // jobs in the queue afterwards; -1: not checked
        // A job on an idle queue goes to /dev/null at once, or nearly.
        QTest::newRow("idle") << "idle" << PrintResult::Printed << -1;
        QTest::newRow("paused") << "paused" << PrintResult::WaitsInPausedQueue << 1;
        QTest::newRow("rejecting") << "rejecting" << PrintResult::QueueRefuses << 0;
        QTest::newRow("paused and rejecting") << "paused rejecting" << PrintResult::QueueRefuses << 0;
    }

    void jobResults()
    {
        QFETCH(QString, state);
        QFETCH(PrintResult, result);
        QFETCH(int, waiting);
        QVERIFY(setState(state));
        QCOMPARE(printQueuePaused(queue), state.contains(QLatin1String("paused")));
        Preview preview;
        showPreview(preview);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(queue);
        QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
        QCOMPARE(preview.printDisplayLines(printer), result);
        QVERIFY(!printJobRunning());
        if (waiting >= 0)
            QCOMPARE(jobsIn(queue), waiting);
        QVERIFY(testApplication().errors.isEmpty());
    }

    // A queue removed after the printer was chosen takes no job.
    void removedQueueFails()
    {
        QVERIFY(makeQueue(removed));
        Preview preview;
        showPreview(preview);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(removed);
        QCOMPARE(printer.printerName(), removed);
        removeQueue(removed);
        QCOMPARE(preview.printDisplayLines(printer), PrintResult::QueueRefuses);
        QVERIFY(!printJobRunning());
    }

    // Through the Print button: the job waits in the paused queue, and an
    // information box says so; no error box.
    void printSaysTheQueueIsPaused()
    {
        QVERIFY(setState(QStringLiteral("paused")));
        Preview preview;
        showPreview(preview);
        ModalAnswerer dialog = answerModal<QPrintDialog>([&](QPrintDialog *d) {
            QCOMPARE(d->printer()->printerName(), queue);
            d->accept();
        });
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        ModalAnswerer box = answerModal<QMessageBox>(
            [&](QMessageBox *b) {
                title = b->windowTitle();
                text = b->text();
                icon = b->icon();
                b->accept();
            },
            30000);
        QTest::mouseClick(preview.printButton, Qt::LeftButton);
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QVERIFY2(box.ok(), qPrintable(box.failure()));
        QCOMPARE(title, QStringLiteral("Numora"));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(text, QStringLiteral("The quiz waits in the print queue \"%1\", which is paused.").arg(queue));
        QVERIFY(testApplication().errors.isEmpty());
        QCOMPARE(jobsIn(queue), 1);
        QVERIFY(preview.isVisible());
    }

    // A refused job shows the error box, as before, and no information box.
    void refusedPrintShowsTheError()
    {
        QVERIFY(setState(QStringLiteral("rejecting")));
        Preview preview;
        showPreview(preview);
        ModalAnswerer dialog = answerModal<QPrintDialog>([](QPrintDialog *d) { d->accept(); });
        ModalAnswerer boxes = answerEveryModal<QMessageBox>([](QMessageBox *b) { b->accept(); });
        QTest::mouseClick(preview.printButton, Qt::LeftButton);
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QCOMPARE(testApplication().errors, QStringList{QStringLiteral("Printer not found!")});
        QCOMPARE(boxes.answered(), 0);
        QCOMPARE(jobsIn(queue), 0);
    }
};

NUMORA_TEST_MAIN(TestPrintQueues)

#include "tst_printqueues.moc"
