// The print preview: its layout, Change Font, Copy to Clipboard and Esc.
#include "quiz/quizpreviewdialog.h"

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

// Runs `answer` on the font dialog once it is the modal window.
void answerFontDialog(QObject *context, std::function<void(QFontDialog *)> answer)
{
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, answer] {
        if (auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            answer(dialog);
        }
    });
    poll->start(5);
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT
private slots:
    void layout()
    {
        QuizPreviewDialog preview;
        preview.setQuizText(Quiz);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.windowTitle(), QStringLiteral("Print Preview ( You can modify )"));
        QCOMPARE(preview.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(preview.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(preview.m_editor->geometry(), QRect(0, 0, 305, 317));
        QCOMPARE(preview.m_buttonBar->geometry(), QRect(0, 317, 305, 31));
        const QStringList captions{"Change Font", "Copy to Clipboard", "Print"};
        const QList<QPushButton *> buttons{preview.m_fontButton, preview.m_copyButton, preview.m_printButton};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(buttons[i]->text(), captions[i]);
            QCOMPARE(buttons[i]->geometry(), QRect(4 + 101 * i, 4, 95, 25));
            QVERIFY(!buttons[i]->isDefault() && !buttons[i]->autoDefault());
        }
        QCOMPARE(preview.m_editor->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(preview.m_editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(preview.m_editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(preview.m_editor->font().pixelSize(), 13);
        QCOMPARE(preview.quizText(), Quiz);

        // Tab moves the focus on through the buttons instead of entering a tab.
        QCOMPARE(preview.focusWidget(), preview.m_editor);
        preview.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        QTest::keyClick(preview.m_editor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), preview.m_fontButton);
        QCOMPARE(preview.quizText(), Quiz);
        QTest::keyClick(preview.m_fontButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), preview.m_copyButton);
        QTest::keyClick(preview.m_copyButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), preview.m_printButton);

        // The editor takes the whole change of size; the bar and its buttons stay.
        preview.resize(500, 600);
        QTRY_COMPARE(preview.m_editor->geometry(), QRect(0, 0, 500, 569));
        QCOMPARE(preview.m_buttonBar->geometry(), QRect(0, 569, 500, 31));
        QCOMPARE(preview.m_printButton->geometry(), QRect(206, 4, 95, 25));
    }

    void changeFont()
    {
        QuizPreviewDialog preview;
        preview.show();
        const QFont before = preview.m_editor->font();
        const QFont buttonFont = preview.m_fontButton->font();

        // Cancel changes nothing.
        QFont offered;
        answerFontDialog(this, [&](QFontDialog *dialog) {
            offered = dialog->currentFont();
            dialog->reject();
        });
        QTest::mouseClick(preview.m_fontButton, Qt::LeftButton);
        QCOMPARE(offered.family(), before.family());
        QCOMPARE(preview.m_editor->font(), before);

        // OK sets the chosen font on the editor alone.
        QFont chosen = before;
        chosen.setPointSize(20);
        chosen.setBold(true);
        answerFontDialog(this, [&](QFontDialog *dialog) {
            dialog->setCurrentFont(chosen);
            dialog->accept();
        });
        QTest::mouseClick(preview.m_fontButton, Qt::LeftButton);
        QCOMPARE(preview.m_editor->font().pointSize(), 20);
        QVERIFY(preview.m_editor->font().bold());
        QCOMPARE(preview.m_fontButton->font(), buttonFont);
    }

    void copyToClipboard()
    {
        QuizPreviewDialog preview;
        const QString longLine = QStringLiteral("1-) ") + QString(200, QLatin1Char('7'));
        preview.setQuizText(longLine + QStringLiteral("\r\na)1  b)2  c)3  d)4"));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(preview.m_editor->document()->documentLayout()->documentSize().height() > 2);

        QTextCursor part = preview.m_editor->textCursor();
        part.setPosition(3);
        part.setPosition(6, QTextCursor::KeepAnchor);
        preview.m_editor->setTextCursor(part);
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));

        QTest::mouseClick(preview.m_copyButton, Qt::LeftButton);
        // The stored lines, not the display lines, with CR LF between them.
        QCOMPARE(QGuiApplication::clipboard()->text(), longLine + QStringLiteral("\r\na)1  b)2  c)3  d)4"));
        const QTextCursor all = preview.m_editor->textCursor();
        QCOMPARE(all.selectionStart(), 0);
        QCOMPARE(all.selectionEnd(), preview.m_editor->document()->characterCount() - 1);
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
        QPointer<QuizPreviewDialog> preview = new QuizPreviewDialog;
        preview->setQuizText(Quiz);
        QWidget *const targets[5] = {preview->m_editor, preview->m_fontButton, preview->m_copyButton, preview->m_printButton,
                                     preview};
        bool answered = false;
        QTimer::singleShot(0, this, [&] {
            answered = true;
            QTest::keyClick(targets[focus], Qt::Key_Escape);
        });
        preview->exec();
        QVERIFY(answered);
        QTRY_VERIFY(!preview);   // closed and freed
    }
};

QTEST_MAIN(TestPreview)
#include "tst_quizpreviewdialog.moc"
