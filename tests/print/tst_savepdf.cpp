// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's sheet on paper and in PDF: Save as PDF through its file dialog,
// the pages read back with pdftotext and pdfinfo (the heading, questions kept
// whole, a key that matches the text), the locale's paper and its margins, the
// same text as Print gives, files that cannot be written, which leave nothing
// behind, and the class set: copies in versions with one key at the end, page
// numbers, and the layout for children at several sizes of type.
//
// As in the print suite, no printing system is reachable: Print goes to a PDF
// file of the preview's own.
#include "app/application.h"
#include "app/errorbox.h"
#include "practice/problems.h"
#include "print/pdftext.h"
#include "print/printjob.h"
#include "quiz/answerkey.h"
#include "quiz/previewfixture.h"
#include "quiz/quiztext.h"
#include "quiz/quizversions.h"
#include "support/files.h"
#include "support/modal.h"
#include "support/testapplication.h"
#include "widgets/announcer.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QRectF>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// A quiz of the given number of questions, of every kind in turn, the same at every run.
QString quizOf(int questions)
{
    QuizText quiz;
    for (int i = 0; i < questions; ++i) {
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

QStringList storedLines(const QString &text)
{
    return text.split(QStringLiteral("\r\n"));
}

// The key as the text gives it: "N-) x" for every question.
QStringList keyOf(const QString &text)
{
    QStringList entries;
    for (const AnswerKeyEntry &entry : answerKey(storedLines(text)))
        entries << keyEntryText(entry);
    return entries;
}

// The key entries read back from the key pages: the lines after the title,
// split at the blanks between the columns.
QStringList keyEntriesRead(const QList<QStringList> &keyPages)
{
    QStringList entries;
    for (const QStringList &page : keyPages) {
        for (const QString &line : page) {
            if (line == QLatin1String("Answer key"))
                continue;
            static const QRegularExpression entry(QStringLiteral("(\\d+-\\) [a-d?])"));
            for (const QRegularExpressionMatch &m : entry.globalMatch(line))
                entries << m.captured(1);
        }
    }
    return entries;
}

// The pages of a quiz whose last line is a question line: its options went over.
QList<int> pagesEndingInAQuestion(const QList<QStringList> &quizPages)
{
    QList<int> pages;
    for (int i = 0; i < quizPages.size(); ++i)
        if (!quizPages[i].isEmpty() && isQuestionLine(quizPages[i].last()))
            pages << i + 1;
    return pages;
}

void chooseAll(Preview &preview, bool on)
{
    preview.headingBox->setChecked(on);
    preview.keepWholeBox->setChecked(on);
    preview.answerKeyBox->setChecked(on);
}

// Types the name over the one the file dialog offers, as a user does.
void typeFileName(QFileDialog *dialog, const QString &name)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, name);
}

// The boxes of every word on every page, in points from the page's top-left
// corner, as pdftotext -bbox gives them.
QList<QRectF> wordBoxes(const QString &path)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"(-?[0-9.]+)\" yMin=\"(-?[0-9.]+)\" xMax=\"(-?[0-9.]+)\" yMax=\"(-?[0-9.]+)\">"));
    QList<QRectF> boxes;
    for (const QRegularExpressionMatch &m : word.globalMatch(html))
        boxes << QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    return boxes;
}

// The PDF's text as pdftotext -layout gives it, line by line, blanks kept.
QStringList layoutLines(const QString &path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
        .split(QLatin1Char('\n'));
}

// The files in a folder, hidden ones too.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

