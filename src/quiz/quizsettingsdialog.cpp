// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quizsettingsdialog.h"

#include "app/errorbox.h"
#include "quiz/countfield.h"
#include "widgets/announcer.h"
#include "widgets/look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

namespace {

// The designer's layout, in pixels: the row labels' left edge and the room
// they have before the first column of count fields; the grid of fields (its
// first column, top row, the steps between columns and rows, a field's size);
// a column label's offset from its column and the gap before the next one;
// the generate button's top and width; the client area; the status bar's height.
constexpr int RowLabelLeft = 8;
constexpr int RowLabelRoom = 94;
constexpr int GridLeft = 104;
constexpr int GridTop = 24;
constexpr int ColumnStep = 56;
constexpr int RowStep = 32;
constexpr QSize FieldSize(40, 22);
constexpr int ColumnLabelOffset = 2;
constexpr int ColumnLabelTop = 3;
constexpr int ColumnLabelGap = 2;
constexpr int ButtonTop = 152;
constexpr int ButtonWidth = 153;
constexpr int ButtonHeight = 25;
constexpr QSize ClientSize(266, 197);
constexpr int StatusBarHeight = 19;

} // namespace

QuizSettingsDialog::QuizSettingsDialog(const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_countsFiles(countsFiles(programFolder))
{
    setObjectName(QStringLiteral("TForm3"));
    setAttribute(Qt::WA_DeleteOnClose);
    //: The quiz dialog's caption.
    setWindowTitle(tr("Enter Question Pieces"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(formFont(11));
    createElements();
    placeElements();
    loadCounts();
}

void QuizSettingsDialog::createElements()
{
    auto label = [this](const QString &text, const char *name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    //: Quiz dialog, the heading of a row of count fields; 94 pixels wide in English, the grid moves right for a longer one.
    m_operationLabels[0] = label(tr("Addition (+)"), "Label1");
    //: Quiz dialog, the heading of a row of count fields; 94 pixels wide in English, the grid moves right for a longer one.
    m_operationLabels[1] = label(tr("Subtraction (-)"), "Label2");
    //: Quiz dialog, the heading of a row of count fields; 94 pixels wide in English, the grid moves right for a longer one.
    m_operationLabels[2] = label(tr("Multiplication (x)"), "Label3");
    //: Quiz dialog, the heading of a row of count fields; 94 pixels wide in English, the grid moves right for a longer one.
    m_operationLabels[3] = label(tr("Division (:)"), "Label4");
    //: Quiz dialog, the heading of a column of count fields; up to 54 pixels, the columns spread for a longer one.
    m_levelLabels[0] = label(tr("Level 1"), "Label5");
    //: Quiz dialog, the heading of a column of count fields; up to 54 pixels, the columns spread for a longer one.
    m_levelLabels[1] = label(tr("Level 2"), "Label6");
    //: Quiz dialog, the heading of a column of count fields; up to 54 pixels, the columns spread for a longer one.
    m_levelLabels[2] = label(tr("Level 3"), "Label7");

    //: Quiz dialog, the button that makes the quiz; 153 pixels wide, it grows to the left for a longer text.
    m_generateButton = new QPushButton(tr("Generate Quiz to Print Now!"), this);
    m_generateButton->setObjectName(QStringLiteral("Button1"));
    connect(m_generateButton, &QPushButton::clicked, this, guarded(this, &QuizSettingsDialog::generateQuiz));

    // A count field is named by its column and row, as a sighted user reads the
    // grid: "Level 1 Addition".
    const QString operations[4] = {
        //: An operation in a count field's name for a screen reader ("Level 1 Addition").
        tr("Addition"),
        //: An operation in a count field's name for a screen reader ("Level 1 Subtraction").
        tr("Subtraction"),
        //: An operation in a count field's name for a screen reader ("Level 1 Multiplication").
        tr("Multiplication"),
        //: An operation in a count field's name for a screen reader ("Level 1 Division").
        tr("Division"),
    };
    const CountTexts atCreation = countsAtCreation();
    QWidget *previous = m_generateButton;
    for (int i = 0; i < CountFieldCount; ++i) {
        auto *field = new CountField(this);
        field->setObjectName(QStringLiteral("SpinEdit%1").arg(i + 1));
        //: A count field's name for a screen reader, the column before the row: %1 is the level (1 to 3), %2 the operation.
        field->setAccessibleName(tr("Level %1 %2", "count field: the level's number, then the operation")
                                     .arg(i / 4 + 1)
                                     .arg(operations[i % 4]));
        field->setText(atCreation[i]);
        connect(field, &CountField::changed, this, [this, field] { repairCount(field); });
        setTabOrder(previous, field);
        previous = field;
        m_countFields[i] = field;
    }

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    // The total is the status bar's name and every field's description, read
    // with the field; a user stepping a field hears the new total after the
    // new value. It is said with the word's own plural, never "Question(s)".
    auto *announcer = new Announcer(this);
    connect(m_statusBar, &QStatusBar::messageChanged, this, [this, announcer] {
        const int count = totalOf(countTexts());
        //: The quiz's total as a screen reader says it, with the number's plural form: %n is 0 to 1188.
        const QString total = tr("Total %n questions", "", count);
        m_statusBar->setAccessibleName(total);
        for (CountField *field : m_countFields)
            field->setAccessibleDescription(total);
        if (isVisible() && qobject_cast<CountField *>(focusWidget()))
            announcer->announce(total);
    });

    m_generateButton->setFocus();
}

// The designer's places. A translation whose row labels are wider than the
// room before the grid moves the grid and the button right by the difference;
// wider column labels spread the columns; a longer button text makes the button
// wider, growing to the left from under the last column. The window is as wide
// as what it holds, and never narrower than the designer's.
void QuizSettingsDialog::placeElements()
{
    int widestRowLabel = 0;
    for (int row = 0; row < 4; ++row) {
        m_operationLabels[row]->adjustSize();
        m_operationLabels[row]->move(RowLabelLeft, GridTop + 4 + RowStep * row);
        widestRowLabel = std::max(widestRowLabel, m_operationLabels[row]->width());
    }
    const int gridLeft = GridLeft + std::max(0, widestRowLabel - RowLabelRoom);

    int widestColumnLabel = 0;
    for (QLabel *label : m_levelLabels) {
        label->adjustSize();
        widestColumnLabel = std::max(widestColumnLabel, label->width());
    }
    const int columnStep = std::max(ColumnStep, ColumnLabelOffset + widestColumnLabel + ColumnLabelGap);

    int right = 0;
    for (int column = 0; column < 3; ++column) {
        const int left = gridLeft + columnStep * column;
        m_levelLabels[column]->move(left + ColumnLabelOffset, ColumnLabelTop);
        right = std::max(right, m_levelLabels[column]->geometry().right() + 1);
    }
    for (int i = 0; i < CountFieldCount; ++i) {
        m_countFields[i]->setGeometry(QRect(QPoint(gridLeft + columnStep * (i / 4), GridTop + RowStep * (i % 4)),
                                            FieldSize));
        right = std::max(right, m_countFields[i]->geometry().right() + 1);
    }

    // The button's right edge stands one pixel past the last column's fields.
    const int buttonWidth = std::max(ButtonWidth, captionWidth(m_generateButton));
    const int buttonRight = std::max(m_countFields[CountFieldCount - 1]->geometry().right() + 2,
                                     RowLabelLeft + buttonWidth);
    m_generateButton->setGeometry(buttonRight - buttonWidth, ButtonTop, buttonWidth, ButtonHeight);
    right = std::max(right, buttonRight);

    const int rightMargin = ClientSize.width() - (GridLeft + ButtonWidth);
    const QSize client(std::max(ClientSize.width(), right + rightMargin), ClientSize.height());
    m_statusBar->setGeometry(0, client.height() - StatusBarHeight, client.width(), StatusBarHeight);
    setFixedSize(client);
}

CountTexts QuizSettingsDialog::countTexts() const
{
    CountTexts texts;
    for (int i = 0; i < CountFieldCount; ++i)
        texts[i] = m_countFields[i]->text();
    return texts;
}

// Loads the twelve counts, but only from a quiz.ini that has a level 1 addition
// count: the one beside the program where it can be saved, else the user's.
// Each text set is repaired at once by its field's change handler. A file far
// too large to be the program's is left unread, and a message says why the
// counts start from their values at creation.
void QuizSettingsDialog::loadCounts()
{
    FileStatus status = FileStatus::Read;
    if (const std::optional<CountTexts> loaded = ::loadCounts(m_countsFiles, &status)) {
        for (int i = 0; i < CountFieldCount; ++i)
            m_countFields[i]->setText((*loaded)[i]);
    }
    showTotal();
    if (status == FileStatus::TooLarge) {
        //: The error box when quiz.ini is too large to be read as the dialog opens; %1 is the file's full path.
        showErrorBox(tr("The quiz counts were not read: %1 is larger than 1 MiB.").arg(m_countsFiles.toRead()));
    }
}

// SpinEdit1Change .. SpinEdit12Change: a count is a number from 0 to 99.
void QuizSettingsDialog::repairCount(CountField *field)
{
    field->setText(repairedCount(field->text()));
    showTotal();
}

void QuizSettingsDialog::showTotal()
{
    //: Quiz dialog, the status bar; %n is the number of questions, 0 to 1188, and the noun takes its plural form.
    m_statusBar->showMessage(tr("Total %n Question(s)", "", totalOf(countTexts())));
}

void QuizSettingsDialog::done(int result)
{
    saveOnClose();
    QDialog::done(result);
}

void QuizSettingsDialog::saveOnClose()
{
    // Beside the program where it can be written, else in the user's config folder.
    const SaveResult saved = saveCounts(m_countsFiles, countTexts());
    // The dialog closes all the same: a folder that cannot be written must not
    // keep the user in a dialog that can never be left.
    if (!saved.ok)
        showErrorBox(saved.error);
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

// Asks for the quiz of the present counts.
void QuizSettingsDialog::generateQuiz()
{
    emit quizRequested(countsByKind(countTexts()));
}
