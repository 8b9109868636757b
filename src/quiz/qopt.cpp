/*
 * Lets the user set how many questions of each operation and level go into a quiz, in twelve count
 * fields that are loaded from and saved to quiz.ini. The constructor builds the widgets before
 * FormCreate loads the counts, and every change is repaired to the range 0 to 99 and the total is
 * shown in the status bar. Generate hides the windows, builds the quiz kind by kind in m_quiz
 * through the practice window's level actions, and hands the text to a new preview. m_quiz is
 * cleared before and after that run, and Aynimi and takeTurn read and extend it in between. Every
 * close that passes through done writes the counts back to quiz.ini.
 */
#include "quiz/qopt.h"

#include "platform/appfolder.h"
#include "platform/errorbox.h"
#include "platform/look.h"
#include "platform/spinedit.h"
#include "practice/main.h"
#include "practice/problems.h"
#include "quiz/gen.h"
#include "quiz/ppre.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

namespace {

// One count field: its quiz.ini section and key, the text it shows when created, and its top-left
// position in the dialog.
struct CountKey {
    const char *section;
    const char *key;
    int valueAtCreation;
    QPoint place;
};

// SpinEdit1 .. SpinEdit12: level first, then operation.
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
    // The cursor override starts in the constructor, and m_on records that it has not yet been
    // undone.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { restore(); }
    void restore()
    {
        // m_on makes the restore happen at most once, so calling restore before the destructor
        // runs does not pop the override twice.
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

} // namespace

TForm3::TForm3(TForm1 &practice, QWidget *parent)
    : QDialog(parent), m_practice(practice), m_ini(appFilePath(QStringLiteral("quiz.ini")))
{
    // The dialog frees itself on close, so nothing else may keep using it after done.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Enter Question Pieces"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The status bar geometry below is placed from this fixed height, at 197 - 19.
    setFixedSize(266, 197);
    createElements();
    FormCreate();
}

void TForm3::createElements()
{
    auto label = [this](const char *text, int left, int top) {
        auto *l = new QLabel(QString::fromLatin1(text), this);
        l->move(left, top);
        // adjustSize fits each label to its text from the given top-left corner.
        l->adjustSize();
        return l;
    };
    Label1 = label("Addition (+)", 8, 28);
    Label2 = label("Subtraction (-)", 8, 60);
    Label3 = label("Multiplication (x)", 8, 92);
    Label4 = label("Division (:)", 8, 124);
    Label5 = label("Level 1", 106, 3);
    Label6 = label("Level 2", 162, 3);
    Label7 = label("Level 3", 218, 3);

    Button1 = new QPushButton(QStringLiteral("Generate Quiz to Print Now!"), this);
    Button1->setGeometry(104, 152, 153, 25);
    connect(Button1, &QPushButton::clicked, this, guarded(this, &TForm3::Button1Click));

    // Pointers to the members let the loop fill SpinEdit1 to SpinEdit12 in countKeys order.
    SpinEdit **fields[12] = {&SpinEdit1, &SpinEdit2, &SpinEdit3, &SpinEdit4, &SpinEdit5, &SpinEdit6,
                             &SpinEdit7, &SpinEdit8, &SpinEdit9, &SpinEdit10, &SpinEdit11, &SpinEdit12};
    // The tab chain starts at Button1, then runs down the Level 1 column, then Level 2, then Level
    // 3.
    QWidget *previous = Button1;
    for (int i = 0; i < 12; ++i) {
        auto *field = new SpinEdit(this);
        field->setGeometry(QRect(countKeys[i].place, QSize(40, 22)));
        // Before anything is loaded, the Level 2 fields show 10 and the others 0, a total of 40.
        field->setText(QString::number(countKeys[i].valueAtCreation));
        // Every change repairs the field it came from and refreshes the total.
        connect(field, &SpinEdit::changed, this, [this, field] { repairCount(field); });
        setTabOrder(previous, field);
        previous = field;
        *fields[i] = field;
    }

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, 197 - 19, 266, 19);

    Button1->setFocus();
}

SpinEdit *TForm3::countField(int number) const
{
    SpinEdit *const fields[12] = {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4, SpinEdit5, SpinEdit6,
                                  SpinEdit7, SpinEdit8, SpinEdit9, SpinEdit10, SpinEdit11, SpinEdit12};
    // number is 1-based and must be from 1 to 12.
    return fields[number - 1];
}

// Loads the twelve counts, but only from a quiz.ini that has a level 1 addition count.
void TForm3::FormCreate()
{
    const QString first = m_ini.readString(QStringLiteral("Level1"), QStringLiteral("Addition"), QString());
    // An empty Level1 Addition value is taken to mean nothing was saved, so the creation values
    // stay. Otherwise every field takes its stored text, and a key that is missing gives an empty
    // text.
    if (!first.isEmpty()) {
        for (int i = 0; i < 12; ++i) {
            const QString value = m_ini.readString(QLatin1String(countKeys[i].section),
                                                   QLatin1String(countKeys[i].key), QString());
            countField(i + 1)->setText(value);
        }
    }
    // The total is computed even when nothing was loaded, so the status bar is never blank.
    CountQuestions();
}

