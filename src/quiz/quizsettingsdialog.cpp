#include "quiz/quizsettingsdialog.h"

#include "platform/appfolder.h"
#include "platform/errorbox.h"
#include "platform/look.h"
#include "platform/spinedit.h"
#include "practice/practicewindow.h"
#include "practice/problems.h"
#include "quiz/quizprogresspanel.h"
#include "quiz/quizpreviewdialog.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

namespace {

struct CountKey {
    const char *section;
    const char *key;
    int valueAtCreation;
    QPoint place;
};

// The count fields: level first, then operation.
constexpr CountKey countKeys[12] = {
    {"Level1", "Addition", 0, {104, 24}},       {"Level1", "Subtraction", 0, {104, 56}},
    {"Level1", "Multiplication", 0, {104, 88}}, {"Level1", "Division", 0, {104, 120}},
    {"Level2", "Addition", 10, {160, 24}},      {"Level2", "Subtraction", 10, {160, 56}},
    {"Level2", "Multiplication", 10, {160, 88}}, {"Level2", "Division", 10, {160, 120}},
    {"Level3", "Addition", 0, {216, 24}},       {"Level3", "Subtraction", 0, {216, 56}},
    {"Level3", "Multiplication", 0, {216, 88}}, {"Level3", "Division", 0, {216, 120}},
};

// The hourglass for as long as it is in scope, or until restored.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { restore(); }
    void restore()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

} // namespace

QuizSettingsDialog::QuizSettingsDialog(PracticeWindow &practice, QWidget *parent)
    : QDialog(parent), m_practice(practice), m_ini(appFilePath(QStringLiteral("quiz.ini")))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Enter Question Pieces"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(266, 197);
    createElements();
    loadCounts();
}

void QuizSettingsDialog::createElements()
{
    auto label = [this](const char *text, int left, int top) {
        auto *l = new QLabel(QString::fromLatin1(text), this);
        l->move(left, top);
        l->adjustSize();
        return l;
    };
    m_operationLabels[0] = label("Addition (+)", 8, 28);
    m_operationLabels[1] = label("Subtraction (-)", 8, 60);
    m_operationLabels[2] = label("Multiplication (x)", 8, 92);
    m_operationLabels[3] = label("Division (:)", 8, 124);
    m_levelLabels[0] = label("Level 1", 106, 3);
    m_levelLabels[1] = label("Level 2", 162, 3);
    m_levelLabels[2] = label("Level 3", 218, 3);

    m_generateButton = new QPushButton(QStringLiteral("Generate Quiz to Print Now!"), this);
    m_generateButton->setGeometry(104, 152, 153, 25);
    connect(m_generateButton, &QPushButton::clicked, this, guarded(this, &QuizSettingsDialog::generateQuiz));

    SpinEdit **fields[12] = {&m_countFields[0], &m_countFields[1], &m_countFields[2], &m_countFields[3], &m_countFields[4], &m_countFields[5],
                             &m_countFields[6], &m_countFields[7], &m_countFields[8], &m_countFields[9], &m_countFields[10], &m_countFields[11]};
    QWidget *previous = m_generateButton;
    for (int i = 0; i < 12; ++i) {
        auto *field = new SpinEdit(this);
        field->setGeometry(QRect(countKeys[i].place, QSize(40, 22)));
        field->setText(QString::number(countKeys[i].valueAtCreation));
        connect(field, &SpinEdit::changed, this, [this, field] { repairCount(field); });
        setTabOrder(previous, field);
        previous = field;
        *fields[i] = field;
    }

    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->setGeometry(0, 197 - 19, 266, 19);

    m_generateButton->setFocus();
}

SpinEdit *QuizSettingsDialog::countField(int number) const
{
    SpinEdit *const fields[12] = {m_countFields[0], m_countFields[1], m_countFields[2], m_countFields[3], m_countFields[4], m_countFields[5],
                                  m_countFields[6], m_countFields[7], m_countFields[8], m_countFields[9], m_countFields[10], m_countFields[11]};
    return fields[number - 1];
}

