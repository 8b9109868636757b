// SPDX-License-Identifier: GPL-3.0-or-later
// The print preview: its layout, Change Font, Copy to Clipboard and Esc.
#include "print/printjob.h"
#include "quiz/previewfixture.h"
#include "support/modal.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

const QString Quiz = QStringLiteral("1-) 7 + 2 = ?\r\na)9  b)12  c)5  d)14\r\n\r\n2-) 16 - 7 = ?\r\na)23  b)9  c)41  d)30");

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT
private slots:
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

        // The editor takes the whole change of size; the bar and its buttons stay.
        preview.resize(500, 600);
        QTRY_COMPARE(preview.editor->geometry(), QRect(0, 0, 500, 569));
        QCOMPARE(preview.buttonBar->geometry(), QRect(0, 569, 500, 31));
        QCOMPARE(preview.printButton->geometry(), QRect(206, 4, 95, 25));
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
        QTest::addColumn<int>("focus");   // 0 the editor, 1..3 the buttons, 4 the window itself
        QTest::newRow("editor") << 0;
        QTest::newRow("Change Font") << 1;
        QTest::newRow("Copy to Clipboard") << 2;
        QTest::newRow("Print") << 3;
        QTest::newRow("window") << 4;
    }

    void escapeCloses()
    {
        QFETCH(int, focus);
        QPointer<Preview> preview = new Preview;
        preview->setQuizText(Quiz);
        QWidget *const targets[5] = {preview->editor, preview->fontButton, preview->copyButton, preview->printButton,
                                     preview};
        ModalAnswerer escape = answerModal<QuizPreviewDialog>(
            [&](QuizPreviewDialog *) { QTest::keyClick(targets[focus], Qt::Key_Escape); });
        preview->exec();
        QVERIFY2(escape.ok(), qPrintable(escape.failure()));
        QTRY_VERIFY(!preview);   // closed and freed
    }
};

QTEST_MAIN(TestPreview)
#include "tst_quizpreviewdialog.moc"
