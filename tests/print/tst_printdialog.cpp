// SPDX-License-Identifier: GPL-3.0-or-later
// The print dialog on a printer of the print system (CUPS), as users see it:
// it opens on the printer the user chose with the PRINTER variable, and it
// offers no page range, as it offers no selection and no print to file. Needs
// an installed printer (scripts/setup-cups.sh makes one); skipped otherwise.
// Nothing is printed.
#include "app/application.h"
#include "app/errorbox.h"
#include "print/printjob.h"
#include "quiz/previewfixture.h"
#include "support/modal.h"
#include "support/testapplication.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>

class TestPrintDialog : public QObject
{
    Q_OBJECT
    QString chosen;   // the printer named in PRINTER

private slots:
    void initTestCase()
    {
        const QStringList printers = QPrinterInfo::availablePrinterNames();
        if (printers.isEmpty())
            QSKIP("no printer installed (run scripts/setup-cups.sh as root)");
        // The last one: without PRINTER, Qt would start on the first.
        chosen = printers.last();
        qputenv("PRINTER", chosen.toLocal8Bit());
    }

    // Every control that chooses pages is out of reach, also when the dialog
    // shows a second time.
    void offersNoPageRange()
    {
        Preview preview;
        preview.setQuizText(QStringLiteral("1-) 7 + 2 = ?\r\na)9  b)12  c)5  d)14"));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        for (int round = 0; round < 2; ++round) {
            bool groupFound = false;
            QStringList offered;
            ModalAnswerer answer = answerModal<QPrintDialog>([&](QPrintDialog *dialog) {
                QCOMPARE(dialog->printer(), &programPrinter());
                QCOMPARE(dialog->printer()->outputFormat(), QPrinter::NativeFormat);
                QCOMPARE(dialog->printer()->printerName(), chosen);
                // The group sits in the options part, which the dialog shows on
                // "Options >>": what counts is whether the group itself is shown.
                auto *group = dialog->findChild<QWidget *>(QStringLiteral("gbPrintRange"));
                groupFound = group != nullptr;
                if (group && !group->isHidden() && group->isEnabled()) {
                    for (const char *name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"}) {
                        auto *w = group->findChild<QWidget *>(QLatin1String(name));
                        if (w && w->isVisibleTo(group) && w->isEnabled())
                            offered << QLatin1String(name);
                    }
                }
                dialog->reject();
            });
            QTest::mouseClick(preview.printButton, Qt::LeftButton);
            QVERIFY2(answer.ok(), qPrintable(answer.failure()));
            QVERIFY2(groupFound, "the print dialog has no page range group by that name");
            QVERIFY2(offered.isEmpty(), qPrintable(QStringLiteral("offered: ") + offered.join(QLatin1String(", "))));
        }
        QVERIFY(testApplication().errors.isEmpty());
    }
};

NUMORA_TEST_MAIN(TestPrintDialog)

#include "tst_printdialog.moc"
