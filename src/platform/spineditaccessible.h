// SpinEditAccessible: the count field as assistive technology meets it. One
// spin box with a name, a value, a range and step actions; the line edit and
// the arrow buttons inside it are no separate objects, so a screen reader
// neither stops at two unnamed buttons nor reads the number as a text.
#pragma once

#include <QAccessibleWidget>

class SpinEdit;

class SpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SpinEditAccessible(SpinEdit *field);

    void *interface_cast(QAccessible::InterfaceType type) override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text type) const override;

    // The value is the field's number. Setting one steps the field there, held
    // within its range as a user's steps are.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    SpinEdit *field() const;
};

// Registers the interface for every SpinEdit; once is enough, more is harmless.
void installSpinEditAccessibility();
