// SPDX-License-Identifier: GPL-3.0-or-later
// The print preview: its layout, Change Font, Copy to Clipboard and Esc, the
// teacher's sheet: its choices, remembered per user, and what they add to the
// text's lines, and the class set: its controls, remembered too, and the
// class sheet they make, which with every new choice at its default is the
// teacher's sheet of today.
#include "app/errorbox.h"
#include "print/printjob.h"
#include "quiz/answerkey.h"
#include "quiz/previewfixture.h"
#include "support/files.h"
#include "support/modal.h"
#include "support/testapplication.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace {

// Two questions in five stored lines: question, options, blank, question, options. 7 + 2 = 9 is
// option a) and 16 − 7 = 9 is option b), which gives the key "1-) a", "2-) b".
const QString Quiz = QStringLiteral("1-) 7 + 2 = ?\r\na)9  b)12  c)5  d)14\r\n\r\n2-) 16 - 7 = ?\r\na)23  b)9  c)41  d)30");

// Lists the object names of the checked sheet boxes in a fixed order (heading, keep whole, answer
// key), so the order in which they were clicked makes no difference to a comparison.
QStringList checkedBoxes(const Preview &preview)
{
    QStringList names;
    for (const QCheckBox *box : {preview.headingBox, preview.keepWholeBox, preview.answerKeyBox})
        if (box->isChecked())
            names << box->objectName();
    return names;
}

} // namespace

// Checks the preview through its fixture's public widgets and methods, with settings written to a
// temporary folder.
class TestPreview : public QObject
{
    Q_OBJECT

    // The user's configuration folder, a fresh one for every test.
    std::unique_ptr<QTemporaryDir> config;

private slots:
    // Runs once, before any preview looks up where its choices file goes.
    void initTestCase()
    {
        // The program's name, which names its configuration folder.
        QCoreApplication::setApplicationName(QStringLiteral("Numora"));
    }

    void init()
    {
        // Replacing the pointer deletes the previous test's folder, so no choices carry over from
        // one test to the next.
        config = std::make_unique<QTemporaryDir>();
        QVERIFY(config->isValid());
        // On Unix-like systems QStandardPaths takes the user's configuration folder from this
        // variable, so the choices file ends up inside the temporary folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config->path()));
        // The application gathers error messages instead of showing them; clearing them here lets
        // each test see only its own.
        testApplication().errors.clear();
    }

    void cleanup()
    {
        // Unsets the variable so that it never points at a folder that has already been removed.
        qunsetenv("XDG_CONFIG_HOME");
    }

