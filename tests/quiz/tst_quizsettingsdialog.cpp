// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz settings dialog: its layout, quiz.ini, the count repairs, closing and
// saving; and the quiz it generates through the session, through to the preview.
#include "practice/problems.h"
#include "practice/session.h"
#include "quiz/countfield.h"
#include "quiz/quizcounts.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizprogresspanel.h"
#include "quiz/quizsettingsdialog.h"
#include "quiz/settingsfixture.h"
#include "support/elements.h"
#include "support/fakeclock.h"
#include "support/modal.h"
#include "support/testapplication.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QByteArray DefaultFile =
    "[Level1]\r\nAddition=0\r\nSubtraction=0\r\nMultiplication=0\r\nDivision=0\r\n"
    "[Level2]\r\nAddition=10\r\nSubtraction=10\r\nMultiplication=10\r\nDivision=10\r\n"
    "[Level3]\r\nAddition=0\r\nSubtraction=0\r\nMultiplication=0\r\nDivision=0\r\n";


QPushButton *generateButton(const QWidget &dialog)
{
    return element<QPushButton>(dialog, "Button1");
}

QStatusBar *statusBar(const QWidget &dialog)
{
    return element<QStatusBar>(dialog, "StatusBar1");
}

QStringList fieldTexts(const QWidget &dialog)
{
    QStringList texts;
    for (int i = 1; i <= 12; ++i)
        texts << field(dialog, i)->text();
    return texts;
}

// Counts in the order of the kinds' codes as quiz.ini content.
QByteArray iniWithCounts(const std::array<int, 12> &byKind)
{
    // Field i (level first) holds the count of the kind whose count field is i.
    std::array<int, 12> byField{};
    for (int type = 1; type <= 12; ++type)
        byField[CountFieldOfKind[type - 1]] = byKind[type - 1];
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

// The progress panel while it is up, found among the top-level windows.
QuizProgressPanel *shownPanel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("TForm7") && w->isVisible())
            return qobject_cast<QuizProgressPanel *>(w);
    }
    return nullptr;
}

