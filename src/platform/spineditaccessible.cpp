#include "platform/spineditaccessible.h"

#include "platform/spinedit.h"

#include <QKeySequence>

namespace {

QAccessibleInterface *spinEditFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("SpinEdit"))
        if (auto *field = qobject_cast<SpinEdit *>(object))
            return new SpinEditAccessible(field);
    return nullptr;
}

} // namespace

void installSpinEditAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(spinEditFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

SpinEditAccessible::SpinEditAccessible(SpinEdit *field) : QAccessibleWidget(field, QAccessible::SpinBox) {}

SpinEdit *SpinEditAccessible::field() const
{
    return static_cast<SpinEdit *>(widget());
}

void *SpinEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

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
    const int wanted = value.toInt(&ok);
    if (!ok)
        return;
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

void SpinEditAccessible::doAction(const QString &actionName)
{
    if (actionName == increaseAction())
        field()->stepBy(1);
    else if (actionName == decreaseAction())
        field()->stepBy(-1);
}

QStringList SpinEditAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == increaseAction())
        return {QKeySequence(Qt::Key_Up).toString(QKeySequence::NativeText)};
    if (actionName == decreaseAction())
        return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
    return {};
}