    // Window size, flags, geometry, captions and Tab order, first at the starting size and then
    // after a resize.
    void layout()
    {
        Preview preview;
        preview.setQuizText(Quiz);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.windowTitle(), QStringLiteral("Print Preview ( You can modify )"));
        QCOMPARE(preview.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(preview.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // The editor is 305 × 317. The 31-pixel button bar starts at y 317 and ends at 348, where
        // the 98-pixel sheet bar begins; that bar ends at 446, where the class bar starts.
        QCOMPARE(preview.editor->geometry(), QRect(0, 0, 305, 317));
        QCOMPARE(preview.buttonBar->geometry(), QRect(0, 317, 305, 31));
        const QStringList captions{"Change Font", "Copy to Clipboard", "Print"};
        const QList<QPushButton *> buttons{preview.fontButton, preview.copyButton, preview.printButton};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(buttons[i]->text(), captions[i]);
            // The buttons are 95 wide at x 4, 105 and 206, each step being 101 pixels: 95 of
            // button plus a 6-pixel gap.
            QCOMPARE(buttons[i]->geometry(), QRect(4 + 101 * i, 4, 95, 25));
            QVERIFY(!buttons[i]->isDefault() && !buttons[i]->autoDefault());
        }
        QCOMPARE(preview.editor->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(preview.editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(preview.editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(preview.editor->font().pixelSize(), 13);
        QCOMPARE(preview.quizText(), Quiz);

        // Tab moves the focus on through the buttons instead of entering a tab.
        QCOMPARE(preview.focusWidget(), preview.editor);
        // The Tab checks need an active window, since focus moves only within the active window.
        preview.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        QTest::keyClick(preview.editor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), preview.fontButton);
        // The Tab moved the focus and left the text unchanged, so no tab character went in.
        QCOMPARE(preview.quizText(), Quiz);
        QTest::keyClick(preview.fontButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), preview.copyButton);
        QTest::keyClick(preview.copyButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), preview.printButton);

        // The teacher's sheet below the buttons, all off, reached by Tab after
        // Print; the class set below it.
        QCOMPARE(preview.size(), QSize(305, 446 + preview.classBar->height()));
        QCOMPARE(preview.sheetBar->geometry(), QRect(0, 348, 305, 98));
        const QList<QCheckBox *> boxes{preview.headingBox, preview.keepWholeBox, preview.answerKeyBox};
        const QStringList boxCaptions{"Name and date heading", "Keep each question on one page",
                                      "Answer key on the last page"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(boxes[i]->text(), boxCaptions[i]);
            QVERIFY(!boxes[i]->isChecked());
            // The boxes sit at y 4, 25 and 46, one every 21 pixels, each 19 high.
            QCOMPARE(boxes[i]->geometry().topLeft(), QPoint(8, 4 + 21 * i));
            QCOMPARE(boxes[i]->height(), 19);
        }
        QCOMPARE(preview.savePdfButton->text(), QStringLiteral("Save as PDF..."));
        // The third box ends at 46 + 19 = 65, and the button starts 4 pixels below it, at 69.
        QCOMPARE(preview.savePdfButton->geometry(), QRect(4, 69, 95, 25));
        QVERIFY(!preview.savePdfButton->isDefault() && !preview.savePdfButton->autoDefault());
        QWidget *previous = preview.printButton;
        for (QWidget *next : {static_cast<QWidget *>(preview.headingBox), static_cast<QWidget *>(preview.keepWholeBox),
                              static_cast<QWidget *>(preview.answerKeyBox),
                              static_cast<QWidget *>(preview.savePdfButton)}) {
            QTest::keyClick(previous, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
            previous = next;
        }
        // The class set's controls follow Save as PDF, at their defaults.
        for (QWidget *next : {static_cast<QWidget *>(preview.copiesField), static_cast<QWidget *>(preview.versionsField),
                              static_cast<QWidget *>(preview.childrenBox), static_cast<QWidget *>(preview.titleField),
                              static_cast<QWidget *>(preview.instructionField),
                              static_cast<QWidget *>(preview.pageNumbersBox)}) {
            QTest::keyClick(previous, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
            previous = next;
        }
        QCOMPARE(preview.classBar->geometry(), QRect(0, 446, 305, preview.classBar->height()));
        QVERIFY(preview.classBar->height() > 100);
        QCOMPARE(preview.copiesField->value(), 1);
        QCOMPARE(preview.copiesField->maximum(), 60);
        QCOMPARE(preview.versionsField->value(), 1);
        QCOMPARE(preview.versionsField->maximum(), 4);
        QVERIFY(!preview.childrenBox->isChecked() && !preview.pageNumbersBox->isChecked());
        QVERIFY(preview.titleField->text().isEmpty() && preview.instructionField->text().isEmpty());
        // Tab after the last class control goes back to the editor, so the focus chain is closed.
        QTest::keyClick(previous, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), preview.editor);

        // The editor takes the whole change of size; the bars and their controls stay.
        const int classHeight = preview.classBar->height();
        // At 500 × (600 + class height), the editor gets 600 − 31 − 98 = 471 pixels of height and
        // the full width of 500.
        preview.resize(500, 600 + classHeight);
        QTRY_COMPARE(preview.editor->geometry(), QRect(0, 0, 500, 471));
        QCOMPARE(preview.buttonBar->geometry(), QRect(0, 471, 500, 31));
        // The Print button keeps its x of 206, so the buttons stay on the left.
        QCOMPARE(preview.printButton->geometry(), QRect(206, 4, 95, 25));
        QCOMPARE(preview.sheetBar->geometry(), QRect(0, 502, 500, 98));
        QCOMPARE(preview.savePdfButton->geometry(), QRect(4, 69, 95, 25));
        QCOMPARE(preview.classBar->geometry(), QRect(0, 600, 500, classHeight));
        // The one-line fields take the width.
        QVERIFY(preview.titleField->geometry().right() > 480);
    }

    // A screen reader speaks each new control by its caption.
    void sheetControlsAreNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // The role is stored as an int so that the column can hold any QAccessible::Role value.
        QTest::addColumn<int>("role");
        QTest::newRow("heading") << "HeadingBox" << "Name and date heading" << int(QAccessible::CheckBox);
        QTest::newRow("keep whole") << "KeepWholeBox" << "Keep each question on one page" << int(QAccessible::CheckBox);
        QTest::newRow("answer key") << "AnswerKeyBox" << "Answer key on the last page" << int(QAccessible::CheckBox);
        QTest::newRow("Save as PDF") << "SavePdfButton" << "Save as PDF..." << int(QAccessible::Button);
        QTest::newRow("copies") << "ClassCopies" << "Copies for the class" << int(QAccessible::SpinBox);
        QTest::newRow("versions") << "Versions" << "Versions" << int(QAccessible::SpinBox);
        QTest::newRow("children") << "ChildrenLayoutBox" << "Layout for children" << int(QAccessible::CheckBox);
        QTest::newRow("title") << "SheetTitle" << "Title" << int(QAccessible::EditableText);
        QTest::newRow("instruction") << "Instruction" << "Instruction" << int(QAccessible::EditableText);
        QTest::newRow("page numbers") << "PageNumbersBox" << "Page numbers" << int(QAccessible::CheckBox);
    }