// Loads the twelve counts, but only from a quiz.ini that has a level 1 addition count.
void QuizSettingsDialog::loadCounts()
{
    const QString first = m_ini.readString(QStringLiteral("Level1"), QStringLiteral("Addition"), QString());
    if (!first.isEmpty()) {
        for (int i = 0; i < 12; ++i) {
            const QString value = m_ini.readString(QLatin1String(countKeys[i].section),
                                                   QLatin1String(countKeys[i].key), QString());
            countField(i + 1)->setText(value);
        }
    }
    showTotal();
}

// SpinEdit1Change .. SpinEdit12Change: a count is a number from 0 to 99.
void QuizSettingsDialog::repairCount(SpinEdit *field)
{
    if (const std::optional<int> value = wholeNumber(field->text())) {
        if (*value < 0)
            field->setText(QStringLiteral("0"));
        else if (*value > 99)
            field->setText(QStringLiteral("99"));
    } else {
        field->setText(QStringLiteral("0"));
    }
    showTotal();
}

void QuizSettingsDialog::showTotal()
{
    int total = 0;
    for (int i = 1; i <= 12; ++i)
        total += wholeNumber(countField(i)->text()).value_or(0);
    m_statusBar->showMessage(QStringLiteral("Total %1 Question(s)").arg(total));
}

void QuizSettingsDialog::saveCounts()
{
    for (int i = 0; i < 12; ++i)
        m_ini.writeString(QLatin1String(countKeys[i].section), QLatin1String(countKeys[i].key),
                          countField(i + 1)->text());
}

void QuizSettingsDialog::done(int result)
{
    saveOnClose();
    QDialog::done(result);
}

void QuizSettingsDialog::saveOnClose()
{
    try {
        saveCounts();
    } catch (const std::exception &error) {
        // The dialog closes all the same: a folder that cannot be written must not
        // keep the user in a dialog that can never be left.
        showErrorBox(QString::fromUtf8(error.what()));
    }
}

void QuizSettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreAtFirstShow(this);
}

void QuizSettingsDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Esc closes from the button or the dialog itself, never from a count field.
    QWidget *focus = focusWidget();
    if (focus == m_generateButton)
        closeOnEscapeFromButton(event);
    else if (!focus || focus == this)
        closeOnEscape(event);
}

void QuizSettingsDialog::closeOnEscape(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
}

void QuizSettingsDialog::closeOnEscapeFromButton(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
}

bool QuizSettingsDialog::isRepeat(const QString &candidateLine) const
{
    return m_quiz.contains(candidateLine);
}

// Generates the quiz: every kind in ProblemType order, through the practice
// window's own generators, then shows it in a new preview.
void QuizSettingsDialog::generateQuiz()
{
    m_practice.hide();
    hide();
    auto *panel = new QuizProgressPanel;
    panel->show();
    QCoreApplication::processEvents();
    BusyCursor busy;
    QCoreApplication::processEvents();

    auto *preview = new QuizPreviewDialog(&m_practice);
    m_quiz = QuizText();
    qint64 questionNumber = 1;
    for (int problemType = 1; problemType <= KindCount; ++problemType)
        takeTurn(problemType, questionNumber);
    preview->setQuizText(m_quiz.text());
    m_quiz = QuizText();

    panel->close();
    m_practice.show();
    m_practice.raise();
    m_practice.activateWindow();
    busy.restore();
    preview->exec();
    // The dialog's own close, which saves the counts, follows the preview's.
    done(QDialog::Rejected);
}

void QuizSettingsDialog::takeTurn(int problemType, qint64 &questionNumber)
{
    SpinEdit *field = countField(CountFieldOfKind[problemType - 1]);
    const int count = wholeNumber(field->text()).value_or(0);
    if (count <= 0)
        return;
    // A kind cannot give more different questions than it has; once it has given
    // them all, its turn is over.
    const int wanted = std::min(count, kindOf(problemType).differentQuestions);
    QAction *item = m_practice.levelAction(problemType);
    int accepted = 0;
    bool first = true;
    quint32 reading = 0;
    while (accepted < wanted) {
        // Within one clock reading every run makes the same problem again.
        if (!first)
            waitForClockChange(reading);
        first = false;
        reading = clockMillisecondsOfDay();
        item->trigger();
        const QString candidate = questionLine(questionNumber, problemType, Number1, Number2);
        if (isRepeat(candidate))
            continue;
        const QStringList captions = m_practice.answerTexts();
        m_quiz.append(candidate, optionsLine(captions));
        ++questionNumber;
        ++accepted;
    }
}