// Counts the paint events of the progress panel and its elements, the mouse
// and key events that reach other windows, and the previews shown.
class EventCounter : public QObject
{
public:
    int panelPaints = 0;
    int wholeCaptionPaints = 0;   // of the caption's area, not only of the bar in it
    int inputElsewhere = 0;
    int previewsShown = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        const bool onPanel = widget->window()->objectName() == QLatin1String("TForm7");
        switch (event->type()) {
        case QEvent::Paint:
            panelPaints += onPanel;
            wholeCaptionPaints += onPanel && widget->objectName() == QLatin1String("Panel1")
                && static_cast<QPaintEvent *>(event)->region().contains(QPoint(2, 2));
            break;
        case QEvent::Show:
            previewsShown += qobject_cast<QuizPreviewDialog *>(widget) != nullptr;
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Shortcut:
            inputElsewhere += !onPanel;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

class TestQuizSettingsDialog : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QTemporaryDir> configHome;   // the user's config folders
    std::unique_ptr<QWidget> practice;     // stands in for the window that opens the dialog
    std::unique_ptr<PracticeSession> session;
    QStringList &errors = testApplication().errors;
    FakeClock clock{0, 1};   // moves on at every reading
    RandomSource random;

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

    void withDialog(const std::function<void(QuizSettingsDialog &)> &inside)
    {
        // The quiz is made as the practice window makes it, by a flow on the session.
        QuizFlow flow(*session, practice.get());
        withSettingsDialog(&flow, folder->path(), practice.get(), inside);
    }

    // Generates from the dialog and returns the preview's text; the preview is closed.
    // The generation handles events itself before the preview opens, so the answer
    // waits for the preview to be the modal window.
    QString generate(QuizSettingsDialog &dialog)
    {
        QString text;
        ModalAnswerer preview = answerModal<QuizPreviewDialog>([&](QuizPreviewDialog *shown) {
            text = shown->quizText();
            QVERIFY(practice->isVisible());
            QVERIFY(!dialog.isVisible());
            QVERIFY(!QApplication::overrideCursor());
            QTest::keyClick(element<QPlainTextEdit>(*shown, "Memo1"), Qt::Key_Escape);
        });
        QTest::mouseClick(generateButton(dialog), Qt::LeftButton);
        [&] { QVERIFY2(preview.ok(), qPrintable(preview.failure())); }();
        return text;
    }

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        configHome = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome->path()));
        errors.clear();
        // A clock that moves on at every reading keeps generations exact and fast.
        clock.set(45296789);
        practice = std::make_unique<QWidget>();
        practice->show();
        session = std::make_unique<PracticeSession>(clock, random);
    }

    void cleanup()
    {
        practice.reset();
        session.reset();
    }

    void layoutAtOpening()
    {
        withDialog([](QuizSettingsDialog &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Enter Question Pieces"));
            QCOMPARE(d.size(), QSize(266, 197));
            QCOMPARE(d.minimumSize(), d.maximumSize());
            QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QCOMPARE(element<QLabel>(d, "Label1")->text(), QStringLiteral("Addition (+)"));
            QCOMPARE(element<QLabel>(d, "Label4")->text(), QStringLiteral("Division (:)"));
            QCOMPARE(element<QLabel>(d, "Label7")->text(), QStringLiteral("Level 3"));
            QCOMPARE(element<QLabel>(d, "Label7")->pos(), QPoint(218, 3));
            QCOMPARE(field(d, 6)->geometry(), QRect(160, 56, 40, 22));
            QCOMPARE(field(d, 12)->geometry(), QRect(216, 120, 40, 22));
            QCOMPARE(generateButton(d)->geometry(), QRect(104, 152, 153, 25));
            QCOMPARE(generateButton(d)->text(), QStringLiteral("Generate Quiz to Print Now!"));
            QCOMPARE(statusBar(d)->geometry(), QRect(0, 178, 266, 19));
            QCOMPARE(QApplication::focusWidget(), generateButton(d));
            QCOMPARE(fieldTexts(d), (QStringList{"0", "0", "0", "0", "10", "10", "10", "10", "0", "0", "0", "0"}));
            QCOMPARE(statusBar(d)->currentMessage(), QStringLiteral("Total 40 Question(s)"));

            // Tab runs from the button through the fields, column by column.
            QWidget *w = generateButton(d);
            for (int i = 1; i <= 12; ++i) {
                QTest::keyClick(w, Qt::Key_Tab);
                w = QApplication::focusWidget();
                QVERIFY2(field(d, i)->isAncestorOf(w) || w == field(d, i), qPrintable(QString::number(i)));
            }
        });
        // Closing created quiz.ini with the fifteen lines, beside the program
        // only: nothing in the user's config folder.
        QCOMPARE(readIni(), DefaultFile);
        QCOMPARE(QDir(configHome->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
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
            QCOMPARE(statusBar(d)->currentMessage(), total);
        });
    }

    void countAboveTenStaysUntilStepped()
    {
        writeIni("[Level1]\r\nAddition=50\r\nSubtraction=50\r\n");
        withDialog([](QuizSettingsDialog &d) {
            QCOMPARE(field(d, 1)->text(), QStringLiteral("50"));
            QCOMPARE(statusBar(d)->currentMessage(), QStringLiteral("Total 100 Question(s)"));
            QTest::mouseClick(field(d, 1)->downButton(), Qt::LeftButton);
            QCOMPARE(field(d, 1)->text(), QStringLiteral("10"));
            QCOMPARE(statusBar(d)->currentMessage(), QStringLiteral("Total 60 Question(s)"));
            // Moving the focus through a field holds it to the range too.
            field(d, 2)->setFocus();
            generateButton(d)->setFocus();
            QCOMPARE(field(d, 2)->text(), QStringLiteral("10"));
            QCOMPARE(statusBar(d)->currentMessage(), QStringLiteral("Total 20 Question(s)"));
        });
    }

    void totalFollowsTheArrows()
    {
        withDialog([](QuizSettingsDialog &d) {
            QTest::mouseClick(field(d, 1)->upButton(), Qt::LeftButton);
            QCOMPARE(statusBar(d)->currentMessage(), QStringLiteral("Total 41 Question(s)"));
            QTest::mouseClick(field(d, 5)->upButton(), Qt::LeftButton);
            QCOMPARE(field(d, 5)->text(), QStringLiteral("10"));
            QCOMPARE(statusBar(d)->currentMessage(), QStringLiteral("Total 41 Question(s)"));
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(field(d, 9)->downButton(), Qt::LeftButton);
            QCOMPARE(field(d, 9)->text(), QStringLiteral("0"));
        });
        QVERIFY(readIni().startsWith("[Level1]\r\nAddition=1\r\n"));
    }

    void escapeClosesFromTheButtonOnly()
    {
        withDialog([this](QuizSettingsDialog &d) {
            QPointer<QuizSettingsDialog> guard(&d);
            field(d, 3)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(guard && guard->isVisible());
            QVERIFY(!QFile::exists(iniPath()));

            QTest::mouseClick(field(d, 3)->upButton(), Qt::LeftButton);
            generateButton(d)->setFocus();
            QTest::keyClick(generateButton(d), Qt::Key_Escape);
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

    // The generate button asks for the quiz of the fields' counts, by the kind's
    // code, and does nothing else itself: without a flow the dialog stays up.
    void generateAsksForTheCounts()
    {
        QList<QuizGenerator::Counts> asked;
        withSettingsDialog(nullptr, folder->path(), practice.get(), [&](QuizSettingsDialog &d) {
            connect(&d, &QuizSettingsDialog::quizRequested, this,
                    [&](const QuizGenerator::Counts &counts) { asked << counts; });
            for (int i = 1; i <= 12; ++i)
                field(d, i)->setText(QString::number(i));
            QTest::mouseClick(generateButton(d), Qt::LeftButton);
            QVERIFY(d.isVisible());
            QVERIFY(practice->isVisible());
        });
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0], (QuizGenerator::Counts{1, 5, 9, 2, 6, 10, 3, 7, 11, 4, 8, 12}));
        QVERIFY(!session->hasProblem());
    }

    // A quiz.ini that cannot be written: the error shows, the dialog still closes.
    void failedSaveDoesNotTrap()
    {
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("quiz.ini")));   // a folder in its place
        QPointer<QuizSettingsDialog> seen;
        withDialog([&](QuizSettingsDialog &d) {
            seen = &d;
            generateButton(d)->setFocus();
            QTest::keyClick(generateButton(d), Qt::Key_Escape);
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
                field(d, i)->setText(QStringLiteral("0"));
            field(d, 1)->setText(QStringLiteral("1"));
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

        // The session, which the practice window shows, holds the last quiz problem, unanswered.
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        const QString last = lines[lines.size() - 2];
        QCOMPARE(session->question(), last.mid(last.indexOf(QLatin1String(") ")) + 2));
        QCOMPARE(optionsLine(session->answerTexts()), lines.last());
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

    void noCountsLeaveTheSessionAsItWas()
    {
        session->newProblem(ProblemKind(Operation::Multiplication, 3));
        const QString question = session->question();
        const QStringList captions = session->answerTexts();
        withDialog([&](QuizSettingsDialog &d) {
            for (int i = 1; i <= 12; ++i)
                field(d, i)->setText(QStringLiteral("0"));
            QCOMPARE(generate(d), QString());
        });
        QCOMPARE(session->question(), question);
        QCOMPARE(session->answerTexts(), captions);
    }

    // The panel is on screen and drawn before the first question is made; its bar
    // counts every question up to the last; the quiz is the one the generator
    // core makes at the same clock.
    void panelIsDrawnBeforeTheFirstQuestion()
    {
        // A clock that moves on at every reading, but not faster than half a
        // millisecond: the quiz then takes a while, as with the real clock, and
        // the generation hands back to the event loop on the way.
        struct SlowClock : FakeClock {
            using FakeClock::FakeClock;
            quint32 millisecondsOfDay() override
            {
                QThread::usleep(500);
                return FakeClock::millisecondsOfDay();
            }
        };
        const quint32 start = 50000000;
        SlowClock slowClock(start, 1);
        session = std::make_unique<PracticeSession>(slowClock, random);
        writeIni(iniWithCounts({0, 10, 0, 0, 10, 0, 0, 10, 0, 0, 10, 0}));
        EventCounter events;
        qApp->installEventFilter(&events);
        QPointer<QuizProgressPanel> panel;
        int paintsAtFirstQuestion = -1;
        int captionPaintsAtFirstQuestion = -1;
        int captionPaintsAtLastQuestion = -1;
        bool exposedAtFirstQuestion = false;
        bool eventsHandledDuringGeneration = false;
        QList<int> progress;
        QString lastProgressText;
        connect(session.get(), &PracticeSession::problemChanged, this, [&] {
            if (panel) {
                captionPaintsAtLastQuestion = events.wholeCaptionPaints;
                return;
            }
            // Window events are handled between the questions, not only after the last.
            QTimer::singleShot(0, this, [&] { eventsHandledDuringGeneration = panel && panel->isVisible(); });
            panel = shownPanel();
            if (!panel)
                return;
            paintsAtFirstQuestion = events.panelPaints;
            // As when a window that covered the panel goes away: the panel must
            // be drawn again while the quiz is made.
            captionPaintsAtFirstQuestion = events.wholeCaptionPaints;
            element<QLabel>(*panel, "Panel1")->update();
            exposedAtFirstQuestion = panel->windowHandle() && panel->windowHandle()->isExposed();
            auto *bar = element<QProgressBar>(*panel, "Progress");
            connect(bar, &QProgressBar::valueChanged, this, [&progress, &lastProgressText, bar](int value) {
                progress << value;
                lastProgressText = bar->text();
            });
        });
        QString text;
        withDialog([&](QuizSettingsDialog &d) {
            slowClock.set(start);
            text = generate(d);
        });
        qApp->removeEventFilter(&events);
        session->disconnect(this);

        QVERIFY2(paintsAtFirstQuestion > 0, "the panel was not drawn before the first question");
        QVERIFY(exposedAtFirstQuestion);
        QVERIFY(eventsHandledDuringGeneration);
        QVERIFY2(captionPaintsAtLastQuestion > captionPaintsAtFirstQuestion,
                 "the panel was not drawn again during the generation");
        // The bar moves forward a few times a second at most (a screen reader
        // hears every move), and ends full.
        QVERIFY(!progress.isEmpty());
        QVERIFY(std::is_sorted(progress.begin(), progress.end(), std::less_equal<int>()));
        QCOMPARE(progress.last(), 40);
        QCOMPARE(lastProgressText, QStringLiteral("40 of 40 questions"));
        QTRY_VERIFY(!panel);   // closed and freed once the quiz was made

        session.reset();
        FakeClock coreClock(start, 1);
        PracticeSession core(coreClock, random);
        QCOMPARE(text, QuizGenerator(core, countsByKind(countsAtCreation())).run());
    }

    // Clicks, keys and close requests during the generation close nothing, start
    // nothing and reach no hidden window; the quiz comes out whole, once.
    void nothingInterruptsTheGeneration()
    {
        EventCounter events;
        EventCounter whole;
        QPointer<QuizProgressPanel> panel;
        QPointer<QuizSettingsDialog> dialog;
        int questions = 0;
        bool closedEarly = false;
        connect(session.get(), &PracticeSession::problemChanged, this, [&] {
            ++questions;
            if (questions == 5) {
                panel = shownPanel();
                QVERIFY(panel);
                qApp->installEventFilter(&events);
                QTest::mouseClick(panel, Qt::LeftButton);
                QTest::mouseClick(element<QLabel>(*panel, "Panel1"), Qt::LeftButton, {}, QPoint(10, 10));
                QWindow *panelWindow = panel->windowHandle();
                QTest::keyClick(panelWindow, Qt::Key_Escape);
                QTest::keyClick(panelWindow, Qt::Key_Return);
                QTest::keyClick(panelWindow, Qt::Key_F4, Qt::AltModifier);
                // Into the hidden windows: Return would press the generate button,
                // Esc would close the dialog.
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
                QTest::keyClick(practice->windowHandle(), Qt::Key_Return);
                qApp->removeEventFilter(&events);
                // A close as the window manager sends it, and one from the program.
                QVERIFY(!panelWindow->close());
                QVERIFY(!panel->close());
                // The generate button, once more.
                generateButton(*dialog)->click();
            } else if (questions > 5 && (!panel || !panel->isVisible())) {
                closedEarly = true;
            }
        });
        qApp->installEventFilter(&whole);
        QString text;
        withDialog([&](QuizSettingsDialog &d) {
            dialog = &d;
            text = generate(d);
        });
        qApp->removeEventFilter(&whole);
        session->disconnect(this);

        QVERIFY(questions >= 40);
        QVERIFY(!closedEarly);
        QCOMPARE(events.inputElsewhere, 0);
        QCOMPARE(whole.previewsShown, 1);
        const QuizCheck check = checkQuiz(text);
        QVERIFY2(check.failure.isEmpty(), qPrintable(check.failure));
        QCOMPARE(check.kinds.size(), 40);
        QVERIFY(errors.isEmpty());
        QTRY_VERIFY(!panel);
        QVERIFY(practice->isVisible());
    }

    void progressPanel()
    {
        QuizProgressPanel panel;
        QCOMPARE(panel.size(), QSize(416, 95));
        QVERIFY(panel.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(panel.objectName(), QStringLiteral("TForm7"));
        QLabel *caption = element<QLabel>(panel, "Panel1");
        QCOMPARE(caption->text(), QStringLiteral("Generating Random Quiz Questions..."));
        QCOMPARE(caption->font().pixelSize(), 13);
        QCOMPARE(caption->geometry(), QRect(0, 0, 416, 95));
        QVERIFY(panel.testAttribute(Qt::WA_DeleteOnClose));
        // The bar lies inside the panel, under the caption's text.
        auto *bar = element<QProgressBar>(panel, "Progress");
        QCOMPARE(bar->parentWidget(), caption);
        QVERIFY(caption->rect().contains(bar->geometry()));
        const int m = caption->margin();
        const QRect text = caption->style()->itemTextRect(caption->fontMetrics(),
                                                          caption->contentsRect().adjusted(m, m, -m, -m),
                                                          int(caption->alignment()), true, caption->text());
        QVERIFY2(bar->geometry().top() > text.bottom(), qPrintable(QString::number(bar->geometry().top())));
        // The raised frame runs along the panel's edges, not through it.
        QCOMPARE(caption->frameRect(), caption->rect());
    }

    // The raised bevel runs along the panel's edges, with the face inside it,
    // also beside the bar: no line crosses the panel above the bar's bottom.
    void progressPanelBevel()
    {
        QuizProgressPanel panel;
        const QImage image = panel.grab().toImage();
        const QColor face = image.pixelColor(8, 8);
        const int barBottom = element<QProgressBar>(panel, "Progress")->geometry().bottom();
        for (int y = 2; y <= barBottom; ++y)
            QCOMPARE(image.pixelColor(8, y), face);
        QVERIFY(image.pixelColor(200, image.height() - 1) != face);   // the shadow along the bottom
        QVERIFY(image.pixelColor(image.width() - 1, 40) != face);     // and the right edge
        QVERIFY(image.pixelColor(0, 40) != image.pixelColor(image.width() - 1, 40));   // raised: light left, dark right
    }
};

NUMORA_TEST_MAIN(TestQuizSettingsDialog)
#include "tst_quizsettingsdialog.moc"
