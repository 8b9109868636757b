// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/countfield.h"

#include "quiz/countfieldaccessible.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int repeatDelay = 400;      // ms before a held arrow starts repeating
constexpr int repeatInterval = 100;   // ms between repeated steps
constexpr int arrowWidth = 13;

} // namespace

CountField::CountField(QWidget *parent)
    : QWidget(parent),
      m_edit(new QLineEdit(this)),
      m_up(makeArrow(Qt::UpArrow, 1)),
      m_down(makeArrow(Qt::DownArrow, -1))
{
    installCountFieldAccessibility();
    m_edit->setReadOnly(true);
    m_edit->setTextMargins(0, 0, arrowWidth, 0);
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, &CountField::textChanged);

    // The field holds the focus; a click in the line edit focuses the field.
    setFocusPolicy(Qt::StrongFocus);
    m_edit->setFocusProxy(this);
    //: A count field's up arrow, named for a screen reader.
    m_up->setAccessibleName(tr("Increase"));
    //: A count field's down arrow, named for a screen reader.
    m_down->setAccessibleName(tr("Decrease"));
    resize(sizeHint());
}

void CountField::textChanged()
{
    // Assistive technology hears the new value before what follows from it
    // (the repair and the total of the quiz dialog).
    QAccessibleValueChangeEvent event(this, accessibleValue());
    QAccessible::updateAccessibility(&event);
    emit changed();
}

int CountField::accessibleValue() const
{
    return wholeNumber(text()).value_or(MinValue);
}

QToolButton *CountField::makeArrow(Qt::ArrowType arrow, int steps)
{
    auto *button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(repeatDelay);
    button->setAutoRepeatInterval(repeatInterval);
    // A held button emits pressed() again at every repeat: one step each time.
    // A click on it focuses the field, which takes click focus for its children.
    connect(button, &QToolButton::pressed, this, [this, steps] { stepBy(steps); });
    return button;
}

QString CountField::text() const
{
    return m_edit->text();
}

void CountField::setText(const QString &text)
{
    // The line edit raises textChanged, and so changed(), only for a real change.
    m_edit->setText(text);
}

void CountField::stepBy(int steps)
{
    const qint64 next = qint64(wholeNumber(text()).value_or(MinValue)) + steps;
    setText(QString::number(qBound(qint64(MinValue), next, qint64(MaxValue))));
}

void CountField::clampToRange()
{
    const std::optional<int> value = wholeNumber(text());
    if (value && (*value < MinValue || *value > MaxValue))
        setText(QString::number(qBound(MinValue, *value, MaxValue)));
}

// Keys sent to the line edit itself step the field too.
bool CountField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return false;
}

void CountField::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        break;
    case Qt::Key_Escape:
        // Esc in the field is the field's own: it must not close the window.
        event->accept();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Nothing for the field: the window decides.
        event->ignore();
        break;
    default:
        // Selecting and copying with the keyboard work in the line edit; keys it
        // does not take go on to the window.
        m_edit->event(event);
        break;
    }
}

void CountField::keyReleaseEvent(QKeyEvent *event)
{
    m_edit->event(event);
}

void CountField::focusInEvent(QFocusEvent *event)
{
    // The line edit shows the focus but selects nothing: nobody types into the
    // field, and a selection would be read out before the field itself.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    m_edit->event(&focusIn);
    QWidget::focusInEvent(event);
}

void CountField::focusOutEvent(QFocusEvent *event)
{
    m_edit->event(event);
    // A menu popping up or another window becoming active does not move the
    // focus out of the field for good.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        clampToRange();
    QWidget::focusOutEvent(event);
}

void CountField::resizeEvent(QResizeEvent *)
{
    m_edit->setGeometry(rect());
    // The arrows sit inside the field's frame at its right end, one above the other.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_edit);
    const int inner = height() - 2 * frame;
    const int upHeight = (inner + 1) / 2;
    const int left = width() - frame - arrowWidth;
    m_up->setGeometry(left, frame, arrowWidth, upHeight);
    m_down->setGeometry(left, frame + upHeight, arrowWidth, inner - upHeight);
    m_up->raise();
    m_down->raise();
}
