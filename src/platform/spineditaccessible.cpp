// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/spineditaccessible.h"

#include "platform/accessibility.h"
#include "platform/spinedit.h"

#include <QKeySequence>
#include <QLineEdit>

namespace {

// Gives SpinEdit its own interface and its inner QLineEdit a text interface; for any other class
// or object it returns null, so the default lookup applies.
QAccessibleInterface *spinEditFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("SpinEdit")) {
        if (auto *field = qobject_cast<SpinEdit *>(object))
            return new SpinEditAccessible(field);
    } else if (className == QLatin1String("QLineEdit")) {
        auto *edit = qobject_cast<QLineEdit *>(object);
        // Only line edits whose parent is a SpinEdit are handled, so other line edits keep their
        // usual interface.
        if (edit && qobject_cast<SpinEdit *>(edit->parent()))
            return new SpinEditTextAccessible(edit);
    }
    return nullptr;
}

} // namespace

void installSpinEditAccessibility()
{
    installAccessibleFactory(spinEditFactory);
}

// Reported with the spin-box role, so assistive tools can read a value and offer increase and
// decrease.
SpinEditAccessible::SpinEditAccessible(SpinEdit *field) : QAccessibleWidget(field, QAccessible::SpinBox) {}

SpinEdit *SpinEditAccessible::field() const
{
    // The widget is always the SpinEdit passed to the constructor, so the static cast holds.
    return static_cast<SpinEdit *>(widget());
}

void *SpinEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the value interface is added; every other type goes to the widget base.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Reports no children, so the inner line edit and buttons are not exposed as parts of the spin
// box.
int SpinEditAccessible::childCount() const
{
    return 0;
}

QAccessibleInterface *SpinEditAccessible::child(int) const
{
    return nullptr;
}

int SpinEditAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *SpinEditAccessible::childAt(int, int) const
{
    return nullptr;
}

QString SpinEditAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return field()->text();
    return QAccessibleWidget::text(type);
}

QVariant SpinEditAccessible::currentValue() const
{
    return field()->accessibleValue();
}

void SpinEditAccessible::setCurrentValue(const QVariant &value)
{
    bool ok = false;
    // A value that does not convert to int is ignored; others are clamped into the range, e.g. 50
    // with range 0..10 sets "10".
    const int wanted = value.toInt(&ok);
    if (!ok)
        return;
    // Goes through setText, so changed is emitted only when the text differs.
    field()->setText(QString::number(qBound(field()->minValue(), wanted, field()->maxValue())));
}

QVariant SpinEditAccessible::maximumValue() const
{
    return field()->maxValue();
}

QVariant SpinEditAccessible::minimumValue() const
{
    return field()->minValue();
}

QVariant SpinEditAccessible::minimumStepSize() const
{
    return 1;
}

QStringList SpinEditAccessible::actionNames() const
{
    return {increaseAction(), decreaseAction()};
}

// Each action steps by one through stepBy, which clamps to the range.
void SpinEditAccessible::doAction(const QString &actionName)
{
    if (actionName == increaseAction())
        field()->stepBy(1);
    else if (actionName == decreaseAction())
        field()->stepBy(-1);
}

QStringList SpinEditAccessible::keyBindingsForAction(const QString &actionName) const
{
    // Key names are given in the platform's native text.
    if (actionName == increaseAction())
        return {QKeySequence(Qt::Key_Up).toString(QKeySequence::NativeText)};
    if (actionName == decreaseAction())
        return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
    return {};
}

// Exposes the inner line edit's text, cursor and selection.
SpinEditTextAccessible::SpinEditTextAccessible(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit *SpinEditTextAccessible::edit() const
{
    return static_cast<QLineEdit *>(widget());
}

void *SpinEditTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State SpinEditTextAccessible::state() const
{
    // Built fresh with only disabled and invisible set, whatever the line edit's own state.
    QAccessible::State state;
    state.disabled = true;
    state.invisible = true;
    return state;
}

void SpinEditTextAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Only selection 0 exists; with no selected text both offsets stay 0.
    if (selectionIndex == 0 && edit()->hasSelectedText()) {
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
}

int SpinEditTextAccessible::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void SpinEditTextAccessible::addSelection(int startOffset, int endOffset)
{
    // Adding a selection replaces the one selection a line edit can hold.
    setSelection(0, startOffset, endOffset);
}

void SpinEditTextAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

void SpinEditTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The offsets become a start and a length for QLineEdit; other indices are ignored.
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset - startOffset);
}

int SpinEditTextAccessible::cursorPosition() const
{
    return edit()->cursorPosition();
}

void SpinEditTextAccessible::setCursorPosition(int position)
{
    edit()->setCursorPosition(position);
}

QString SpinEditTextAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return edit()->text();
    return QAccessibleWidget::text(type);
}

QString SpinEditTextAccessible::text(int startOffset, int endOffset) const
{
    // mid keeps the range within the text, e.g. offsets 2..10 on "123" give "3".
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

int SpinEditTextAccessible::characterCount() const
{
    return int(edit()->text().size());
}

QRect SpinEditTextAccessible::characterRect(int) const
{
    // No character geometry is reported; every offset gets an empty rectangle.
    return {};
}

int SpinEditTextAccessible::offsetAtPoint(const QPoint &point) const
{
    // The point arrives in global coordinates and is mapped into the line edit first.
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void SpinEditTextAccessible::scrollToSubstring(int, int) {}

QString SpinEditTextAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    // With no attributes to report, the range is left empty at the offset.
    return {};
}
