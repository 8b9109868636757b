// SPDX-License-Identifier: GPL-3.0-or-later
// FocusFrameButton: a push button for the keyboard. While it has the keyboard
// focus it shows a thick frame inside its own rectangle, yellow unless the
// window asks for another colour, which a child sees at once; and Return and
// keypad Enter press it, as Space does. Held keys press it once: a key that
// repeats must not answer or skip the problem that the first press brought up
// (the practice window guards against repeats that do not say they are).
#pragma once

#include <QColor>
#include <QPushButton>

class FocusFrameButton : public QPushButton
{
    Q_OBJECT
public:
    explicit FocusFrameButton(QWidget *parent = nullptr);
    explicit FocusFrameButton(const QString &text, QWidget *parent = nullptr);

    static constexpr int FrameWidth = 4;   // pixels
    static constexpr int FrameInset = 2;   // pixels between the button's edge and the frame

    QColor frameColour() const { return m_frameColour; }
    void setFrameColour(const QColor &colour);

    // Wide and tall enough for the caption to stand clear inside the frame.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QColor m_frameColour{255, 255, 0};
};
