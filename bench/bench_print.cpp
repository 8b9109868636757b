// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the largest quiz (981 questions) to PDF: through the page writer, as
// Print does it minus the dialog, and as the teacher's sheet with all three
// choices (heading, questions kept whole, answer key) written by Save as PDF
// minus the dialog (a file beside the target, checked, flushed to disk and
// moved into place), against Qt's own QPlainTextEdit::print of the same
// editor. Then a class set: 30 pupil copies in 4 versions of a 60-question
// quiz with the key (and the heading, questions kept whole, page numbers),
// through Save as PDF, against Qt's own QPlainTextEdit::print of the same 30
// pupil texts in one editor. Prints the median times and their ratios to Qt's.
//   bench_print [runs] [folder to keep writer.pdf, sheet.pdf, qt.pdf, class.pdf and qtclass.pdf in]
#include "app/application.h"
#include "app/errorbox.h"
#include "practice/problems.h"
#include "print/printjob.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quiztext.h"
#include "quiz/quizversions.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Every kind at the most a count field allows, each problem seeded one
// millisecond after the one before, so every run makes the same quiz.
QString largestQuiz()
{
    quint32 now = 0;
    QuizText quiz;
    qint64 number = 1;
    for (const ProblemKind kind : ProblemKind::all()) {
        const int wanted = std::min(99, kind.differentQuestions());
        for (int accepted = 0; accepted < wanted;) {
            RandomSource random(now++);
            const Problem problem = drawProblem(kind, random);
            const QString line = questionLine(number, kind, problem.number1, problem.number2);
            if (quiz.contains(line))
                continue;
            QStringList captions;
            for (const qint32 answer : problem.answers)
                captions << QString::number(answer);
            quiz.append(line, optionsLine(captions));
            ++number;
            ++accepted;
        }
    }
    return quiz.text();
}

// A 60-question quiz of every kind in turn, the same at every run.
QString classQuiz()
{
    QuizText quiz;
    for (int i = 0; i < 60; ++i) {
        const ProblemKind kind = ProblemKind::fromCode(i % KindCount + 1);
        RandomSource random(quint32(i) * 2654435761u);
        const Problem problem = drawProblem(kind, random);
        QStringList captions;
        for (const qint32 answer : problem.answers)
            captions << QString::number(answer);
        quiz.append(questionLine(i + 1, kind, problem.number1, problem.number2), optionsLine(captions));
    }
    return quiz.text();
}

