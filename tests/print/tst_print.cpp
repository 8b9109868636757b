// SPDX-License-Identifier: GPL-3.0-or-later
// Print from the preview: the printer font, the display lines, and whole jobs
// through the print dialog into a PDF file read back with pdftotext and pdfinfo.
//
// The suite runs with CUPS_SERVER pointing at a socket that does not exist, set
// before the application starts, so no printer is ever reachable here: Print
// without a PDF file must fail at once, and every job goes to a PDF file.
#include "app/application.h"
#include "app/errorbox.h"
#include "print/printjob.h"
#include "print/pdftext.h"
#include "quiz/previewfixture.h"
#include "support/modal.h"
#include "support/testapplication.h"

#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {

// Where the first word of a PDF's first page lies, in points from the page's
// top-left corner, as pdftotext -bbox gives it.
QRectF firstWordBox(const QString &path)
{
    const QString html = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                              QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"(-?[0-9.]+)\" yMin=\"(-?[0-9.]+)\" xMax=\"(-?[0-9.]+)\" yMax=\"(-?[0-9.]+)\">"));
    const QRegularExpressionMatch m = word.match(html);
    if (!m.hasMatch())
        return {};
    return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

// Stored lines long enough for the editor to wrap each of them.
QString prose(int lines)
{
    QStringList text;
    for (int i = 1; i <= lines; ++i)
        text << QStringLiteral("%1-) Forty two children add seven and five then twelve minus three").arg(i);
    return text.join(QStringLiteral("\r\n"));
}

// Answers a print dialog: gets the dialog and how many came before it.
using PrintAnswer = std::function<void(QPrintDialog *, int)>;

