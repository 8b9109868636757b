// The quiz settings dialog: its layout, quiz.ini, the count repairs, closing and
// saving; and the quiz generator it runs, through to the preview.
#include "platform/appfolder.h"
#include "platform/cueplayer.h"
#include "platform/errorbox.h"
#include "platform/spinedit.h"
#include "practice/practicewindow.h"
#include "practice/problems.h"
#include "quiz/quizprogresspanel.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizsettingsdialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

const QByteArray DefaultFile =
    "[Level1]\r\nAddition=0\r\nSubtraction=0\r\nMultiplication=0\r\nDivision=0\r\n"
    "[Level2]\r\nAddition=10\r\nSubtraction=10\r\nMultiplication=10\r\nDivision=10\r\n"
    "[Level3]\r\nAddition=0\r\nSubtraction=0\r\nMultiplication=0\r\nDivision=0\r\n";

QStringList fieldTexts(const QuizSettingsDialog &dialog)
{
    QStringList texts;
    for (int i = 1; i <= 12; ++i)
        texts << dialog.countField(i)->text();
    return texts;
}

// Counts in ProblemType order as quiz.ini content.
QByteArray iniWithCounts(const std::array<int, 12> &byKind)
{
    // Field i (level first) holds the count of the kind whose count field is i.
    std::array<int, 12> byField{};
    for (int type = 1; type <= 12; ++type)
        byField[CountFieldOfKind[type - 1] - 1] = byKind[type - 1];
    QByteArray out;
    const char *keys[4] = {"Addition", "Subtraction", "Multiplication", "Division"};
    for (int level = 0; level < 3; ++level) {
        out += "[Level" + QByteArray::number(level + 1) + "]\r\n";
        for (int k = 0; k < 4; ++k)
            out += QByteArray(keys[k]) + "=" + QByteArray::number(byField[level * 4 + k]) + "\r\n";
    }
    return out;
}

// The operands and result of each question of a quiz text, checked line by line.
struct QuizCheck {
    QStringList questions;   // without numbers
    QList<int> kinds;
    QString failure;
};

QuizCheck checkQuiz(const QString &text)
{
    QuizCheck c;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.size() % 3 != 2) {
        c.failure = QStringLiteral("line count %1").arg(lines.size());
        return c;
    }
    static const QRegularExpression question(QStringLiteral("^(\\d+)-\\) (\\d+) ([-+x:]) (\\d+) = \\?$"));
    static const QRegularExpression options(QStringLiteral("^a\\)(\\d+)  b\\)(\\d+)  c\\)(\\d+)  d\\)(\\d+)$"));
    for (int i = 0; i < lines.size(); i += 3) {
        const auto q = question.match(lines[i]);
        const auto o = options.match(lines[i + 1]);
        if (!q.hasMatch() || !o.hasMatch() || (i + 2 < lines.size() && !lines[i + 2].isEmpty())) {
            c.failure = QStringLiteral("bad lines at %1: %2 / %3").arg(i).arg(lines[i], lines[i + 1]);
            return c;
        }
        if (q.captured(1).toInt() != i / 3 + 1) {
            c.failure = QStringLiteral("number %1 at question %2").arg(q.captured(1)).arg(i / 3 + 1);
            return c;
        }
        const int a = q.captured(2).toInt(), b = q.captured(4).toInt();
        const QString sign = q.captured(3);
        const int op = QStringLiteral("+-x:").indexOf(sign);
        const int level = a < 10 ? 1 : (b < 10 ? 2 : 3);
        c.kinds << op * 3 + level;
        const int right = sign == "+" ? a + b : sign == "-" ? a - b : sign == "x" ? a * b : a / b;
        QSet<QString> answers;
        int rightCount = 0;
        for (int k = 1; k <= 4; ++k) {
            answers.insert(o.captured(k));
            rightCount += o.captured(k) == QString::number(right);
        }
        if (answers.size() != 4 || rightCount != 1) {
            c.failure = QStringLiteral("options of %1: %2").arg(lines[i], lines[i + 1]);
            return c;
        }
        c.questions << lines[i].mid(lines[i].indexOf('-'));
    }
    return c;
}

} // namespace

