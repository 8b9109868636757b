// SPDX-License-Identifier: GPL-3.0-or-later
// CountFieldAccessible: the count field as assistive technology meets it. One
// spin box with a name, a value, a range and step actions; the line edit and
// the arrow buttons inside it are no separate objects, so a screen reader
// neither stops at two unnamed buttons nor reads the number as a text.
#pragma once

#include <QAccessibleWidget>

class QLineEdit;
class CountField;

class CountFieldAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit CountFieldAccessible(CountField *field);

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
    CountField *field() const;
};

// The line edit inside a CountField. It is no child of the spin box, and it tells
// assistive technology that it is neither shown nor enabled, so that a screen
// reader ignores its text and selection events (the spin box tells the value).
// It keeps a text interface for the events that Qt sends from it.
class CountFieldTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit CountFieldTextAccessible(QLineEdit *edit);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(QAccessible::Text type) const override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QLineEdit *edit() const;
};

// Registers the interfaces for every CountField; once is enough, more is harmless.
void installCountFieldAccessibility();
