// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz windows for the keyboard and screen readers: the count fields as
// named spin boxes with the total in words, Enter that starts a generation only
// from the generate button, the progress panel named and heard at its start and
// end without a flood of events, the preview's buttons pressed by Return, what
// Copy and Print say, and named controls in the settings dialog and the preview.
#include "practice/problems.h"
#include "practice/session.h"
#include "quiz/countfield.h"
#include "quiz/previewfixture.h"
#include "quiz/quizgenerator.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizprogresspanel.h"
#include "quiz/quizsettingsdialog.h"
#include "quiz/settingsfixture.h"
#include "support/elements.h"
#include "support/fakeclock.h"
#include "support/modal.h"
#include "support/testapplication.h"
#include "widgets/announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QThread>

#include <functional>
#include <memory>

namespace {


QPushButton *generateButton(const QWidget &dialog)
{
    return element<QPushButton>(dialog, "Button1");
}

QString nameOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

QString descriptionOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
}

// Every visible widget that takes the focus itself, every visible label and
// scroll bar, has a role and a name.
QStringList unnamedControls(const QWidget &window)
{
    QStringList unnamed;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisible() || w->focusProxy())
            continue;
        const bool label = qobject_cast<QLabel *>(w) && !qobject_cast<QLabel *>(w)->text().isEmpty();
        if (w->focusPolicy() == Qt::NoFocus && !label && !qobject_cast<QScrollBar *>(w))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (!iface || iface->role() == QAccessible::NoRole || iface->text(QAccessible::Name).isEmpty())
            unnamed << w->objectName() + QLatin1Char('(') + QLatin1String(w->metaObject()->className()) + QLatin1Char(')');
    }
    return unnamed;
}

} // namespace