void accept(QPrintDialog *dialog, int) { dialog->accept(); }

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;

    QString pdf(const QString &name) const { return dir.filePath(name + QStringLiteral(".pdf")); }

    // A preview on screen with the given text.
    void showPreview(Preview &preview, const QString &text)
    {
        preview.setQuizText(text);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
    }

    // Print through the dialog, answered by `answer`, into the named PDF.
    int clickPrint(Preview &preview, const QString &file, PrintAnswer answer = accept)
    {
        preview.setPdfFile(file);
        int dialogs = 0;
        ModalAnswerer answerer = answerEveryModal<QPrintDialog>([&](QPrintDialog *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("PrintDialog1"));
            answer(dialog, dialogs++);
        });
        QTest::mouseClick(preview.printButton, Qt::LeftButton);
        return dialogs;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(QPrinterInfo::availablePrinterNames().isEmpty(), "a printer is reachable despite CUPS_SERVER");
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "pdftotext is missing");
    }

    void init()
    {
        testApplication().errors.clear();
    }

    void cleanup()
    {
        programPrinter().setCopyCount(1);
    }

    void fontHeight_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("screenDpi");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("printerDpi");
        QTest::addColumn<int>("dots");
        QTest::newRow("13 px, 1200 dpi") << 13 << 96 << 10 << 1200 << 167;   // 9.75 pt, 166.7 dots
        QTest::newRow("exact") << 12 << 96 << 9 << 600 << 75;
        QTest::newRow("half a point") << 14 << 96 << 11 << 600 << 92;        // 10.5 pt, 91.7 dots
        QTest::newRow("half a dot") << 4 << 96 << 3 << 300 << 13;            // 12.5 dots
        QTest::newRow("rounds down") << 13 << 120 << 8 << 300 << 33;         // 7.8 pt, 33.3 dots
    }

    void fontHeight()
    {
        QFETCH(int, pixels);
        QFETCH(int, screenDpi);
        QFETCH(int, points);
        QFETCH(int, printerDpi);
        QFETCH(int, dots);
        QCOMPARE(pointsFromPixels(pixels, screenDpi), points);
        QCOMPARE(dotsFromPoints(points, printerDpi), dots);
    }

    void printerFontIsACopyOfTheEditorFont()
    {
        QFont editor(QStringLiteral("Liberation Serif"));
        editor.setPixelSize(13);
        editor.setBold(true);
        editor.setItalic(true);
        editor.setUnderline(true);
        editor.setStrikeOut(true);
        const QFont printed = printerFont(editor, 96, 1200);
        QCOMPARE(printed.pixelSize(), 167);
        QCOMPARE(printed.family(), editor.family());
        QVERIFY(printed.bold() && printed.italic() && printed.underline() && printed.strikeOut());

        // A font from the font dialog carries points: 11 pt shows as 15 px, which is 11 pt again.
        QFont chosen(QStringLiteral("Liberation Sans"), 11);
        QCOMPARE(printerFont(chosen, 96, 1200).pixelSize(), 183);
        chosen.setPointSizeF(10.5);   // 14 px, 10.5 pt, so 11 pt
        QCOMPARE(printerFont(chosen, 96, 600).pixelSize(), 92);
    }

    void displayLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("two lines") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("one trailing break changes nothing") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("two give one empty line") << "a\r\nb\r\n\r\n" << QStringList{"a", "b", ""};
        QTest::newRow("empty lines inside") << "a\r\n\r\n\r\nb" << QStringList{"a", "", "", "b"};
        QTest::newRow("form feed and tab kept") << "a\tb\r\n\fc" << QStringList{"a\tb", "\fc"};
    }

    void displayLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        Preview preview;
        showPreview(preview, text);
        QCOMPARE(preview.displayLines(), lines);
    }

    // A long stored line is cut exactly where the editor wraps it, also in a
    // window that was never shown or that was resized a moment ago.
    void displayLinesFollowTheEditorsWrap()
    {
        const QString digits = QString::number(1234567890).repeated(12);
        Preview preview;
        preview.setQuizText(digits + QStringLiteral("\r\n") + prose(3));
        const QStringList hidden = preview.displayLines();
        QVERIFY(hidden.size() > 4);
        const qsizetype firstQuestion = std::find_if(hidden.begin(), hidden.end(), [](const QString &line) {
                                            return line.startsWith(QStringLiteral("1-) "));
                                        }) - hidden.begin();
        QVERIFY(firstQuestion > 1);
        QCOMPARE(hidden.mid(0, firstQuestion).join(QString()), digits);

        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.displayLines(), hidden);
        // The lines are the editor's own: one per line of its block layouts.
        int layoutLines = 0;
        for (QTextBlock b = preview.editor->document()->begin(); b.isValid(); b = b.next())
            layoutLines += b.layout()->lineCount();
        QCOMPARE(hidden.size(), layoutLines);

        preview.resize(700, 348);
        const QStringList wider = preview.displayLines();
        QVERIFY(wider.size() < hidden.size());
        QCoreApplication::processEvents();
        QCOMPARE(preview.displayLines(), wider);
    }

    // The whole path: the dialog, the job, and the text back from the PDF.
    void printsTheDisplayLines()
    {
        Preview preview;
        const QString digits = QString::number(1234567890).repeated(8);
        showPreview(preview, QStringLiteral("1-) 7 + 2 = ?\r\na)9  b)12  c)5  d)14\r\n\r\n") + digits
                                 + QStringLiteral("\r\n") + prose(4));
        QTextCursor selection = preview.editor->textCursor();
        selection.setPosition(4);
        selection.setPosition(9, QTextCursor::KeepAnchor);
        preview.editor->setTextCursor(selection);
        const QString text = preview.quizText();
        const QFont font = preview.editor->font();

        QPrintDialog::PrintDialogOptions options;
        const int dialogs = clickPrint(preview, pdf(QStringLiteral("lines")), [&](QPrintDialog *dialog, int) {
            options = dialog->options();
            dialog->accept();
        });
        QCOMPARE(dialogs, 1);
        QVERIFY(testApplication().errors.isEmpty());
        QVERIFY(!(options & (QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                             | QAbstractPrintDialog::PrintSelection | QAbstractPrintDialog::PrintCurrentPage)));

        const Printed printed = readPdf(pdf(QStringLiteral("lines")));
        QCOMPARE(printed.pages, 1);
        QCOMPARE(printed.title, QStringLiteral("Numora quiz"));
        QVERIFY(preview.displayLines().size() > 10);
        QCOMPARE(printed.lines, visible(preview.displayLines()));

        // The preview is left as it was.
        QVERIFY(preview.isVisible());
        QCOMPARE(preview.quizText(), text);
        QCOMPARE(preview.editor->font(), font);
        QCOMPARE(preview.editor->textCursor().selectionStart(), 4);
        QCOMPARE(preview.editor->textCursor().selectionEnd(), 9);
    }

    // Print queues and PDF printers name the job after its title.
    void jobIsTitled()
    {
        Preview preview;
        showPreview(preview, prose(3));
        QCOMPARE(clickPrint(preview, pdf(QStringLiteral("titled"))), 1);
        QVERIFY(testApplication().errors.isEmpty());
        QCOMPARE(readPdf(pdf(QStringLiteral("titled"))).title, QStringLiteral("Numora quiz"));
    }

    // A PDF printer has no margin of its own, so the first line starts at the
    // page's top-left corner: no margin is added to the printer's.
    void firstLineAtThePrintableAreasCorner()
    {
        Preview preview;
        showPreview(preview, QStringLiteral("1-) 7 + 2 = ?\r\na)9  b)12  c)5  d)14"));
        QCOMPARE(clickPrint(preview, pdf(QStringLiteral("corner"))), 1);
        QVERIFY(testApplication().errors.isEmpty());
        const QRectF box = firstWordBox(pdf(QStringLiteral("corner")));
        QVERIFY2(box.isValid(), "no word found in the PDF");
        // The glyphs' box starts within a point or two of the corner; Qt's own
        // default margin would put it 10 points in.
        QVERIFY2(qAbs(box.left()) < 2.0 && qAbs(box.top()) < 2.0,
                 qPrintable(QStringLiteral("first word at %1, %2 pt").arg(box.left()).arg(box.top())));
        QVERIFY(box.width() > 0);
    }

    void moreDisplayLinesMakeMorePages_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("width");
        QTest::newRow("larger font") << 26 << 305;
        QTest::newRow("narrower window") << 13 << 200;
    }

    void moreDisplayLinesMakeMorePages()
    {
        QFETCH(int, pixelSize);
        QFETCH(int, width);
        Preview preview;
        showPreview(preview, prose(60));
        QVERIFY(clickPrint(preview, pdf(QStringLiteral("before"))) == 1);
        const Printed before = readPdf(pdf(QStringLiteral("before")));
        QCOMPARE(before.lines, visible(preview.displayLines()));

        QFont font = preview.editor->font();
        font.setPixelSize(pixelSize);
        preview.editor->setFont(font);
        preview.resize(width, preview.height());
        QVERIFY(clickPrint(preview, pdf(QStringLiteral("after"))) == 1);
        const Printed after = readPdf(pdf(QStringLiteral("after")));

        QVERIFY(testApplication().errors.isEmpty());
        QCOMPARE(after.lines, visible(preview.displayLines()));
        QVERIFY2(after.lines.size() > before.lines.size(),
                 qPrintable(QStringLiteral("%1 lines, then %2").arg(before.lines.size()).arg(after.lines.size())));
        QVERIFY2(after.pages > before.pages,
                 qPrintable(QStringLiteral("%1 pages, then %2").arg(before.pages).arg(after.pages)));
    }

    void emptyEditorPrintsOneEmptyPage()
    {
        Preview preview;
        showPreview(preview, QString());
        QCOMPARE(clickPrint(preview, pdf(QStringLiteral("empty"))), 1);
        QVERIFY(testApplication().errors.isEmpty());
        const Printed printed = readPdf(pdf(QStringLiteral("empty")));
        QCOMPARE(printed.pages, 1);
        QCOMPARE(printed.lines, QStringList());
    }

    void cancelPrintsNothing()
    {
        Preview preview;
        showPreview(preview, prose(3));
        const int dialogs = clickPrint(preview, pdf(QStringLiteral("cancelled")),
                                       [](QPrintDialog *dialog, int) { dialog->reject(); });
        QCOMPARE(dialogs, 1);
        QVERIFY(testApplication().errors.isEmpty());
        QVERIFY(!QFile::exists(pdf(QStringLiteral("cancelled"))));
        QVERIFY(preview.isVisible());
    }

    void noPrinterShowsTheErrorAndNoDialog()
    {
        Preview preview;
        showPreview(preview, prose(3));
        // No PDF file: Print looks for an installed printer, and finds none.
        ModalAnswerer answerer = answerEveryModal<QPrintDialog>([](QPrintDialog *dialog) { dialog->reject(); });
        QTest::mouseClick(preview.printButton, Qt::LeftButton);
        QCOMPARE(answerer.answered(), 0);
        QCOMPARE(testApplication().errors, QStringList{QStringLiteral("Printer not found!")});
        QVERIFY(preview.isVisible());
        QCOMPARE(preview.quizText(), prose(3));
    }

    // A job that cannot start is reported, and the next Print starts afresh.
    void failedStartLeavesThePrinterFree()
    {
        Preview preview;
        showPreview(preview, prose(3));
        QCOMPARE(clickPrint(preview, dir.filePath(QStringLiteral("missing/quiz.pdf"))), 1);
        QCOMPARE(testApplication().errors, QStringList{QStringLiteral("Printer not found!")});
        QVERIFY(programPrinter().printerState() != QPrinter::Active);
        QVERIFY(preview.isVisible());
        QCOMPARE(preview.quizText(), prose(3));

        testApplication().errors.clear();
        QCOMPARE(clickPrint(preview, pdf(QStringLiteral("after-failure"))), 1);
        QVERIFY(testApplication().errors.isEmpty());
        QCOMPARE(readPdf(pdf(QStringLiteral("after-failure"))).lines, visible(preview.displayLines()));
    }

    // Events are handled between pages; a Print asked for meanwhile fails and
    // the running job goes on to its end.
    void printDuringAJobFails()
    {
        Preview preview;
        showPreview(preview, prose(150));
        bool clickedDuringJob = false;
        QTimer during;
        connect(&during, &QTimer::timeout, this, [&] {
            if (clickedDuringJob || programPrinter().printerState() != QPrinter::Active)
                return;
            clickedDuringJob = true;
            QTest::mouseClick(preview.printButton, Qt::LeftButton);
        });
        during.start(0);
        const int dialogs = clickPrint(preview, pdf(QStringLiteral("busy")));
        during.stop();

        QVERIFY(clickedDuringJob);
        QCOMPARE(dialogs, 1);
        QCOMPARE(testApplication().errors, QStringList{QStringLiteral("Printer not found!")});
        const Printed printed = readPdf(pdf(QStringLiteral("busy")));
        QVERIFY(printed.pages > 1);
        QCOMPARE(printed.lines, visible(preview.displayLines()));
    }

    // The printer and its settings are the program's: copies chosen once hold
    // for the next Print, and the text is sent once for the printer to copy.
    void settingsHoldForLaterPrints()
    {
        Preview preview;
        showPreview(preview, prose(3));
        clickPrint(preview, pdf(QStringLiteral("copies")), [](QPrintDialog *dialog, int) {
            auto *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies"));
            QVERIFY(copies);
            copies->setValue(3);
            dialog->accept();
        });
        QCOMPARE(programPrinter().copyCount(), 3);
        QCOMPARE(readPdf(pdf(QStringLiteral("copies"))).pages, 1);

        int offered = 0;
        clickPrint(preview, pdf(QStringLiteral("again")), [&](QPrintDialog *dialog, int) {
            auto *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies"));
            offered = copies ? copies->value() : 0;
            dialog->accept();
        });
        QCOMPARE(offered, 3);
        QVERIFY(testApplication().errors.isEmpty());
    }

    // What a job tells, each on a PDF printer of its own: printed, or why not.
    // The job alone shows nothing; Print turns a failure into the error box.
    void jobResults_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("questions");
        QTest::addColumn<PrintResult>("result");
        QTest::newRow("printed") << pdf(QStringLiteral("result")) << 3 << PrintResult::Printed;
        QTest::newRow("folder missing") << dir.filePath(QStringLiteral("missing/quiz.pdf")) << 3
                                        << PrintResult::CannotStart;
        // Writes to /dev/full fail once the first pages have been flushed.
        if (QFile::exists(QStringLiteral("/dev/full")))
            QTest::newRow("device full") << QStringLiteral("/dev/full") << 3000 << PrintResult::OutputFailed;
    }

    void jobResults()
    {
        QFETCH(QString, file);
        QFETCH(int, questions);
        QFETCH(PrintResult, result);
        Preview preview;
        showPreview(preview, prose(questions));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        QCOMPARE(preview.printDisplayLines(printer), result);
        QVERIFY(!printJobRunning());
        QVERIFY(printer.printerState() != QPrinter::Active);
        QVERIFY(testApplication().errors.isEmpty());
        if (result == PrintResult::Printed)
            QCOMPARE(readPdf(file).lines, visible(preview.displayLines()));
    }

    // One job at a time: a job asked for while another runs is refused, and
    // the running one goes on to its end.
    void secondJobIsRefused()
    {
        Preview preview;
        showPreview(preview, prose(150));
        QPrinter first(QPrinter::HighResolution), second(QPrinter::HighResolution);
        for (auto [printer, name] : {std::pair{&first, "first"}, std::pair{&second, "second"}}) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf(QLatin1String(name)));
        }
        std::optional<PrintResult> during;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] {
            if (!during && printJobRunning())
                during = preview.printDisplayLines(second);
        });
        timer.start(0);
        QCOMPARE(preview.printDisplayLines(first), PrintResult::Printed);
        timer.stop();
        QVERIFY2(during, "no event was handled while the job ran");
        QCOMPARE(*during, PrintResult::JobRunning);
        QVERIFY(!QFile::exists(pdf(QStringLiteral("second"))));
        const Printed printed = readPdf(pdf(QStringLiteral("first")));
        QVERIFY(printed.pages > 1);
        QCOMPARE(printed.lines, visible(preview.displayLines()));
    }

    // Kept last: a job that fails on the way is ended and the printer freed, so
    // the next Print runs. Qt's PDF engine keeps its failed stream, though, and
    // a PDF printer only gets a fresh engine while some printer is installed;
    // here none is, so every later job of this printer comes out empty.
    void failureOnTheWayEndsTheJob()
    {
        // Writes to /dev/full fail once the first pages have been flushed.
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        Preview preview;
        showPreview(preview, prose(3000));
        QCOMPARE(clickPrint(preview, QStringLiteral("/dev/full")), 1);
        QCOMPARE(testApplication().errors, QStringList{QStringLiteral("Printer not found!")});
        QVERIFY(programPrinter().printerState() != QPrinter::Active);
        QVERIFY(preview.isVisible());
        QCOMPARE(preview.quizText(), prose(3000));

        testApplication().errors.clear();
        QCOMPARE(clickPrint(preview, pdf(QStringLiteral("after-failure"))), 1);
        QVERIFY(testApplication().errors.isEmpty());
        QVERIFY(QFile::exists(pdf(QStringLiteral("after-failure"))));
    }
};

int main(int argc, char **argv)
{
    // No printing system to reach, whatever the machine has installed.
    qputenv("CUPS_SERVER", "/nonexistent/numora-test/cups.sock");
    // A configuration folder of its own: the user's sheet choices stay out, so
    // the quiz prints plain.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    TestApplication app(argc, argv);
    TestPrint test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print.moc"