double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    QTemporaryDir temporary;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path());
    // The sheet's choices go to a configuration folder of the run's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temporary.filePath(QStringLiteral("config"))));
    const QString text = largestQuiz();
    QuizPreviewDialog preview;
    preview.setQuizText(text);
    preview.show();
    QuizPreviewDialog sheetPreview;
    for (const char *name : {"HeadingBox", "KeepWholeBox", "AnswerKeyBox"})
        sheetPreview.findChild<QCheckBox *>(QLatin1String(name))->setChecked(true);
    sheetPreview.setQuizText(text);
    sheetPreview.show();
    QCoreApplication::processEvents();

    auto printer = [&dir](const char *name) {
        auto *p = new QPrinter(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dir.filePath(QString::fromLatin1(name)));
        return p;
    };
    std::unique_ptr<QPrinter> writerPrinter(printer("writer.pdf"));
    std::unique_ptr<QPrinter> qtPrinter(printer("qt.pdf"));
    auto viaWriter = [&] { preview.printDisplayLines(*writerPrinter); };
    const QString sheetFile = dir.filePath(QStringLiteral("sheet.pdf"));
    bool sheetSaved = true;
    auto viaSheet = [&] { sheetSaved = sheetPreview.savePdf(sheetFile) == PrintResult::Printed && sheetSaved; };
    // Qt's print keeps a pixel size in printer dots, which would print the text
    // a tenth of its size: Qt's editor gets the same font in points, so both
    // print the same text at the same size.
    QPlainTextEdit reference;
    const QPlainTextEdit *editor = preview.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QFont pointFont = editor->font();
    pointFont.setPointSize(pointsFromPixels(pointFont.pixelSize(), editor->logicalDpiY()));
    reference.setFont(pointFont);
    reference.setPlainText(text);
    reference.resize(editor->size());
    auto viaQt = [&] { reference.print(qtPrinter.get()); };
    // Save as PDF sets its pages within margins of its own: the sheet is set
    // against Qt's print of the same text within the same margins.
    std::unique_ptr<QPrinter> qtMarginPrinter(printer("qt-margins.pdf"));
    qtMarginPrinter->setPageMargins(QMarginsF(PdfMarginMm, PdfMarginMm, PdfMarginMm, PdfMarginMm),
                                    QPageLayout::Millimeter);
    auto viaQtMargins = [&] { reference.print(qtMarginPrinter.get()); };

    // The class set: 30 copies in 4 versions with the key, through Save as PDF.
    const QString small = classQuiz();
    QuizPreviewDialog classPreview;
    for (const char *name : {"HeadingBox", "KeepWholeBox", "AnswerKeyBox", "PageNumbersBox"})
        classPreview.findChild<QCheckBox *>(QLatin1String(name))->setChecked(true);
    classPreview.findChild<QSpinBox *>(QStringLiteral("ClassCopies"))->setValue(30);
    classPreview.findChild<QSpinBox *>(QStringLiteral("Versions"))->setValue(4);
    classPreview.setQuizText(small);
    classPreview.show();
    QCoreApplication::processEvents();
    const QString classFile = dir.filePath(QStringLiteral("class.pdf"));
    bool classSaved = true;
    auto viaClass = [&] { classSaved = classPreview.savePdf(classFile) == PrintResult::Printed && classSaved; };
    // Qt's print of the same 30 pupil texts, one after the other in one editor.
    const QList<QuizVersion> versions = quizVersions(small.split(QStringLiteral("\r\n")), 4);
    QStringList pupils;
    for (int copy = 0; copy < 30; ++copy)
        pupils << versions[copy % 4].lines.join(QLatin1Char('\n'));
    QPlainTextEdit classReference;
    classReference.setFont(pointFont);
    classReference.setPlainText(pupils.join(QStringLiteral("\n\n")));
    classReference.resize(editor->size());
    std::unique_ptr<QPrinter> qtClassPrinter(printer("qtclass.pdf"));
    auto viaQtClass = [&] { classReference.print(qtClassPrinter.get()); };

    // One run each first, for the font caches.
    viaWriter();
    viaSheet();
    viaQt();
    viaQtMargins();
    viaClass();
    viaQtClass();
    std::vector<double> writer, sheet, qt, qtMargins, classSet, qtClass;
    for (int i = 0; i < runs; ++i) {
        writer.push_back(milliseconds(viaWriter));
        sheet.push_back(milliseconds(viaSheet));
        qt.push_back(milliseconds(viaQt));
        qtMargins.push_back(milliseconds(viaQtMargins));
        classSet.push_back(milliseconds(viaClass));
        qtClass.push_back(milliseconds(viaQtClass));
    }
    if (!classSaved) {
        std::fprintf(stderr, "Save as PDF of the class set failed: %s\n", qPrintable(classFile));
        return 1;
    }
    if (!sheetSaved) {
        std::fprintf(stderr, "Save as PDF failed: %s\n", qPrintable(sheetFile));
        return 1;
    }

    const double w = median(writer);
    const double t = median(sheet);
    const double q = median(qt);
    std::printf("quiz: %lld questions, %lld display lines, %d runs each\n",
                (long long)text.count(QStringLiteral("-) ")), (long long)preview.displayLines().size(), runs);
    std::printf("writer (Print):          %8.1f ms median\n", w);
    std::printf("sheet (Save as PDF, all three choices): %6.1f ms median\n", t);
    std::printf("Qt QPlainTextEdit::print: %7.1f ms median\n", q);
    std::printf("ratio writer / Qt:       %8.2f (target at most 1.20)\n", w / q);
    const double qm = median(qtMargins);
    std::printf("Qt print, %g mm margins: %7.1f ms median\n", PdfMarginMm, qm);
    std::printf("ratio sheet / Qt:        %8.2f (target at most 1.00)\n", t / q);
    std::printf("ratio sheet / Qt within the same margins: %.2f (0.78 before the margins)\n", t / qm);
    const double c = median(classSet);
    const double qc = median(qtClass);
    std::printf("class set: 30 copies in 4 versions of %lld questions, with the key\n",
                (long long)small.count(QStringLiteral("-) ")));
    std::printf("class set (Save as PDF): %8.1f ms median\n", c);
    std::printf("Qt print of the 30 texts: %7.1f ms median\n", qc);
    std::printf("ratio class set / Qt:    %8.2f (target at most 1.50)\n", c / qc);
    return 0;
}
