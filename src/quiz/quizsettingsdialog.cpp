#include "quiz/quizsettingsdialog.h"

#include "platform/announcer.h"
#include "platform/errorbox.h"
#include "platform/look.h"
#include "platform/spinedit.h"
#include "quiz/quizgenerator.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizprogresspanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {

// The places of the count fields, in their order: level first, then operation.
QPoint countFieldPlace(int field)
{
    return {104 + 56 * (field / 4), 24 + 32 * (field % 4)};
}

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

QuizSettingsDialog::QuizSettingsDialog(PracticeSession &session, QWidget *parent)
    : QDialog(parent), m_session(session), m_countsFiles(countsFiles())
{
    setObjectName(QStringLiteral("TForm3"));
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
    auto label = [this](const char *text, const char *name, int left, int top) {
        auto *l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->move(left, top);
        l->adjustSize();
        return l;
    };
    m_operationLabels[0] = label("Addition (+)", "Label1", 8, 28);
    m_operationLabels[1] = label("Subtraction (-)", "Label2", 8, 60);
    m_operationLabels[2] = label("Multiplication (x)", "Label3", 8, 92);
    m_operationLabels[3] = label("Division (:)", "Label4", 8, 124);
    m_levelLabels[0] = label("Level 1", "Label5", 106, 3);
    m_levelLabels[1] = label("Level 2", "Label6", 162, 3);
    m_levelLabels[2] = label("Level 3", "Label7", 218, 3);

    m_generateButton = new QPushButton(QStringLiteral("Generate Quiz to Print Now!"), this);
    m_generateButton->setObjectName(QStringLiteral("Button1"));
    m_generateButton->setGeometry(104, 152, 153, 25);
    connect(m_generateButton, &QPushButton::clicked, this, guarded(this, &QuizSettingsDialog::generateQuiz));

    // A count field is named by its column and row, as a sighted user reads the
    // grid: "Level 1 Addition".
    const QString operations[4] = {tr("Addition"), tr("Subtraction"), tr("Multiplication"), tr("Division")};
    const CountTexts atCreation = countsAtCreation();
    QWidget *previous = m_generateButton;
    for (int i = 0; i < CountFieldCount; ++i) {
        auto *field = new SpinEdit(this);
        field->setObjectName(QStringLiteral("SpinEdit%1").arg(i + 1));
        field->setGeometry(QRect(countFieldPlace(i), QSize(40, 22)));
        field->setAccessibleName(tr("Level %1 %2", "count field: the level's number, then the operation")
                                     .arg(i / 4 + 1)
                                     .arg(operations[i % 4]));
        field->setText(atCreation[i]);
        connect(field, &SpinEdit::changed, this, [this, field] { repairCount(field); });
        setTabOrder(previous, field);
        previous = field;
        m_countFields[i] = field;
    }

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->setGeometry(0, 197 - 19, 266, 19);
    // The total is the status bar's name and every field's description, read
    // with the field; a user stepping a field hears the new total after the
    // new value.
    auto *announcer = new Announcer(this);
    connect(m_statusBar, &QStatusBar::messageChanged, this, [this, announcer](const QString &total) {
        const QString spoken = tr("%1", "count field's description: the total of the status bar").arg(total);
        m_statusBar->setAccessibleName(spoken);
        for (SpinEdit *field : m_countFields)
            field->setAccessibleDescription(spoken);
        if (isVisible() && qobject_cast<SpinEdit *>(focusWidget()))
            announcer->announce(spoken);
    });

    m_generateButton->setFocus();
}

CountTexts QuizSettingsDialog::countTexts() const
{
    CountTexts texts;
    for (int i = 0; i < CountFieldCount; ++i)
        texts[i] = m_countFields[i]->text();
    return texts;
}

// Loads the twelve counts, but only from a quiz.ini that has a level 1 addition
// count: the one beside the program or the user's, whichever was saved last.
// Each text set is repaired at once by its field's change handler.
void QuizSettingsDialog::loadCounts()
{
    if (const std::optional<CountTexts> loaded = ::loadCounts(m_countsFiles)) {
        for (int i = 0; i < CountFieldCount; ++i)
            m_countFields[i]->setText((*loaded)[i]);
    }
    showTotal();
}

// SpinEdit1Change .. SpinEdit12Change: a count is a number from 0 to 99.
void QuizSettingsDialog::repairCount(SpinEdit *field)
{
    field->setText(repairedCount(field->text()));
    showTotal();
}

void QuizSettingsDialog::showTotal()
{
    m_statusBar->showMessage(QStringLiteral("Total %1 Question(s)").arg(totalOf(countTexts())));
}

void QuizSettingsDialog::done(int result)
{
    saveOnClose();
    QDialog::done(result);
}

void QuizSettingsDialog::saveOnClose()
{
    try {
        // Beside the program where it can be written, else in the user's config folder.
        saveCounts(m_countsFiles, countTexts());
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
    // Return and Enter reach the dialog only from elsewhere than the generate
    // button, which takes them itself: they must not start a generation, which
    // cannot be stopped, from a count field.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Esc closes from the button or the dialog itself, never from a count field.
    QWidget *focus = focusWidget();
    if (!focus || focus == this || focus == m_generateButton)
        close();
}

// Generates the quiz, kind by kind, through the session's problems, then shows
// it in a new preview. The dialog closes, and saves its counts, once the
// preview has closed.
void QuizSettingsDialog::generateQuiz()
{
    // The dialog is hidden while it generates; a click or key that still
    // reaches its button then starts nothing.
    if (m_generating)
        return;
    m_generating = true;
    QWidget *practice = parentWidget();
    if (practice)
        practice->hide();
    hide();
    auto *panel = new QuizProgressPanel;
    panel->show();
    BusyCursor busy;

    auto *preview = new QuizPreviewDialog(practice);
    QuizGenerator generator(m_session, countsByKind(countTexts()));
    panel->generate(generator);
    preview->setQuizText(generator.text());

    panel->finish();
    if (practice) {
        practice->show();
        practice->raise();
        practice->activateWindow();
    }
    busy.restore();
    preview->exec();
    done(QDialog::Rejected);
}