class TestQuizAccessibility : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QWidget> practice;   // stands in for the window that opens the dialog
    std::unique_ptr<PracticeSession> session;
    FakeClock clock{0, 1};   // moves on at every reading
    RandomSource random;

    void withDialog(const std::function<void(QuizSettingsDialog &)> &inside)
    {
        // The quiz is made as the practice window makes it, by a flow on the session.
        QuizFlow flow(*session, practice.get());
        withSettingsDialog(&flow, folder->path(), practice.get(), inside);
    }

    // Counts for a quick quiz: one level 1 addition, nothing else.
    static void oneQuestion(QuizSettingsDialog &d)
    {
        for (int i = 1; i <= 12; ++i)
            field(d, i)->setText(i == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    }

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        testApplication().errors.clear();
        clock.set(45296789);
        practice = std::make_unique<QWidget>();
        practice->show();
        session = std::make_unique<PracticeSession>(clock, random);
    }

    void cleanup()
    {
        practice.reset();
        session.reset();
        // No error box, ever.
        QVERIFY2(testApplication().errors.isEmpty(), qPrintable(testApplication().errors.join(QLatin1Char('\n'))));
    }

    // Each field is a spin box named by its column and row, with its value,
    // its range and the total; the status bar is named by the total too.
    void countFieldsAreNamedSpinBoxes()
    {
        withDialog([](QuizSettingsDialog &d) {
            const char *operations[4] = {"Addition", "Subtraction", "Multiplication", "Division"};
            for (int i = 1; i <= 12; ++i) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field(d, i));
                QCOMPARE(iface->role(), QAccessible::SpinBox);
                QCOMPARE(iface->text(QAccessible::Name),
                         QStringLiteral("Level %1 %2").arg((i - 1) / 4 + 1).arg(QLatin1String(operations[(i - 1) % 4])));
                QCOMPARE(iface->childCount(), 0);
                QAccessibleValueInterface *value = iface->valueInterface();
                QVERIFY(value);
                QCOMPARE(value->currentValue().toInt(), (i >= 5 && i <= 8) ? 10 : 0);
                QCOMPARE(value->minimumValue().toInt(), 0);
                QCOMPARE(value->maximumValue().toInt(), 10);
                QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Total 40 questions"));
            }
            // Shown with its brackets, said without them.
            QCOMPARE(nameOf(element<QStatusBar>(d, "StatusBar1")), QStringLiteral("Total 40 questions"));
            QCOMPARE(element<QStatusBar>(d, "StatusBar1")->currentMessage(), QStringLiteral("Total 40 Question(s)"));
            QCOMPARE(nameOf(generateButton(d)), QStringLiteral("Generate Quiz to Print Now!"));
            QCOMPARE(unnamedControls(d), QStringList());
        });
    }

    // A step with the keyboard changes the value, and the new total is said
    // after it; nothing is said while the counts load or when nothing changes.
    void steppingAnnouncesTheTotal()
    {
        withDialog([](QuizSettingsDialog &d) {
            auto *announcer = d.findChild<Announcer *>();
            QVERIFY(announcer);
            QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
            QVERIFY(announcer->lastText().isEmpty());
            QSignalSpy said(announcer, &Announcer::announced);

            field(d, 1)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QCOMPARE(field(d, 1)->text(), QStringLiteral("1"));
            QCOMPARE(said.count(), 1);
            QCOMPARE(said.last().first().toString(), QStringLiteral("Total 41 questions"));
            QCOMPARE(descriptionOf(field(d, 12)), QStringLiteral("Total 41 questions"));
            QCOMPARE(nameOf(element<QStatusBar>(d, "StatusBar1")), QStringLiteral("Total 41 questions"));

            field(d, 5)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);   // already 10
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(said.count(), 2);
            QCOMPARE(said.last().first().toString(), QStringLiteral("Total 40 questions"));
        });
    }

    // The panel is named; the start and the end are said once each; the bar
    // moves a few times a second at most while a long quiz is made, and ends full.
    void progressPanelIsHeardWithoutAFlood()
    {
        // A clock that takes a while to read: the quiz takes about a second.
        struct SlowClock : FakeClock {
            using FakeClock::FakeClock;
            quint32 millisecondsOfDay() override
            {
                QThread::usleep(2000);
                return FakeClock::millisecondsOfDay();
            }
        };
        SlowClock slowClock(45296789, 1);
        PracticeSession slowSession(slowClock, random);
        QuizGenerator::Counts counts{};
        counts[1] = 99;   // addition, level 2
        counts[4] = 99;   // subtraction, level 2
        QuizGenerator generator(slowSession, counts);

        auto *panel = new QuizProgressPanel;
        QCOMPARE(panel->windowTitle(), QStringLiteral("Making the quiz"));
        QCOMPARE(nameOf(panel), QStringLiteral("Making the quiz"));
        QCOMPARE(QAccessible::queryAccessibleInterface(panel)->role(), QAccessible::Window);
        // Each announcement keeps its own words: one read late is still right.
        const QList<Announcer *> announcers = panel->findChildren<Announcer *>();
        QCOMPARE(announcers.size(), 2);
        QStringList said;
        for (Announcer *announcer : announcers)
            connect(announcer, &Announcer::announced, this, [&](const QString &text) { said << text; });
        auto *bar = element<QProgressBar>(*panel, "Progress");
        int moves = 0;
        connect(bar, &QProgressBar::valueChanged, this, [&] { ++moves; });

        QElapsedTimer time;
        time.start();
        panel->generate(generator);
        const qint64 elapsed = time.elapsed();
        const int value = bar->value();
        const QString text = bar->text();
        panel->finish();

        QVERIFY2(elapsed > 2 * QuizProgressPanel::ProgressIntervalMs, qPrintable(QString::number(elapsed)));
        QCOMPARE(said, (QStringList{"Making a quiz of 198 questions", "The quiz is ready"}));
        QCOMPARE(announcers[0]->lastText(), said[0]);
        QCOMPARE(announcers[1]->lastText(), said[1]);
        QCOMPARE(value, 198);
        QCOMPARE(text, QStringLiteral("198 of 198 questions"));
        QVERIFY2(moves >= 2, qPrintable(QString::number(moves)));
        QVERIFY2(moves <= 1 + elapsed / QuizProgressPanel::ProgressIntervalMs,
                 qPrintable(QStringLiteral("%1 moves in %2 ms").arg(moves).arg(elapsed)));
    }

    // Return and keypad Enter press the preview's button that has the focus;
    // in the text, Return types a line break.
    void previewButtonsByEnter_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const char *button : {"BitBtn1", "BitBtn2", "BitBtn3"}) {
            QTest::addRow("%s Return", button) << button << int(Qt::Key_Return) << int(Qt::NoModifier);
            QTest::addRow("%s keypad Enter", button) << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
    }

    void previewButtonsByEnter()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Preview preview;
        const QString text = QStringLiteral("1-) 2 + 3 = ?\r\na)5  b)6  c)4  d)7");
        preview.setQuizText(text);
        preview.setPdfFile(folder->filePath(QStringLiteral("quiz.pdf")));
        preview.show();
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        QGuiApplication::clipboard()->clear();
        QSignalSpy said(preview.findChild<Announcer *>(), &Announcer::announced);

        int fontDialogs = 0, printDialogs = 0;
        ModalAnswerer fonts = answerEveryModal<QFontDialog>([&](QFontDialog *d) {
            ++fontDialogs;
            d->reject();
        });
        ModalAnswerer prints = answerEveryModal<QPrintDialog>([&](QPrintDialog *d) {
            ++printDialogs;
            d->accept();
        });
        QPushButton *pressed = element<QPushButton>(preview, button);
        pressed->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pressed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(preview.isVisible());
        const int copies = QGuiApplication::clipboard()->text().isEmpty() ? 0 : 1;
        QCOMPARE(fontDialogs + printDialogs + copies, 1);

        if (pressed == preview.fontButton) {
            QCOMPARE(fontDialogs, 1);
        } else if (pressed == preview.copyButton) {
            QCOMPARE(QGuiApplication::clipboard()->text(), text);
            QCOMPARE(said.count(), 1);
            QCOMPARE(said.first().first().toString(), QStringLiteral("Copied"));
        } else {
            QCOMPARE(printDialogs, 1);
            QVERIFY(QFile::exists(folder->filePath(QStringLiteral("quiz.pdf"))));
            QCOMPARE(said.count(), 1);
            QCOMPARE(said.first().first().toString(), QStringLiteral("Sent to the printer"));
        }

        // Return in the text is a line break there, and presses nothing.
        preview.editor->setFocus(Qt::TabFocusReason);
        preview.editor->moveCursor(QTextCursor::End);
        QTest::keyClick(preview.editor, Qt::Key_Return);
        QCOMPARE(preview.editor->blockCount(), 3);
        QCOMPARE(fontDialogs + printDialogs, copies == 1 ? 0 : 1);
        QCOMPARE(said.count(), pressed == preview.fontButton ? 0 : 1);
    }

    void enterInACountFieldStartsNothing_data()
    {
        QTest::addColumn<bool>("toLineEdit");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << false << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Return in the line edit") << true << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter in the line edit") << true << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void enterInACountFieldStartsNothing()
    {
        QFETCH(bool, toLineEdit);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ModalAnswerer previews = answerEveryModal<QuizPreviewDialog>([](QuizPreviewDialog *p) { p->close(); });
        withDialog([&](QuizSettingsDialog &d) {
            oneQuestion(d);
            // The generate button had the focus first: it is the default button now.
            QCOMPARE(QApplication::focusWidget(), generateButton(d));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), field(d, 1));
            QWidget *target = toLineEdit ? static_cast<QWidget *>(field(d, 1)->lineEdit()) : QApplication::focusWidget();
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QTest::keyClick(&d, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QVERIFY(d.isVisible());
            QCOMPARE(QApplication::focusWidget(), field(d, 1));
        });
        QCOMPARE(previews.answered(), 0);
        QVERIFY(!session->hasProblem());
    }

    void generateButtonStartsTheQuiz_data()
    {
        QTest::addColumn<int>("key");   // 0: a click
        QTest::addColumn<int>("modifiers");
        QTest::newRow("click") << 0 << int(Qt::NoModifier);
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }

    void generateButtonStartsTheQuiz()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QString quiz;
        ModalAnswerer preview = answerModal<QuizPreviewDialog>([&](QuizPreviewDialog *p) {
            quiz = p->quizText();
            p->close();
        });
        withDialog([&](QuizSettingsDialog &d) {
            oneQuestion(d);
            field(d, 3)->setFocus(Qt::TabFocusReason);
            generateButton(d)->setFocus(Qt::TabFocusReason);
            if (key == 0)
                QTest::mouseClick(generateButton(d), Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        QVERIFY2(preview.ok(), qPrintable(preview.failure()));
        QVERIFY(quiz.startsWith(QLatin1String("1-) ")));
        QVERIFY(session->hasProblem());
    }

    void previewControlsAreNamed()
    {
        QuizPreviewDialog preview;
        preview.setQuizText(QStringLiteral("1-) 2 + 3 = ?\r\na)5  b)6  c)4  d)7"));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(nameOf(element<QPlainTextEdit>(preview, "Memo1")), QStringLiteral("Quiz text"));
        QCOMPARE(nameOf(element<QPushButton>(preview, "BitBtn3")), QStringLiteral("Print"));
        QCOMPARE(unnamedControls(preview), QStringList());
    }
};

NUMORA_TEST_MAIN(TestQuizAccessibility)
#include "tst_quizaccessibility.moc"