class TestSavePdf : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString documents;   // the user's documents folder

    QString path(const QString &name) const { return dir.filePath(name); }

    void showPreview(Preview &preview, const QString &text)
    {
        preview.setQuizText(text);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "pdftotext is missing");
        // The user's folders: the configuration (the choices) and the documents
        // folder, named in the configuration as desktops name it.
        const QString config = path(QStringLiteral("config"));
        documents = path(QStringLiteral("Documents of the user"));
        QVERIFY(QDir().mkpath(config) && QDir().mkpath(documents));
        QVERIFY(putFile(config + QStringLiteral("/user-dirs.dirs"),
                        "XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documents) + "\"\n"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
    }

    void init()
    {
        // Every test starts from the choices all off.
        QFile::remove(QuizPreviewDialog::choicesFile());
        testApplication().errors.clear();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void cleanup()
    {
        QLocale::setDefault(QLocale::system());
    }

    // With no choice made, the PDF holds the plain quiz: the display lines, as
    // Print gives them.
    void plainQuiz()
    {
        Preview preview;
        showPreview(preview, quizOf(12));
        chooseAll(preview, false);
        QCOMPARE(preview.savePdf(path(QStringLiteral("plain.pdf"))), PrintResult::Printed);
        const Printed printed = readPdf(path(QStringLiteral("plain.pdf")));
        QCOMPARE(printed.lines, visible(preview.displayLines()));
        QCOMPARE(printed.pages, 1);
        QCOMPARE(printed.title, QStringLiteral("Numora quiz"));
        QVERIFY(testApplication().errors.isEmpty());
    }

    // The whole sheet: the heading with the number of questions, every question
    // whole on its page, and the key on the last pages, as the text gives it,
    // also after the teacher's edits. In several font sizes, so that questions
    // meet the pages' feet at different places.
    void wholeSheet_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("13 pixels") << 13;
        QTest::newRow("15 pixels") << 15;
        QTest::newRow("17 pixels") << 17;
        QTest::newRow("19 pixels") << 19;
    }

    void wholeSheet()
    {
        QFETCH(int, pixelSize);
        QString text = quizOf(120);
        // The teacher changes question 5 and its options, and writes over question 9.
        QStringList lines = storedLines(text);
        lines[12] = QStringLiteral("5-) 50 + 5 = ?");
        lines[13] = QStringLiteral("a)45  b)50  c)55  d)60");
        lines[24] = QStringLiteral("9-) (what is 3 x 4?)");
        text = lines.join(QStringLiteral("\r\n"));

        Preview preview;
        QFont font = preview.editor->font();
        font.setPixelSize(pixelSize);
        preview.editor->setFont(font);
        showPreview(preview, text);
        chooseAll(preview, true);
        QCOMPARE(preview.savePdf(path(QStringLiteral("sheet.pdf"))), PrintResult::Printed);
        const Printed sheet = readPdf(path(QStringLiteral("sheet.pdf")));

        QCOMPARE(sheet.title, QStringLiteral("Numora quiz"));
        QVERIFY(sheet.pages >= 3);
        QCOMPARE(sheet.pageLines.size(), sheet.pages);
        QCOMPARE(sheet.pageLines.first().first(),
                 QStringLiteral("Name: ______________ Class: ______ Date: ____________ Score: ____ / 120"));
        // The quiz's pages hold the whole text, in order, and no page ends in a question.
        int keyStart = 0;
        while (keyStart < sheet.pageLines.size() && sheet.pageLines[keyStart].value(0) != QLatin1String("Answer key"))
            ++keyStart;
        QVERIFY2(keyStart < sheet.pageLines.size(), "no key page");
        QStringList quizLines;
        for (int i = 0; i < keyStart; ++i)
            quizLines << sheet.pageLines[i];
        QCOMPARE(quizLines.mid(1), visible(preview.displayLines()));
        QCOMPARE(pagesEndingInAQuestion(sheet.pageLines.mid(0, keyStart)), QList<int>());

        // The key: one entry per question, as the edited text gives it.
        const QStringList key = keyOf(text);
        QCOMPARE(key.size(), 120);
        QCOMPARE(key[4], QStringLiteral("5-) c"));
        QCOMPARE(key[8], QStringLiteral("9-) ?"));
        QCOMPARE(keyEntriesRead(sheet.pageLines.mid(keyStart)), key);
        // In columns: several entries to a line.
        QVERIFY(sheet.pageLines[keyStart].size() < 60);

        // The same choices on Print, on the same paper, give the same text; its
        // pages take the printer's own margins (none for a PDF printer), so
        // they hold more lines than Save as PDF's within its margins.
        const QString printed = path(QStringLiteral("printed.pdf"));
        preview.setPdfFile(printed);
        ModalAnswerer dialog = answerModal<QPrintDialog>([](QPrintDialog *shown) {
            shown->printer()->setPageSize(QPageSize(QPageSize::Letter));
            shown->accept();
        });
        QTest::mouseClick(preview.printButton, Qt::LeftButton);
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QVERIFY(testApplication().errors.isEmpty());
        const Printed onPaper = readPdf(printed);
        const qsizetype keyLine = onPaper.lines.indexOf(QStringLiteral("Answer key"));
        QCOMPARE(onPaper.lines.mid(0, keyLine), QStringList{sheet.pageLines.first().first()} + quizLines.mid(1));
        QCOMPARE(keyEntriesRead({onPaper.lines.mid(keyLine)}), key);
        QVERIFY(onPaper.pages <= sheet.pages);
    }

    // The fixture meets the rule: without it, some page of some size ends in a
    // question whose options went over.
    void questionsSplitWithoutTheRule()
    {
        QList<int> split;
        for (const int pixelSize : {13, 15, 17, 19}) {
            Preview preview;
            QFont font = preview.editor->font();
            font.setPixelSize(pixelSize);
            preview.editor->setFont(font);
            showPreview(preview, quizOf(120));
            chooseAll(preview, false);
            QCOMPARE(preview.savePdf(path(QStringLiteral("split.pdf"))), PrintResult::Printed);
            split << pagesEndingInAQuestion(readPdf(path(QStringLiteral("split.pdf"))).pageLines);
        }
        QVERIFY(!split.isEmpty());
    }

    // The paper of the user's locale: Letter where it measures in US units.
    void paper_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("pdfinfo");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << int(QPageSize::Letter) << "letter";
        QTest::newRow("es_US") << QLocale(QLocale::Spanish, QLocale::UnitedStates) << int(QPageSize::Letter) << "letter";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << int(QPageSize::A4) << "A4";
        QTest::newRow("en_GB, imperial but on A4") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                                  << int(QPageSize::A4) << "A4";
        QTest::newRow("tr_TR") << QLocale(QLocale::Turkish, QLocale::Turkey) << int(QPageSize::A4) << "A4";
    }

    void paper()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, paper);
        QFETCH(QString, pdfinfo);
        QCOMPARE(int(localePaperSize(locale)), paper);
        QLocale::setDefault(locale);
        Preview preview;
        showPreview(preview, quizOf(2));
        QCOMPARE(preview.savePdf(path(QStringLiteral("paper.pdf"))), PrintResult::Printed);
        QCOMPARE(readPdf(path(QStringLiteral("paper.pdf"))).pageSize, pdfinfo);
    }

    // Save as PDF asks where, offering the day's name in the documents folder,
    // and writes the file there; Cancel writes nothing.
    void saveThroughTheDialog()
    {
        Preview preview;
        showPreview(preview, quizOf(3));
        chooseAll(preview, true);
        const QString offered = QDir(documents).filePath(
            QStringLiteral("numora-quiz-%1.pdf").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));

        ModalAnswerer cancel = answerModal<QFileDialog>([&](QFileDialog *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("SavePdfDialog"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->selectedFiles(), QStringList{offered});
            dialog->reject();
        });
        QTest::mouseClick(preview.savePdfButton, Qt::LeftButton);
        QVERIFY2(cancel.ok(), qPrintable(cancel.failure()));
        QCOMPARE(filesIn(documents), QStringList());

        const QString chosen = path(QStringLiteral("chosen"));
        ModalAnswerer save = answerModal<QFileDialog>([&](QFileDialog *dialog) {
            typeFileName(dialog, chosen);   // the suffix comes by itself
            static_cast<QDialog *>(dialog)->accept();
        });
        QTest::mouseClick(preview.savePdfButton, Qt::LeftButton);
        QVERIFY2(save.ok(), qPrintable(save.failure()));
        QVERIFY(testApplication().errors.isEmpty());
        const Printed printed = readPdf(chosen + QStringLiteral(".pdf"));
        QVERIFY(printed.pageLines.size() == 2);
        QCOMPARE(printed.pageLines.first().first().section(u'/', 1).trimmed(), QStringLiteral("3"));
        QCOMPARE(keyEntriesRead(printed.pageLines.mid(1)), keyOf(quizOf(3)));
        QVERIFY(preview.isVisible());
    }

    // Save as PDF keeps 15 mm from every edge, with every choice off and on,
    // on both papers: no word starts or ends nearer to an edge, and the first
    // starts at the margin.
    void margins_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("choices");
        QTest::addColumn<QSizeF>("page");   // in points
        const QSizeF a4(595.28, 841.89), letter(612, 792);
        QTest::newRow("A4, every choice off") << QLocale(QLocale::German, QLocale::Germany) << false << a4;
        QTest::newRow("A4, every choice on") << QLocale(QLocale::German, QLocale::Germany) << true << a4;
        QTest::newRow("Letter, every choice on") << QLocale(QLocale::English, QLocale::UnitedStates) << true << letter;
    }

    void margins()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, choices);
        QFETCH(QSizeF, page);
        QLocale::setDefault(locale);
        Preview preview;
        showPreview(preview, quizOf(150));
        chooseAll(preview, choices);
        if (choices) {
            preview.copiesField->setValue(2);
            preview.versionsField->setValue(2);
            preview.pageNumbersBox->setChecked(true);
            preview.titleField->setText(QStringLiteral("Times tables, week 3"));
        }
        const QString file = path(QStringLiteral("margins.pdf"));
        QCOMPARE(preview.savePdf(file), PrintResult::Printed);
        const QList<QRectF> boxes = wordBoxes(file);
        QVERIFY(boxes.size() > 100);
        const double margin = 15 / 25.4 * 72;   // 42.5 points
        double left = page.width(), right = 0, top = page.height(), bottom = 0;
        for (const QRectF &box : boxes) {
            left = std::min(left, box.left());
            right = std::max(right, box.right());
            top = std::min(top, box.top());
            bottom = std::max(bottom, box.bottom());
        }
        const QString where = QStringLiteral("words from %1 to %2 across, %3 to %4 down").arg(left).arg(right).arg(top).arg(bottom);
        QVERIFY2(left >= margin - 1 && right <= page.width() - margin + 1, qPrintable(where));
        QVERIFY2(top >= margin - 1 && bottom <= page.height() - margin + 1, qPrintable(where));
        QVERIFY2(left < margin + 2 && top < margin + 4, qPrintable(where));
    }

    // A class set of 3 copies in 2 versions with the key and page numbers:
    // the copies A, B, A, each from a page of its own, with its title, version
    // and page numbers; then the key once, each version's answers under its
    // own title, as the versions' texts give them.
    void classSet()
    {
        Preview preview;
        const QString text = quizOf(60);
        showPreview(preview, text);
        chooseAll(preview, true);
        preview.copiesField->setValue(3);
        preview.versionsField->setValue(2);
        preview.pageNumbersBox->setChecked(true);
        preview.titleField->setText(QStringLiteral("Times tables, week 3"));
        preview.instructionField->setText(QStringLiteral("Circle the right answer."));
        QCOMPARE(preview.savePdf(path(QStringLiteral("class.pdf"))), PrintResult::Printed);
        const Printed printed = readPdf(path(QStringLiteral("class.pdf")));

        // Each copy: the title, the instruction, its version and the heading
        // on its first page; "Page k of n" ends each of its pages.
        QStringList versionsSeen;
        int keyStart = -1;
        for (int p = 0; p < printed.pageLines.size(); ++p) {
            const QStringList &page = printed.pageLines[p];
            QVERIFY2(page.last().startsWith(QLatin1String("Page ")), qPrintable(page.last()));
            if (page.first() == QLatin1String("Times tables, week 3")) {
                QCOMPARE(page[1], QStringLiteral("Circle the right answer."));
                versionsSeen << page[2];
                QVERIFY(page[3].startsWith(QLatin1String("Name: ")));
                QCOMPARE(page.last().section(u' ', 0, 1), QStringLiteral("Page 1"));
            } else if (page.first().startsWith(QLatin1String("Answer key")) && keyStart < 0) {
                keyStart = p;
            } else if (keyStart < 0) {
                QVERIFY2(page.first().startsWith(QLatin1String("Name: ")), qPrintable(page.first()));
            }
        }
        QCOMPARE(versionsSeen, (QStringList{"Version A", "Version B", "Version A"}));
        QVERIFY(keyStart > 0);

        // The key once, at the end: version A's answers, then version B's.
        const QList<QuizVersion> versions = quizVersions(storedLines(text), 2);
        QStringList titles, expected;
        for (int v = 0; v < 2; ++v)
            for (const AnswerKeyEntry &entry : versions[v].key)
                expected << keyEntryText(entry);
        for (const QStringList &page : printed.pageLines.mid(keyStart))
            for (const QString &line : page)
                if (line.startsWith(QLatin1String("Answer key")))
                    titles << line;
        QCOMPARE(titles.first(), QStringLiteral("Answer key: Version A"));
        QCOMPARE(titles.last(), QStringLiteral("Answer key: Version B"));
        QCOMPARE(titles.removeDuplicates(), titles.size() - 2);
        QCOMPARE(keyEntriesRead(printed.pageLines.mid(keyStart)), expected);
        QVERIFY(versions[1].key != versions[0].key);

        // Version B's copy holds its own text: its first question is version B's.
        const int copyB = int(std::find_if(printed.pageLines.begin(), printed.pageLines.end(),
                                           [](const QStringList &page) { return page.contains("Version B"); })
                              - printed.pageLines.begin());
        QCOMPARE(printed.pageLines[copyB][4], versions[1].lines[0]);
    }

    // The layout for children at 10, 14 and 20 points: options never stand
    // three and one (each line holds a) with b), c) with d)), and small
    // numbers stand in two columns.
    void forChildren_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("twoColumns");
        QTest::newRow("10 points") << 10 << true;
        QTest::newRow("14 points, the default") << 0 << true;
        QTest::newRow("20 points") << 20 << true;
    }

    void forChildren()
    {
        QFETCH(int, points);
        QFETCH(bool, twoColumns);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Preview preview;
        if (points > 0) {
            QFont chosen = preview.editor->font();
            chosen.setPointSize(points);
            ModalAnswerer ok = answerModal<QFontDialog>([&](QFontDialog *dialog) {
                dialog->setCurrentFont(chosen);
                dialog->accept();
            });
            QTest::mouseClick(preview.fontButton, Qt::LeftButton);
            QVERIFY2(ok.ok(), qPrintable(ok.failure()));
        }
        showPreview(preview, quizOf(48));
        preview.headingBox->setChecked(true);
        preview.childrenBox->setChecked(true);
        QCOMPARE(preview.sheetFont().pointSize(), points > 0 ? points : 14);
        const QString file = path(QStringLiteral("children.pdf"));
        QCOMPARE(preview.savePdf(file), PrintResult::Printed);
        int questionsOnOneLine = 0;
        static const QRegularExpression number(QStringLiteral("\\b\\d+-\\)"));
        for (const QString &line : layoutLines(file)) {
            QCOMPARE(line.count(QLatin1String("a)")), line.count(QLatin1String("b)")));
            QCOMPARE(line.count(QLatin1String("c)")), line.count(QLatin1String("d)")));
            questionsOnOneLine = std::max(questionsOnOneLine, int(line.count(number)));
        }
        QCOMPARE(questionsOnOneLine, twoColumns ? 2 : 1);
        // The name line's rule is at least 60 mm long.
        const QList<QRectF> boxes = wordBoxes(file);
        const auto rule = std::max_element(boxes.begin(), boxes.end(),
                                           [](const QRectF &a, const QRectF &b) { return a.width() < b.width(); });
        QVERIFY(rule->width() >= 60 / 25.4 * 72);
    }

    // Save as PDF says where it saved, on screen and to a screen reader.
    void savedIsSaid()
    {
        Preview preview;
        showPreview(preview, quizOf(3));
        const QString chosen = path(QStringLiteral("said"));
        ModalAnswerer save = answerModal<QFileDialog>([&](QFileDialog *dialog) {
            typeFileName(dialog, chosen);
            static_cast<QDialog *>(dialog)->accept();
        });
        QTest::mouseClick(preview.savePdfButton, Qt::LeftButton);
        QVERIFY2(save.ok(), qPrintable(save.failure()));
        const QString said = QStringLiteral("Saved to ") + QDir::toNativeSeparators(chosen + QStringLiteral(".pdf"));
        QCOMPARE(preview.status->toolTip(), said);
        QVERIFY(!preview.status->text().isEmpty());
        auto *announcer = preview.findChild<Announcer *>();
        QVERIFY(announcer);
        QCOMPARE(announcer->lastText(), said);
    }

    // A file saved again is replaced whole and keeps its permissions.
    void replacesAFileAndKeepsItsPermissions()
    {
        const QString file = path(QStringLiteral("again.pdf"));
        QVERIFY(putFile(file, "an older file"));
        const QFile::Permissions modes = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        const QFile::Permissions ofTheProcess = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QVERIFY(QFile::setPermissions(file, modes));
        Preview preview;
        showPreview(preview, quizOf(4));
        QCOMPARE(preview.savePdf(file), PrintResult::Printed);
        QCOMPARE(readPdf(file).lines, visible(preview.displayLines()));
        QCOMPARE(QFile::permissions(file) & ~ofTheProcess, modes);
    }

    // A symbolic link at the place stays a link, and the file it leads to takes
    // the PDF, as editors write through links: a link to a file in another
    // folder, a link to a link, a relative one, and one whose file is not there yet.
    void throughASymbolicLink_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("to a file") << "to a file";
        QTest::newRow("to a link to a file") << "to a link";
        QTest::newRow("relative") << "relative";
        QTest::newRow("to no file yet") << "dangling";
    }

    void throughASymbolicLink()
    {
        QFETCH(QString, kind);
        const QString home = path(QStringLiteral("link-") + kind);
        const QString kept = path(QStringLiteral("kept-") + kind);
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(kept));
        const QString target = kept + QStringLiteral("/quiz.pdf");
        if (kind != QLatin1String("dangling"))
            QVERIFY(putFile(target, "an older file"));
        const QString link = home + QStringLiteral("/quiz.pdf");
        if (kind == QLatin1String("to a link")) {
            QVERIFY(QFile::link(target, home + QStringLiteral("/between.pdf")));
            QVERIFY(QFile::link(home + QStringLiteral("/between.pdf"), link));
        } else if (kind == QLatin1String("relative")) {
            QCOMPARE(::symlink(QByteArray("../kept-relative/quiz.pdf").constData(), QFile::encodeName(link).constData()), 0);
        } else {
            QVERIFY(QFile::link(target, link));
        }
        // Every entry, a link whose file is not there yet too.
        auto entries = [](const QString &folder) {
            return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        const QStringList homeBefore = entries(home);

        Preview preview;
        showPreview(preview, quizOf(4));
        QCOMPARE(preview.savePdf(link), PrintResult::Printed);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).canonicalFilePath(), QFileInfo(target).canonicalFilePath());
        QCOMPARE(readPdf(target).lines, visible(preview.displayLines()));
        QCOMPARE(entries(home), homeBefore);
        QCOMPARE(entries(kept), QStringList{QStringLiteral("quiz.pdf")});
    }

    // A place that cannot be written is said in words; no file is claimed and
    // none is left behind, and what was there stays.
    void unwritablePlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << QStringLiteral("missing/quiz.pdf");
        QTest::newRow("a folder is there") << QStringLiteral("taken/quiz.pdf");
        QTest::newRow("name too long") << QStringLiteral("long/") + QString(300, u'q') + QStringLiteral(".pdf");
    }

    void unwritablePlaces()
    {
        QFETCH(QString, name);
        const QString file = path(name);
        const QString folder = QFileInfo(file).absolutePath();
        if (name.startsWith(QLatin1String("taken")))
            QVERIFY(QDir().mkpath(file + QStringLiteral("/inside")));
        else if (name.startsWith(QLatin1String("long")))
            QVERIFY(QDir().mkpath(folder));
        const QStringList before = QFileInfo::exists(folder) ? filesIn(folder) : QStringList();

        Preview preview;
        showPreview(preview, quizOf(3));
        chooseAll(preview, true);
        QVERIFY(printFailed(preview.savePdf(file)));
        QCOMPARE(QFileInfo::exists(folder) ? filesIn(folder) : QStringList(), before);
        if (name.startsWith(QLatin1String("taken")))
            QVERIFY(QFileInfo(file).isDir());
        else
            QVERIFY(!QFileInfo::exists(file));
    }

    // The error in words, through the dialog: "Unable to write to" the path.
    void unwritablePlaceIsSaid()
    {
        const QString file = path(QStringLiteral("nowhere/quiz.pdf"));
        Preview preview;
        showPreview(preview, quizOf(3));
        // The dialog takes a name in a folder that is removed before the job.
        QVERIFY(QDir().mkpath(path(QStringLiteral("nowhere"))));
        ModalAnswerer save = answerModal<QFileDialog>([&](QFileDialog *dialog) {
            typeFileName(dialog, file);
            QVERIFY(QDir(path(QStringLiteral("nowhere"))).removeRecursively());
            static_cast<QDialog *>(dialog)->accept();
        });
        QTest::mouseClick(preview.savePdfButton, Qt::LeftButton);
        QVERIFY2(save.ok(), qPrintable(save.failure()));
        QCOMPARE(testApplication().errors, QStringList{QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(file)});
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(preview.isVisible());
    }
};

int main(int argc, char **argv)
{
    // No printing system to reach, whatever the machine has installed.
    qputenv("CUPS_SERVER", "/nonexistent/numora-test/cups.sock");
    TestApplication app(argc, argv);
    TestSavePdf test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savepdf.moc"