// SpinEdit1Change .. SpinEdit12Change: a count is a number from 0 to 99.
void TForm3::repairCount(SpinEdit *field)
{
    // A text that is not a whole number becomes "0". Out-of-range numbers are clamped, so "-3"
    // becomes "0" and "150" becomes "99".
    if (const std::optional<int> value = wholeNumber(field->text())) {
        if (*value < 0)
            field->setText(QStringLiteral("0"));
        else if (*value > 99)
            field->setText(QStringLiteral("99"));
    } else {
        field->setText(QStringLiteral("0"));
    }
    CountQuestions();
}

void TForm3::CountQuestions()
{
    int total = 0;
    for (int i = 1; i <= 12; ++i)
        total += wholeNumber(countField(i)->text()).value_or(0);
    StatusBar1->showMessage(QStringLiteral("Total %1 Question(s)").arg(total));
}

void TForm3::IniUpdate()
{
    // The texts are saved exactly as the fields show them.
    for (int i = 0; i < 12; ++i)
        m_ini.writeString(QLatin1String(countKeys[i].section), QLatin1String(countKeys[i].key),
                          countField(i + 1)->text());
}

void TForm3::done(int result)
{
    // The counts are saved before the base class ends the dialog, whatever the result.
    FormClose();
    QDialog::done(result);
}

void TForm3::FormClose()
{
    try {
        IniUpdate();
    } catch (const std::exception &error) {
        // The dialog closes all the same: a folder that cannot be written must not
        // keep the user in a dialog that can never be left.
        showErrorBox(QString::fromUtf8(error.what()));
    }
}

void TForm3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreAtFirstShow(this);
}

void TForm3::keyPressEvent(QKeyEvent *event)
{
    // Escape is never passed to QDialog here, so it cannot reject the dialog. It only closes when
    // the focus is on the button, on the dialog itself, or nowhere.
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Esc closes from the button or the dialog itself, never from a count field.
    QWidget *focus = focusWidget();
    if (focus == Button1)
        Button1KeyPress(event);
    else if (!focus || focus == this)
        FormKeyPress(event);
}

void TForm3::FormKeyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
}

void TForm3::Button1KeyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
}

bool TForm3::Aynimi(const QString &candidateLine) const
{
    // True when the quiz built so far already holds this question line; takeTurn uses it to drop
    // repeats.
    return m_quiz.contains(candidateLine);
}

// Generates the quiz: every kind in ProblemType order, through the practice
// window's own generators, then shows it in a new preview.
void TForm3::Button1Click()
{
    // Both windows are hidden and the panel is shown. Events are processed once before the busy
    // cursor is set and once after, so the panel and the cursor can appear before the long run
    // starts.
    m_practice.hide();
    hide();
    auto *panel = new TForm7;
    panel->show();
    QCoreApplication::processEvents();
    BusyCursor busy;
    QCoreApplication::processEvents();

    // The preview is parented to the practice window, and the generated text reaches it through
    // setQuizText.
    auto *preview = new TForm4(&m_practice);
    m_quiz = QuizText();
    // Question numbers run on from one kind to the next instead of starting again for each kind.
    qint64 questionNumber = 1;
    for (int problemType = 1; problemType <= KindCount; ++problemType)
        takeTurn(problemType, questionNumber);
    preview->setQuizText(m_quiz.text());
    m_quiz = QuizText();

    panel->close();
    m_practice.show();
    m_practice.raise();
    m_practice.activateWindow();
    // The cursor is restored before the modal preview opens, so it is not busy while the user
    // edits.
    busy.restore();
    preview->exec();
    // The dialog's own close, which saves the counts, follows the preview's.
    done(QDialog::Rejected);
}

void TForm3::takeTurn(int problemType, qint64 &questionNumber)
{
    SpinEdit *field = countField(CountFieldOfKind[problemType - 1]);
    // A count that does not parse, or is zero, skips this kind entirely.
    const int count = wholeNumber(field->text()).value_or(0);
    if (count <= 0)
        return;
    // A kind cannot give more different questions than it has; once it has given
    // them all, its turn is over.
    const int wanted = std::min(count, kindOf(problemType).differentQuestions);
    QAction *item = m_practice.levelItem(problemType);
    int accepted = 0;
    bool first = true;
    quint32 reading = 0;
    while (accepted < wanted) {
        // Within one clock reading every run makes the same problem again.
        if (!first)
            waitForClockChange(reading);
        first = false;
        reading = clockMillisecondsOfDay();
        // Triggering the practice window's level action comes before Number1 and Number2 are read
        // for the question line.
        item->trigger();
        const QString candidate = questionLine(questionNumber, problemType, Number1, Number2);
        // A repeated line is dropped without advancing the question number, so the accepted
        // questions stay numbered consecutively.
        if (Aynimi(candidate))
            continue;
        const QStringList captions = m_practice.answerCaptions();
        // Each accepted question is stored together with a line built from the practice window's
        // answer captions.
        m_quiz.append(candidate, optionsLine(captions));
        ++questionNumber;
        ++accepted;
    }
}