class TestQopt : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<PracticeWindow> practice;
    QStringList errors;
    quint32 clock = 0;

    QString iniPath() const { return folder->filePath(QStringLiteral("quiz.ini")); }

    void writeIni(const QByteArray &content)
    {
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QByteArray readIni() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Opens the dialog through the menu, runs `inside` while it is up, and returns
    // once the dialog has closed.
    void withDialog(const std::function<void(QuizSettingsDialog &)> &inside)
    {
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QuizSettingsDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            ran = true;
            QPointer<QuizSettingsDialog> guard(dialog);
            inside(*dialog);
            if (guard)   // a test that leaves it open: close it as the title bar would
                guard->close();
        });
        practice->m_quizSettingsAction->trigger();
        QVERIFY(ran);
    }

    // Generates from the dialog and returns the preview's text; the preview is closed.
    // The generation handles events itself before the preview opens, so the answer
    // waits for the preview to be the modal window.
    QString generate(QuizSettingsDialog &dialog)
    {
        QString text;
        bool sawPreview = false;
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *preview = qobject_cast<QuizPreviewDialog *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            poll.stop();
            sawPreview = true;
            text = preview->quizText();
            QVERIFY(practice->isVisible());
            QVERIFY(!dialog.isVisible());
            QVERIFY(!QApplication::overrideCursor());
            QTest::keyClick(preview->m_editor, Qt::Key_Escape);
        });
        poll.start();
        QTest::mouseClick(dialog.m_generateButton, Qt::LeftButton);
        [&] { QVERIFY(sawPreview); }();
        return text;
    }

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        setAppFolder(folder->path());
        errors.clear();
        setErrorBoxHandler([this](const QString &m) { errors << m; });
        CuePlayer::setObserver([](const QString &) {});
        // A clock that moves on at every reading keeps generations exact and fast.
        clock = 45296789;
        setClock([this] { return clock++; });
        practice = std::make_unique<PracticeWindow>();
        practice->show();
    }

    void cleanup()
    {
        practice.reset();
        setClock({});
        setErrorBoxHandler({});
        CuePlayer::setObserver({});
        setAppFolder({});
    }

    void layoutAtOpening()
    {
        withDialog([](QuizSettingsDialog &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Enter Question Pieces"));
            QCOMPARE(d.size(), QSize(266, 197));
            QCOMPARE(d.minimumSize(), d.maximumSize());
            QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QCOMPARE(d.m_operationLabels[0]->text(), QStringLiteral("Addition (+)"));
            QCOMPARE(d.m_operationLabels[3]->text(), QStringLiteral("Division (:)"));
            QCOMPARE(d.m_levelLabels[2]->text(), QStringLiteral("Level 3"));
            QCOMPARE(d.m_levelLabels[2]->pos(), QPoint(218, 3));
            QCOMPARE(d.m_countFields[5]->geometry(), QRect(160, 56, 40, 22));
            QCOMPARE(d.m_countFields[11]->geometry(), QRect(216, 120, 40, 22));
            QCOMPARE(d.m_generateButton->geometry(), QRect(104, 152, 153, 25));
            QCOMPARE(d.m_generateButton->text(), QStringLiteral("Generate Quiz to Print Now!"));
            QCOMPARE(d.m_statusBar->geometry(), QRect(0, 178, 266, 19));
            QCOMPARE(QApplication::focusWidget(), d.m_generateButton);
            QCOMPARE(fieldTexts(d), (QStringList{"0", "0", "0", "0", "10", "10", "10", "10", "0", "0", "0", "0"}));
            QCOMPARE(d.m_statusBar->currentMessage(), QStringLiteral("Total 40 Question(s)"));

            // Tab runs from the button through the fields, column by column.
            QWidget *w = d.m_generateButton;
            for (int i = 1; i <= 12; ++i) {
                QTest::keyClick(w, Qt::Key_Tab);
                w = QApplication::focusWidget();
                QVERIFY2(d.countField(i)->isAncestorOf(w) || w == d.countField(i), qPrintable(QString::number(i)));
            }
        });
        // Closing created quiz.ini with the fifteen lines.
        QCOMPARE(readIni(), DefaultFile);
    }

    void loadingQuizIni_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("total");
        QTest::newRow("no second level")
            << QByteArray("[Level1]\r\nAddition=5\r\n")
            << QStringList{"5", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"} << "Total 5 Question(s)";
        QTest::newRow("empty first count keeps the values at creation")
            << QByteArray("[Level1]\r\nAddition=\r\nSubtraction=3\r\n[Level2]\r\nAddition=4\r\n")
            << QStringList{"0", "0", "0", "0", "10", "10", "10", "10", "0", "0", "0", "0"} << "Total 40 Question(s)";
        QTest::newRow("missing first count keeps the values at creation")
            << QByteArray("[Level1]\r\nSubtraction=3\r\n")
            << QStringList{"0", "0", "0", "0", "10", "10", "10", "10", "0", "0", "0", "0"} << "Total 40 Question(s)";
        QTest::newRow("repairs")
            << QByteArray("[Level1]\nAddition=150\nSubtraction=-3\nMultiplication=abc\nDivision=7\n"
                          "[Level2]\nAddition= 12 \nSubtraction=+4\nMultiplication=99\nDivision=100\n"
                          "[level3]\naddition=1\nSUBTRACTION=2\nMultiplication=\nDivision=3x\n")
            << QStringList{"99", "0", "0", "7", "12", "+4", "99", "99", "1", "2", "0", "0"} << "Total 323 Question(s)";
    }

    void loadingQuizIni()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, fields);
        QFETCH(QString, total);
        writeIni(content);
        withDialog([&](QuizSettingsDialog &d) {
            QCOMPARE(fieldTexts(d), fields);
            QCOMPARE(d.m_statusBar->currentMessage(), total);
        });
    }

    void countAboveTenStaysUntilStepped()
    {
        writeIni("[Level1]\r\nAddition=50\r\nSubtraction=50\r\n");
        withDialog([](QuizSettingsDialog &d) {
            QCOMPARE(d.m_countFields[0]->text(), QStringLiteral("50"));
            QCOMPARE(d.m_statusBar->currentMessage(), QStringLiteral("Total 100 Question(s)"));
            QTest::mouseClick(d.m_countFields[0]->downButton(), Qt::LeftButton);
            QCOMPARE(d.m_countFields[0]->text(), QStringLiteral("10"));
            QCOMPARE(d.m_statusBar->currentMessage(), QStringLiteral("Total 60 Question(s)"));
            // Moving the focus through a field holds it to the range too.
            d.m_countFields[1]->setFocus();
            d.m_generateButton->setFocus();
            QCOMPARE(d.m_countFields[1]->text(), QStringLiteral("10"));
            QCOMPARE(d.m_statusBar->currentMessage(), QStringLiteral("Total 20 Question(s)"));
        });
    }

    void totalFollowsTheArrows()
    {
        withDialog([](QuizSettingsDialog &d) {
            QTest::mouseClick(d.m_countFields[0]->upButton(), Qt::LeftButton);
            QCOMPARE(d.m_statusBar->currentMessage(), QStringLiteral("Total 41 Question(s)"));
            QTest::mouseClick(d.m_countFields[4]->upButton(), Qt::LeftButton);
            QCOMPARE(d.m_countFields[4]->text(), QStringLiteral("10"));
            QCOMPARE(d.m_statusBar->currentMessage(), QStringLiteral("Total 41 Question(s)"));
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(d.m_countFields[8]->downButton(), Qt::LeftButton);
            QCOMPARE(d.m_countFields[8]->text(), QStringLiteral("0"));
        });
        QVERIFY(readIni().startsWith("[Level1]\r\nAddition=1\r\n"));
    }

    void escapeClosesFromTheButtonOnly()
    {
        withDialog([](QuizSettingsDialog &d) {
            QPointer<QuizSettingsDialog> guard(&d);
            d.m_countFields[2]->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(guard && guard->isVisible());
            QVERIFY(!QFile::exists(appFilePath(QStringLiteral("quiz.ini"))));

            QTest::mouseClick(d.m_countFields[2]->upButton(), Qt::LeftButton);
            d.m_generateButton->setFocus();
            QTest::keyClick(d.m_generateButton, Qt::Key_Escape);
            QVERIFY(!guard || !guard->isVisible());
        });
        QVERIFY(readIni().startsWith("[Level1]\r\nAddition=0\r\nSubtraction=0\r\nMultiplication=1\r\n"));
    }

    void keepsTheRestOfQuizIni()
    {
        writeIni("; counts for the quiz\r\n[Level1]\r\nAddition=2\r\n\r\n[Other]\r\nKey=Value\r\n");
        withDialog([](QuizSettingsDialog &) {});
        const QByteArray saved = readIni();
        QVERIFY(saved.startsWith("; counts for the quiz\r\n[Level1]\r\nAddition=2\r\nSubtraction=0\r\n"));
        QVERIFY(saved.contains("[Other]\r\nKey=Value\r\n"));
    }

    // A quiz.ini that cannot be written: the error shows, the dialog still closes.
    void failedSaveDoesNotTrap()
    {
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("quiz.ini")));   // a folder in its place
        QPointer<QuizSettingsDialog> seen;
        withDialog([&](QuizSettingsDialog &d) {
            seen = &d;
            d.m_generateButton->setFocus();
            QTest::keyClick(d.m_generateButton, Qt::Key_Escape);
        });
        QTRY_VERIFY(!seen);
        QCOMPARE(errors, QStringList{QStringLiteral("Unable to write to ") + iniPath()});
        QVERIFY(practice->isEnabled());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void failedSaveAfterAGenerationDoesNotTrap()
    {
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("quiz.ini")));
        QPointer<QuizSettingsDialog> seen;
        withDialog([&](QuizSettingsDialog &d) {
            seen = &d;
            for (int i = 5; i <= 8; ++i)
                d.countField(i)->setText(QStringLiteral("0"));
            d.m_countFields[0]->setText(QStringLiteral("1"));
            QCOMPARE(generate(d).count(QStringLiteral("\r\n")), 1);
        });
        QTRY_VERIFY(!seen);
        QCOMPARE(errors.size(), 1);
        QVERIFY(practice->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void generation_data()
    {
        QTest::addColumn<QList<int>>("counts");       // by ProblemType
        QTest::addColumn<QList<int>>("kinds");        // expected kind of each question, in order
        QTest::newRow("single question") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0} << QList<int>{10};
        QTest::newRow("numbering across kinds") << QList<int>{2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}
                                                << QList<int>{1, 1, 4};
        QTest::newRow("ProblemType order, not field order")
            << QList<int>{0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0} << QList<int>{3, 4};
        QList<int> defaults;
        for (int k : {2, 5, 8, 11})
            for (int i = 0; i < 10; ++i)
                defaults << k;
        QTest::newRow("defaults") << QList<int>{0, 10, 0, 0, 10, 0, 0, 10, 0, 0, 10, 0} << defaults;
        QList<int> tenDivisions(10, 10);
        QTest::newRow("ten of 23 divisions") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0} << tenDivisions;
    }

    void generation()
    {
        QFETCH(QList<int>, counts);
        QFETCH(QList<int>, kinds);
        std::array<int, 12> byKind{};
        std::copy(counts.begin(), counts.end(), byKind.begin());
        writeIni(iniWithCounts(byKind));
        QString text;
        withDialog([&](QuizSettingsDialog &d) { text = generate(d); });

        const QuizCheck check = checkQuiz(text);
        QVERIFY2(check.failure.isEmpty(), qPrintable(check.failure));
        QCOMPARE(check.kinds, kinds);
        QCOMPARE(QSet<QString>(check.questions.begin(), check.questions.end()).size(), check.questions.size());
        QVERIFY(!text.startsWith(QLatin1Char('\r')) && !text.endsWith(QLatin1Char('\n')));

        // The practice window holds the last quiz problem, unanswered.
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        const QString last = lines[lines.size() - 2];
        QCOMPARE(practice->m_questionLabel->text(), last.mid(last.indexOf(QLatin1String(") ")) + 2));
        QCOMPARE(optionsLine(practice->answerTexts()), lines.last());
        QVERIFY(practice->m_nextButton->isHidden());
        QVERIFY(practice->isEnabled());
    }

    // Counts beyond what a kind can give end with every question of that kind.
    void countsBeyondTheKindsQuestions()
    {
        writeIni(iniWithCounts({99, 0, 0, 99, 0, 0, 0, 0, 0, 99, 99, 0}));
        QString text;
        withDialog([&](QuizSettingsDialog &d) { text = generate(d); });
        const QuizCheck check = checkQuiz(text);
        QVERIFY2(check.failure.isEmpty(), qPrintable(check.failure));
        QCOMPARE(check.kinds.count(1), 81);
        QCOMPARE(check.kinds.count(4), 45);
        QCOMPARE(check.kinds.count(10), 23);
        QCOMPARE(check.kinds.count(11), 58);
        QCOMPARE(QSet<QString>(check.questions.begin(), check.questions.end()).size(), 81 + 45 + 23 + 58);
        // The counts saved are the ones the quiz was made from.
        QVERIFY(readIni().startsWith("[Level1]\r\nAddition=99\r\nSubtraction=99\r\nMultiplication=0\r\nDivision=99\r\n"));
    }

    void noCountsLeaveThePracticeWindowAsItWas()
    {
        practice->m_levelActions[8]->trigger();
        const QString question = practice->m_questionLabel->text();
        const QStringList captions = practice->answerTexts();
        withDialog([&](QuizSettingsDialog &d) {
            for (int i = 1; i <= 12; ++i)
                d.countField(i)->setText(QStringLiteral("0"));
            QCOMPARE(generate(d), QString());
        });
        QCOMPARE(practice->m_questionLabel->text(), question);
        QCOMPARE(practice->answerTexts(), captions);
    }

    void progressPanel()
    {
        QuizProgressPanel panel;
        QCOMPARE(panel.size(), QSize(416, 95));
        QVERIFY(panel.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(panel.m_caption->text(), QStringLiteral("Generating Random Quiz Questions..."));
        QCOMPARE(panel.m_caption->font().pixelSize(), 13);
        QCOMPARE(panel.m_caption->geometry(), QRect(0, 0, 416, 95));
        QVERIFY(panel.testAttribute(Qt::WA_DeleteOnClose));
    }
};

QTEST_MAIN(TestQopt)
#include "tst_quizsettingsdialog.moc"
