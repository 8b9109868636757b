// SPDX-License-Identifier: GPL-3.0-or-later
// The count field: a read-only number with up and down arrow buttons.
// Unlike QSpinBox it shows whatever text the program sets, unchecked, until the
// user steps it or leaves it; only user steps and leaving the field are held
// to the range.
//
// The field itself takes the keyboard focus and hands keys and focus changes
// on to its line edit, as QSpinBox does: so a screen reader meets one spin box
// with a value and a range (CountFieldAccessible), not a text and two buttons.
#pragma once

#include "base/wholenumber.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

class CountField : public QWidget
{
    Q_OBJECT
public:
    explicit CountField(QWidget *parent = nullptr);

    QString text() const;
    // Any text. Raises changed() at once when the text differs from the present one.
    void setText(const QString &text);

    // The range that user steps and leaving the field hold the count to.
    static constexpr int MinValue = 0;
    static constexpr int MaxValue = 10;
    int minValue() const { return MinValue; }
    int maxValue() const { return MaxValue; }

    // One step up (+1) or down (-1), held within the range: a step from outside
    // the range lands on the nearer end, and a text that is no number steps from
    // the minimum.
    void stepBy(int steps);

    // The value given to assistive technology: the text as a whole number, or
    // the minimum while the text is no number.
    int accessibleValue() const;

    QSize sizeHint() const override { return {40, 22}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

signals:
    // Every change of the text, by the user or by the program.
    void changed();

private:
    QToolButton *makeArrow(Qt::ArrowType arrow, int steps);
    void clampToRange();
    void textChanged();

    QLineEdit *m_edit = nullptr;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
};
