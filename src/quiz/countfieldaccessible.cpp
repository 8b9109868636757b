// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/countfieldaccessible.h"

#include "quiz/countfield.h"
#include "widgets/accessibility.h"

#include <QKeySequence>
#include <QLineEdit>

namespace {

// Picks the interface by class name. A CountField gets the spin box interface. A QLineEdit gets
// the text interface only when its direct parent is a CountField. Every other widget gets nullptr,
// so this factory claims nothing else.
QAccessibleInterface *spinEditFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("CountField")) {
        // The class name alone is not trusted: if the object cannot be cast to a real CountField,
        // the factory falls through to nullptr.
        if (auto *field = qobject_cast<CountField *>(object))
            return new CountFieldAccessible(field);
    } else if (className == QLatin1String("QLineEdit")) {
        auto *edit = qobject_cast<QLineEdit *>(object);
        // A line edit anywhere else keeps its usual interface; only the one inside a CountField is
        // replaced.
        if (edit && qobject_cast<CountField *>(edit->parent()))
            return new CountFieldTextAccessible(edit);
    }
    return nullptr;
}

} // namespace

void installCountFieldAccessibility()
{
    installAccessibleFactory(spinEditFactory);
}

// The field appears to assistive technology with the SpinBox role.
CountFieldAccessible::CountFieldAccessible(CountField *field) : QAccessibleWidget(field, QAccessible::SpinBox) {}

CountField *CountFieldAccessible::field() const
{
    // The static_cast holds because the constructor only ever receives a CountField.
    return static_cast<CountField *>(widget());
}

void *CountFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the value interface is added here. Every other type, including the action interface
    // that actionNames and doAction belong to, is left to QAccessibleWidget.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

int CountFieldAccessible::childCount() const
{
    // There are no children, so the inner line edit and buttons never appear in the tree. child,
    // indexOfChild and childAt agree with this by returning nullptr or -1 for any argument.
    return 0;
}

QAccessibleInterface *CountFieldAccessible::child(int) const
{
    return nullptr;
}

int CountFieldAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *CountFieldAccessible::childAt(int, int) const
{
    return nullptr;
}

QString CountFieldAccessible::text(QAccessible::Text type) const
{
    // The Value text is the field's text as it stands, while currentValue comes from
    // accessibleValue(), so the two are read from different places.
    if (type == QAccessible::Value)
        return field()->text();
    return QAccessibleWidget::text(type);
}

QVariant CountFieldAccessible::currentValue() const
{
    return field()->accessibleValue();
}

void CountFieldAccessible::setCurrentValue(const QVariant &value)
{
    bool ok = false;
    // A variant that does not convert to an int is ignored and the field is left as it is.
    const int wanted = value.toInt(&ok);
    if (!ok)
        return;
    // The wanted number is clamped before it becomes text. With a range of 0 to 99, for example,
    // 150 is set as "99" and -4 as "0".
    field()->setText(QString::number(qBound(field()->minValue(), wanted, field()->maxValue())));
}

QVariant CountFieldAccessible::maximumValue() const
{
    return field()->maxValue();
}

QVariant CountFieldAccessible::minimumValue() const
{
    return field()->minValue();
}

QVariant CountFieldAccessible::minimumStepSize() const
{
    // A step of 1 matches the single steps taken by doAction.
    return 1;
}

QStringList CountFieldAccessible::actionNames() const
{
    return {increaseAction(), decreaseAction()};
}

void CountFieldAccessible::doAction(const QString &actionName)
{
    // Any action name other than increase or decrease does nothing.
    if (actionName == increaseAction())
        field()->stepBy(1);
    else if (actionName == decreaseAction())
        field()->stepBy(-1);
}

QStringList CountFieldAccessible::keyBindingsForAction(const QString &actionName) const
{
    // NativeText spells the key the way the platform shows it, so a screen reader can announce the
    // Up or Down arrow as the binding.
    if (actionName == increaseAction())
        return {QKeySequence(Qt::Key_Up).toString(QKeySequence::NativeText)};
    if (actionName == decreaseAction())
        return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
    return {};
}

// The inner line edit keeps the EditableText role, although it is hidden through state().
CountFieldTextAccessible::CountFieldTextAccessible(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit *CountFieldTextAccessible::edit() const
{
    return static_cast<QLineEdit *>(widget());
}

void *CountFieldTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State CountFieldTextAccessible::state() const
{
    // A default-constructed State has every flag false. Only disabled and invisible are set, so
    // focus and every other flag are never reported.
    QAccessible::State state;
    state.disabled = true;
    state.invisible = true;
    return state;
}

void CountFieldTextAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Only selection index 0 exists. Any other index, or an edit with nothing selected, reports
    // the range 0 to 0.
    if (selectionIndex == 0 && edit()->hasSelectedText()) {
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
}

int CountFieldTextAccessible::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void CountFieldTextAccessible::addSelection(int startOffset, int endOffset)
{
    // QLineEdit holds a single selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void CountFieldTextAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

void CountFieldTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Offsets become start and length. For example, start 2 and end 5 select 3 characters from
    // position 2.
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset - startOffset);
}

int CountFieldTextAccessible::cursorPosition() const
{
    return edit()->cursorPosition();
}

void CountFieldTextAccessible::setCursorPosition(int position)
{
    edit()->setCursorPosition(position);
}

QString CountFieldTextAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return edit()->text();
    return QAccessibleWidget::text(type);
}

QString CountFieldTextAccessible::text(int startOffset, int endOffset) const
{
    // The range is half-open: offsets 1 and 4 give the three characters at positions 1, 2 and 3.
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

int CountFieldTextAccessible::characterCount() const
{
    return int(edit()->text().size());
}

QRect CountFieldTextAccessible::characterRect(int) const
{
    // An empty rectangle is returned for every offset.
    return {};
}

int CountFieldTextAccessible::offsetAtPoint(const QPoint &point) const
{
    // The point arrives in screen coordinates and is mapped into the edit's own coordinates before
    // the cursor position is looked up.
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

// Scrolling to a substring does nothing.
void CountFieldTextAccessible::scrollToSubstring(int, int) {}

QString CountFieldTextAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    // No attributes are reported, and the attribute run collapses to the offset itself.
    return {};
}