    void sheetControlsAreNamed()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, role);
        Preview preview;
        preview.show();
        // Gets the accessibility interface for the control this row names.
        QAccessibleInterface *control = QAccessible::queryAccessibleInterface(element<QWidget>(preview, name));
        QVERIFY(control);
        QCOMPARE(control->text(QAccessible::Name), caption);
        QCOMPARE(int(control->role()), role);
        // A focusable control can be reached by keyboard, as the Tab checks in layout expect.
        QVERIFY(control->state().focusable);
    }

    // The choices are the user's: kept in preview.ini in the user's
    // configuration folder at every change, and read by the next preview.
    void sheetChoicesAreRemembered()
    {
        const QString file = QDir(config->path()).filePath(QStringLiteral("Numora/preview.ini"));
        // cleanPath removes any "." or doubled separators so that the two paths compare as text.
        QCOMPARE(QDir::cleanPath(QuizPreviewDialog::choicesFile()), file);
        {
            // The first preview is destroyed at the end of this block; the file checks below show
            // the choices were already saved.
            Preview first;
            first.show();
            QCOMPARE(checkedBoxes(first), QStringList());
            QTest::mouseClick(first.headingBox, Qt::LeftButton);
            QTest::mouseClick(first.answerKeyBox, Qt::LeftButton);
            QCOMPARE(checkedBoxes(first), (QStringList{"HeadingBox", "AnswerKeyBox"}));
        }
        QSettings kept(file, QSettings::IniFormat);
        QCOMPARE(kept.value("Sheet/Heading").toBool(), true);
        // toBool() reads a missing key as false too, so this check cannot tell "saved as false"
        // apart from "never saved".
        QCOMPARE(kept.value("Sheet/KeepQuestionsWhole").toBool(), false);
        QCOMPARE(kept.value("Sheet/AnswerKey").toBool(), true);
        {
            Preview second;
            second.show();
            QCOMPARE(checkedBoxes(second), (QStringList{"HeadingBox", "AnswerKeyBox"}));
            second.headingBox->setFocus();
            // Space on the focused heading box unchecks it, while the click checks keep whole,
            // leaving keep whole and answer key checked.
            QTest::keyClick(second.headingBox, Qt::Key_Space);
            QTest::mouseClick(second.keepWholeBox, Qt::LeftButton);
        }
        Preview third;
        // This preview is never shown, so the saved choices are read when it is built.
        QCOMPARE(checkedBoxes(third), (QStringList{"KeepWholeBox", "AnswerKeyBox"}));
        QVERIFY(testApplication().errors.isEmpty());
        // quiz.ini is not where the choices go.
        QVERIFY(!QFile::exists(QDir(config->path()).filePath(QStringLiteral("Numora/quiz.ini"))));
    }

    // The class set's choices are kept beside the sheet's, at every change,
    // and read by the next preview.
    void classChoicesAreRemembered()
    {
        {
            Preview first;
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            // Sets the spin boxes' values directly, while the text fields get typed keys, so both
            // kinds of change are saved.
            first.copiesField->setValue(28);
            first.versionsField->setValue(4);
            QTest::mouseClick(first.childrenBox, Qt::LeftButton);
            QTest::keyClicks(first.titleField, QStringLiteral("Times tables, week 3"));
            QTest::keyClicks(first.instructionField, QStringLiteral("Circle the right answer."));
            QTest::mouseClick(first.pageNumbersBox, Qt::LeftButton);
        }
        // Opens the same file as the sheet boxes; the class choices go under the same "Sheet"
        // group.
        QSettings kept(QuizPreviewDialog::choicesFile(), QSettings::IniFormat);
        QCOMPARE(kept.value("Sheet/Copies").toInt(), 28);
        QCOMPARE(kept.value("Sheet/Title").toString(), QStringLiteral("Times tables, week 3"));
        Preview second;
        QCOMPARE(second.copiesField->value(), 28);
        QCOMPARE(second.versionsField->value(), 4);
        QVERIFY(second.childrenBox->isChecked());
        QCOMPARE(second.titleField->text(), QStringLiteral("Times tables, week 3"));
        QCOMPARE(second.instructionField->text(), QStringLiteral("Circle the right answer."));
        QVERIFY(second.pageNumbersBox->isChecked());
        QVERIFY(testApplication().errors.isEmpty());
    }

    // With every new choice at its default, the class sheet is today's
    // teacher's sheet: one copy of the display lines, with what the sheet's
    // choices add, and nothing more; so the pages are the same, draw for draw.
    void defaultsGiveTodaysSheet_data()
    {
        QTest::addColumn<bool>("sheetChoices");
        QTest::newRow("sheet choices off") << false;
        QTest::newRow("sheet choices on") << true;
    }

    void defaultsGiveTodaysSheet()
    {
        QFETCH(bool, sheetChoices);
        Preview preview;
        preview.setQuizText(Quiz);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // All three sheet boxes are set the same way, all off or all on, in each row.
        for (QCheckBox *box : {preview.headingBox, preview.keepWholeBox, preview.answerKeyBox})
            box->setChecked(sheetChoices);
        const ClassSheet set = preview.classSheet();
        // Copies, versions and every other class choice are at their defaults here.
        QVERIFY(isPlainSheet(set));
        const SheetPages today = preview.sheetPages();
        // With one version, version A holds the sheet's text.
        const SheetText &text = set.versions.first();
        QCOMPARE(text.lines, preview.displayLines());
        QCOMPARE(text.heading, today.heading);
        QCOMPARE(text.keepWithNext, today.keepWithNext);
        QCOMPARE(set.keyPage, today.keyPage);
        // When the key is off, today's sheet title is not compared; the class sheet still carries
        // the plain title "Answer key".
        QCOMPARE(text.keyTitle, sheetChoices ? today.keyTitle : QStringLiteral("Answer key"));
        // The entries only count when there is a key page; with it off, today's sheet must have
        // none.
        QCOMPARE(set.keyPage ? text.keyEntries : QStringList(), today.keyEntries);
        // Without the layout for children, the sheet uses the editor's font unchanged.
        QCOMPARE(preview.sheetFont(), preview.editor->font());
    }

    // A version's lines are wrapped as the editor wraps its own: the text as
    // it stands gives the display lines exactly, at every width and font.
    void versionsWrapLikeTheEditor_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("width");
        QTest::newRow("13 pixels, 305 wide") << 13 << 305;
        QTest::newRow("20 pixels, 305 wide") << 20 << 305;
        QTest::newRow("13 pixels, 200 wide") << 13 << 200;
    }

    void versionsWrapLikeTheEditor()
    {
        QFETCH(int, pixelSize);
        QFETCH(int, width);
        Preview preview;
        QFont font = preview.editor->font();
        font.setPixelSize(pixelSize);
        preview.editor->setFont(font);
        // The third question holds a 40-digit number and extra words, long enough to wrap at every
        // font and width in the data.
        const QString text = Quiz + QStringLiteral("\r\n\r\n3-) ") + QString(40, u'7') + QStringLiteral(" + 1 = ? and some words to wrap here\r\na)1  b)2  c)3  d)4");
        preview.setQuizText(text);
        preview.show();
        // The window width sets the editor width, and with it where the lines wrap.
        preview.resize(width, preview.height());
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QStringList wrapped;
        // wrapLikeEditor gives one list of display lines for each stored line; the lists are
        // joined to compare with the editor's own display lines.
        for (const QStringList &block : preview.wrapLikeEditor(text.split(QStringLiteral("\r\n"))))
            wrapped << block;
        // The text has 8 stored lines, so more than 9 display lines means the wrapping added at
        // least two.
        QVERIFY(preview.displayLines().size() > 9);
        QCOMPARE(wrapped, preview.displayLines());
    }

    // The class sheet from the text as it stands: copies, versions drawn
    // from the text with their keys, title, instruction and version above the
    // name line, the layout for children from the stored lines.
    void classSheetFollowsTheChoices()
    {
        Preview preview;
        preview.setQuizText(Quiz);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        preview.headingBox->setChecked(true);
        preview.answerKeyBox->setChecked(true);
        preview.copiesField->setValue(5);
        preview.versionsField->setValue(3);
        // The leading and trailing spaces are trimmed away: the title line reads "Week 3".
        preview.titleField->setText(QStringLiteral("  Week 3 "));
        preview.pageNumbersBox->setChecked(true);
        ClassSheet set = preview.classSheet();
        QVERIFY(!isPlainSheet(set));
        QCOMPARE(set.copies, 5);
        QCOMPARE(set.versions.size(), 3);
        QVERIFY(set.pageNumbers);
        QCOMPARE(set.pageNumberText, QStringLiteral("Page %1 of %2"));
        // Version B's lines above the name line are the title and then its version name, with
        // versions lettered from A.
        QCOMPARE(set.versions[1].topLines, (QStringList{"Week 3", "Version B"}));
        QCOMPARE(set.versions[2].keyTitle, QStringLiteral("Answer key: Version C"));
        // The score in the heading is out of the number of questions, which is 2 here.
        QVERIFY(set.versions[1].heading.endsWith(QLatin1String("/ 2")));
        QVERIFY(set.versions[1].lines != set.versions[0].lines);
        QStringList keyB;
        // The key is rebuilt from version B's own lines; the filter on "." drops empty lines
        // before answerKey sees them.
        for (const AnswerKeyEntry &entry : answerKey(set.versions[1].lines.filter(QRegularExpression("."))))
            keyB << keyEntryText(entry);
        QCOMPARE(set.versions[1].keyEntries, keyB);
        // Items are filled only for the layout for children, which is still off.
        QVERIFY(set.versions[0].items.isEmpty());

        // Fewer copies than versions: as many versions as copies; one copy: version A alone.
        preview.copiesField->setValue(2);
        // Three versions are asked for but only two copies are made, so there are only two
        // versions.
        QCOMPARE(preview.classSheet().versions.size(), 2);
        preview.copiesField->setValue(1);
        set = preview.classSheet();
        QCOMPARE(set.versions.size(), 1);
        // With a single version there is no "Version A" line, and the key title does not name a
        // version.
        QCOMPARE(set.versions[0].topLines, QStringList{"Week 3"});
        QCOMPARE(set.versions[0].keyTitle, QStringLiteral("Answer key"));

        // The layout for children: the questions with their options, the
        // fields of the name line, 14 points until Change Font is used.
        preview.childrenBox->setChecked(true);
        set = preview.classSheet();
        QVERIFY(set.forChildren);
        QCOMPARE(set.versions[0].items.size(), 2);
        QCOMPARE(set.versions[0].items[1].text, QStringLiteral("2-) 16 - 7 = ?"));
        // Each option is split out with a space after its letter: "a)23" becomes "a) 23".
        QCOMPARE(set.versions[0].items[1].options, (QStringList{"a) 23", "b) 9", "c) 41", "d) 30"}));
        QCOMPARE(set.nameFields.size(), 4);
        QCOMPARE(set.nameFields[0].label, QStringLiteral("Name:"));
        QVERIFY(set.nameFields[0].ruleMillimetres >= 60);
        QCOMPARE(set.nameFields[3].after, QStringLiteral("/ 2"));
        // The sheet font is 14 points in the editor's family, since Change Font has not been used.
        QCOMPARE(preview.sheetFont().pointSize(), 14);
        QCOMPARE(preview.sheetFont().family(), preview.editor->font().family());
    }

    // A configuration folder that cannot be made is said; the choice holds in
    // the window.
    void unwritableChoicesAreSaid()
    {
        // A plain file takes the name the configuration folder needs, so the folder cannot be
        // made.
        QVERIFY(putFile(QDir(config->path()).filePath(QStringLiteral("Numora")), "not a folder"));
        Preview preview;
        preview.show();
        QTest::mouseClick(preview.keepWholeBox, Qt::LeftButton);
        // The error message gives the file path in native separators.
        QCOMPARE(testApplication().errors, QStringList{QStringLiteral("Unable to write to ")
                                     + QDir::toNativeSeparators(QuizPreviewDialog::choicesFile())});
        // The click still checks the box, even though the choice could not be saved.
        QVERIFY(preview.keepWholeBox->isChecked());
    }

    // What the choices add comes from the text as it stands when printing.
    void sheetFollowsTheText()
    {
        Preview preview;
        preview.setQuizText(Quiz);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));

        // Nothing chosen: nothing added.
        SheetPages sheet = preview.sheetPages();
        QVERIFY(sheet.heading.isEmpty() && sheet.keepWithNext.isEmpty() && !sheet.keyPage);

        preview.headingBox->setChecked(true);
        preview.keepWholeBox->setChecked(true);
        preview.answerKeyBox->setChecked(true);
        sheet = preview.sheetPages();
        QCOMPARE(sheet.heading,
                 QStringLiteral("Name: ______________  Class: ______  Date: ____________  Score: ____ / 2"));
        // One flag for each display line: a question line is kept with the options line after it,
        // and both options lines and the blank line between the questions are not.
        QCOMPARE(sheet.keepWithNext, (QList<bool>{true, false, false, true, false}));
        QVERIFY(sheet.keyPage);
        QCOMPARE(sheet.keyTitle, QStringLiteral("Answer key"));
        // Each entry is the letter of the option equal to the worked result.
        QCOMPARE(sheet.keyEntries, (QStringList{"1-) a", "2-) b"}));

        // The teacher edits an option and adds a question that does not read.
        QTextCursor cursor(preview.editor->document()->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("a)8  b)12  c)9  d)14"));
        preview.editor->moveCursor(QTextCursor::End);
        // The editor takes "\n" as a paragraph break. A question that cannot be worked out still
        // counts toward the score total of 3, and gets "?" in the key.
        preview.editor->insertPlainText(QStringLiteral("\n\n3-) seven x 2 = ?\na)14  b)9  c)1  d)2"));
        sheet = preview.sheetPages();
        QVERIFY(sheet.heading.endsWith(QLatin1String("/ 3")));
        QCOMPARE(sheet.keyEntries, (QStringList{"1-) c", "2-) b", "3-) ?"}));

        // A question line that wraps is kept whole with all its display lines.
        preview.setQuizText(QStringLiteral("1-) 7 + 2 = ? ") + QString(60, u'?') + QStringLiteral("\r\na)9  b)1  c)2  d)3"));
        const QStringList lines = preview.displayLines();
        QVERIFY(lines.size() > 2);
        QList<bool> kept(lines.size(), true);
        // Every display line of the wrapped question is kept with the next; only the final options
        // line is not.
        kept.last() = false;
        QCOMPARE(preview.sheetPages().keepWithNext, kept);
        QVERIFY(testApplication().errors.isEmpty());
    }

    void changeFont()
    {
        Preview preview;
        preview.show();
        const QFont before = preview.editor->font();
        const QFont buttonFont = preview.fontButton->font();

        // Cancel changes nothing.
        QFont offered;
        // Handles the font dialog that the next click opens, recording the font it offers and then
        // cancelling.
        ModalAnswerer cancel = answerModal<QFontDialog>([&](QFontDialog *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("FontDialog1"));
            offered = dialog->currentFont();
            dialog->reject();
        });
        QTest::mouseClick(preview.fontButton, Qt::LeftButton);
        QVERIFY2(cancel.ok(), qPrintable(cancel.failure()));
        // The dialog offers the editor's own font family.
        QCOMPARE(offered.family(), before.family());
        QCOMPARE(preview.editor->font(), before);

        // OK sets the chosen font on the editor alone.
        QFont chosen = before;
        // The size and weight are changed, so an accepted change is easy to see in the editor's
        // font.
        chosen.setPointSize(20);
        chosen.setBold(true);
        ModalAnswerer ok = answerModal<QFontDialog>([&](QFontDialog *dialog) {
            dialog->setCurrentFont(chosen);
            dialog->accept();
        });
        QTest::mouseClick(preview.fontButton, Qt::LeftButton);
        QVERIFY2(ok.ok(), qPrintable(ok.failure()));
        QCOMPARE(preview.editor->font().pointSize(), 20);
        QVERIFY(preview.editor->font().bold());
        // The font is set on the editor only; the buttons keep their own.
        QCOMPARE(preview.fontButton->font(), buttonFont);
    }

    void copyToClipboard()
    {
        Preview preview;
        const QString longLine = QStringLiteral("1-) ") + QString(200, QLatin1Char('7'));
        preview.setQuizText(longLine + QStringLiteral("\r\na)1  b)2  c)3  d)4"));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // A plain text layout measures height in lines, so more than 2 means the 200-digit line
        // wraps.
        QVERIFY(preview.editor->document()->documentLayout()->documentSize().height() > 2);

        QTextCursor part = preview.editor->textCursor();
        // A partial selection and an unrelated clipboard text are set up first, to show that Copy
        // ignores both.
        part.setPosition(3);
        part.setPosition(6, QTextCursor::KeepAnchor);
        preview.editor->setTextCursor(part);
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));

        QTest::mouseClick(preview.copyButton, Qt::LeftButton);
        // The stored lines, not the display lines, with CR LF between them.
        QCOMPARE(QGuiApplication::clipboard()->text(), longLine + QStringLiteral("\r\na)1  b)2  c)3  d)4"));
        const QTextCursor all = preview.editor->textCursor();
        QCOMPARE(all.selectionStart(), 0);
        // characterCount includes the final paragraph separator, so one less is the end of the
        // text: after Copy the whole text is selected.
        QCOMPARE(all.selectionEnd(), preview.editor->document()->characterCount() - 1);
    }

    void escapeCloses_data()
    {
        // Each row picks the widget that has the focus when Esc is pressed; the numbers index the
        // targets array below.
        QTest::addColumn<int>("focus");   // 0 the editor, 1..3 the buttons, 4 the window itself, 5..8 the sheet's, 9..11 the class set's
        QTest::newRow("editor") << 0;
        QTest::newRow("Change Font") << 1;
        QTest::newRow("Copy to Clipboard") << 2;
        QTest::newRow("Print") << 3;
        QTest::newRow("window") << 4;
        QTest::newRow("heading") << 5;
        QTest::newRow("keep whole") << 6;
        QTest::newRow("answer key") << 7;
        QTest::newRow("Save as PDF") << 8;
        QTest::newRow("copies") << 9;
        QTest::newRow("title") << 10;
        QTest::newRow("page numbers") << 11;
    }

    void escapeCloses()
    {
        QFETCH(int, focus);
        // The QPointer turns null when the dialog is deleted, which the last check waits for.
        QPointer<Preview> preview = new Preview;
        preview->setQuizText(Quiz);
        QWidget *const targets[12] = {preview->editor, preview->fontButton, preview->copyButton, preview->printButton,
                                      preview, preview->headingBox, preview->keepWholeBox, preview->answerKeyBox,
                                      preview->savePdfButton, preview->copiesField, preview->titleField,
                                      preview->pageNumbersBox};
        // Presses Esc on the chosen widget while exec() is running the dialog.
        ModalAnswerer escape = answerModal<QuizPreviewDialog>(
            [&](QuizPreviewDialog *) { QTest::keyClick(targets[focus], Qt::Key_Escape); });
        // exec() blocks until the dialog closes, so the check below runs only once Esc has been
        // handled.
        preview->exec();
        QVERIFY2(escape.ok(), qPrintable(escape.failure()));
        QTRY_VERIFY(!preview);   // closed and freed
    }
};

NUMORA_TEST_MAIN(TestPreview)
#include "tst_quizpreviewdialog.moc"
