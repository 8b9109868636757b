// SPDX-License-Identifier: GPL-3.0-or-later
// The print preview: its layout, Change Font, Copy to Clipboard and Esc, and
// the teacher's sheet: its choices, remembered per user, and what they add to
// the text's lines.
#include "app/errorbox.h"
#include "print/printjob.h"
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
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace {

const QString Quiz = QStringLiteral("1-) 7 + 2 = ?\r\na)9  b)12  c)5  d)14\r\n\r\n2-) 16 - 7 = ?\r\na)23  b)9  c)41  d)30");

QStringList checkedBoxes(const Preview &preview)
{
    QStringList names;
    for (const QCheckBox *box : {preview.headingBox, preview.keepWholeBox, preview.answerKeyBox})
        if (box->isChecked())
            names << box->objectName();
    return names;
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

    // The user's configuration folder, a fresh one for every test.
    std::unique_ptr<QTemporaryDir> config;

private slots:
    void initTestCase()
    {
        // The program's name, which names its configuration folder.
        QCoreApplication::setApplicationName(QStringLiteral("Numora"));
    }

    void init()
    {
        config = std::make_unique<QTemporaryDir>();
        QVERIFY(config->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config->path()));
        testApplication().errors.clear();
    }

    void cleanup()
    {
        qunsetenv("XDG_CONFIG_HOME");
    }

    void layout()
    {
        Preview preview;
        preview.setQuizText(Quiz);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.windowTitle(), QStringLiteral("Print Preview ( You can modify )"));
        QCOMPARE(preview.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(preview.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(preview.editor->geometry(), QRect(0, 0, 305, 317));
        QCOMPARE(preview.buttonBar->geometry(), QRect(0, 317, 305, 31));
        const QStringList captions{"Change Font", "Copy to Clipboard", "Print"};
        const QList<QPushButton *> buttons{preview.fontButton, preview.copyButton, preview.printButton};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(buttons[i]->text(), captions[i]);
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
        preview.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        QTest::keyClick(preview.editor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), preview.fontButton);
        QCOMPARE(preview.quizText(), Quiz);
        QTest::keyClick(preview.fontButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), preview.copyButton);
        QTest::keyClick(preview.copyButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), preview.printButton);

        // The teacher's sheet below the buttons, all off, reached by Tab after Print.
        QCOMPARE(preview.size(), QSize(305, 446));
        QCOMPARE(preview.sheetBar->geometry(), QRect(0, 348, 305, 98));
        const QList<QCheckBox *> boxes{preview.headingBox, preview.keepWholeBox, preview.answerKeyBox};
        const QStringList boxCaptions{"Name and date heading", "Keep each question on one page",
                                      "Answer key on the last page"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(boxes[i]->text(), boxCaptions[i]);
            QVERIFY(!boxes[i]->isChecked());
            QCOMPARE(boxes[i]->geometry().topLeft(), QPoint(8, 4 + 21 * i));
            QCOMPARE(boxes[i]->height(), 19);
        }
        QCOMPARE(preview.savePdfButton->text(), QStringLiteral("Save as PDF..."));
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
        QTest::keyClick(previous, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), preview.editor);

        // The editor takes the whole change of size; the bars and their controls stay.
        preview.resize(500, 600);
        QTRY_COMPARE(preview.editor->geometry(), QRect(0, 0, 500, 471));
        QCOMPARE(preview.buttonBar->geometry(), QRect(0, 471, 500, 31));
        QCOMPARE(preview.printButton->geometry(), QRect(206, 4, 95, 25));
        QCOMPARE(preview.sheetBar->geometry(), QRect(0, 502, 500, 98));
        QCOMPARE(preview.savePdfButton->geometry(), QRect(4, 69, 95, 25));
    }

    // A screen reader speaks each new control by its caption.
    void sheetControlsAreNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("role");
        QTest::newRow("heading") << "HeadingBox" << "Name and date heading" << int(QAccessible::CheckBox);
        QTest::newRow("keep whole") << "KeepWholeBox" << "Keep each question on one page" << int(QAccessible::CheckBox);
        QTest::newRow("answer key") << "AnswerKeyBox" << "Answer key on the last page" << int(QAccessible::CheckBox);
        QTest::newRow("Save as PDF") << "SavePdfButton" << "Save as PDF..." << int(QAccessible::Button);
    }

    void sheetControlsAreNamed()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, role);
        Preview preview;
        preview.show();
        QAccessibleInterface *control = QAccessible::queryAccessibleInterface(element<QWidget>(preview, name));
        QVERIFY(control);
        QCOMPARE(control->text(QAccessible::Name), caption);
        QCOMPARE(int(control->role()), role);
        QVERIFY(control->state().focusable);
    }

    // The choices are the user's: kept in preview.ini in the user's
    // configuration folder at every change, and read by the next preview.
    void sheetChoicesAreRemembered()
    {
        const QString file = QDir(config->path()).filePath(QStringLiteral("Numora/preview.ini"));
        QCOMPARE(QDir::cleanPath(QuizPreviewDialog::choicesFile()), file);
        {
            Preview first;
            first.show();
            QCOMPARE(checkedBoxes(first), QStringList());
            QTest::mouseClick(first.headingBox, Qt::LeftButton);
            QTest::mouseClick(first.answerKeyBox, Qt::LeftButton);
            QCOMPARE(checkedBoxes(first), (QStringList{"HeadingBox", "AnswerKeyBox"}));
        }
        QSettings kept(file, QSettings::IniFormat);
        QCOMPARE(kept.value("Sheet/Heading").toBool(), true);
        QCOMPARE(kept.value("Sheet/KeepQuestionsWhole").toBool(), false);
        QCOMPARE(kept.value("Sheet/AnswerKey").toBool(), true);
        {
            Preview second;
            second.show();
            QCOMPARE(checkedBoxes(second), (QStringList{"HeadingBox", "AnswerKeyBox"}));
            second.headingBox->setFocus();
            QTest::keyClick(second.headingBox, Qt::Key_Space);
            QTest::mouseClick(second.keepWholeBox, Qt::LeftButton);
        }
        Preview third;
        QCOMPARE(checkedBoxes(third), (QStringList{"KeepWholeBox", "AnswerKeyBox"}));
        QVERIFY(testApplication().errors.isEmpty());
        // quiz.ini is not where the choices go.
        QVERIFY(!QFile::exists(QDir(config->path()).filePath(QStringLiteral("Numora/quiz.ini"))));
    }

    // A configuration folder that cannot be made is said; the choice holds in
    // the window.
    void unwritableChoicesAreSaid()
    {
        QVERIFY(putFile(QDir(config->path()).filePath(QStringLiteral("Numora")), "not a folder"));
        Preview preview;
        preview.show();
        QTest::mouseClick(preview.keepWholeBox, Qt::LeftButton);
        QCOMPARE(testApplication().errors, QStringList{QStringLiteral("Unable to write to ")
                                     + QDir::toNativeSeparators(QuizPreviewDialog::choicesFile())});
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
        QCOMPARE(sheet.keepWithNext, (QList<bool>{true, false, false, true, false}));
        QVERIFY(sheet.keyPage);
        QCOMPARE(sheet.keyTitle, QStringLiteral("Answer key"));
        QCOMPARE(sheet.keyEntries, (QStringList{"1-) a", "2-) b"}));

        // The teacher edits an option and adds a question that does not read.
        QTextCursor cursor(preview.editor->document()->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("a)8  b)12  c)9  d)14"));
        preview.editor->moveCursor(QTextCursor::End);
        preview.editor->insertPlainText(QStringLiteral("\n\n3-) seven x 2 = ?\na)14  b)9  c)1  d)2"));
        sheet = preview.sheetPages();
        QVERIFY(sheet.heading.endsWith(QLatin1String("/ 3")));
        QCOMPARE(sheet.keyEntries, (QStringList{"1-) c", "2-) b", "3-) ?"}));

        // A question line that wraps is kept whole with all its display lines.
        preview.setQuizText(QStringLiteral("1-) 7 + 2 = ? ") + QString(60, u'?') + QStringLiteral("\r\na)9  b)1  c)2  d)3"));
        const QStringList lines = preview.displayLines();
        QVERIFY(lines.size() > 2);
        QList<bool> kept(lines.size(), true);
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
        ModalAnswerer cancel = answerModal<QFontDialog>([&](QFontDialog *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("FontDialog1"));
            offered = dialog->currentFont();
            dialog->reject();
        });
        QTest::mouseClick(preview.fontButton, Qt::LeftButton);
        QVERIFY2(cancel.ok(), qPrintable(cancel.failure()));
        QCOMPARE(offered.family(), before.family());
        QCOMPARE(preview.editor->font(), before);

        // OK sets the chosen font on the editor alone.
        QFont chosen = before;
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
        QCOMPARE(preview.fontButton->font(), buttonFont);
    }

    void copyToClipboard()
    {
        Preview preview;
        const QString longLine = QStringLiteral("1-) ") + QString(200, QLatin1Char('7'));
        preview.setQuizText(longLine + QStringLiteral("\r\na)1  b)2  c)3  d)4"));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(preview.editor->document()->documentLayout()->documentSize().height() > 2);

        QTextCursor part = preview.editor->textCursor();
        part.setPosition(3);
        part.setPosition(6, QTextCursor::KeepAnchor);
        preview.editor->setTextCursor(part);
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));

        QTest::mouseClick(preview.copyButton, Qt::LeftButton);
        // The stored lines, not the display lines, with CR LF between them.
        QCOMPARE(QGuiApplication::clipboard()->text(), longLine + QStringLiteral("\r\na)1  b)2  c)3  d)4"));
        const QTextCursor all = preview.editor->textCursor();
        QCOMPARE(all.selectionStart(), 0);
        QCOMPARE(all.selectionEnd(), preview.editor->document()->characterCount() - 1);
    }

    void escapeCloses_data()
    {
        QTest::addColumn<int>("focus");   // 0 the editor, 1..3 the buttons, 4 the window itself, 5..8 the sheet's
        QTest::newRow("editor") << 0;
        QTest::newRow("Change Font") << 1;
        QTest::newRow("Copy to Clipboard") << 2;
        QTest::newRow("Print") << 3;
        QTest::newRow("window") << 4;
        QTest::newRow("heading") << 5;
        QTest::newRow("keep whole") << 6;
        QTest::newRow("answer key") << 7;
        QTest::newRow("Save as PDF") << 8;
    }

    void escapeCloses()
    {
        QFETCH(int, focus);
        QPointer<Preview> preview = new Preview;
        preview->setQuizText(Quiz);
        QWidget *const targets[9] = {preview->editor, preview->fontButton, preview->copyButton, preview->printButton,
                                     preview, preview->headingBox, preview->keepWholeBox, preview->answerKeyBox,
                                     preview->savePdfButton};
        ModalAnswerer escape = answerModal<QuizPreviewDialog>(
            [&](QuizPreviewDialog *) { QTest::keyClick(targets[focus], Qt::Key_Escape); });
        preview->exec();
        QVERIFY2(escape.ok(), qPrintable(escape.failure()));
        QTRY_VERIFY(!preview);   // closed and freed
    }
};

NUMORA_TEST_MAIN(TestPreview)
#include "tst_quizpreviewdialog.moc"
