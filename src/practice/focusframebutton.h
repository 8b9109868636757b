// SPDX-License-Identifier: GPL-3.0-or-later
// FocusFrameButton: a push button for the keyboard. While it has the keyboard
// focus it shows a thick yellow frame inside its own rectangle, which a child
// sees at once on any colour; and Return and keypad Enter press it, as Space
// does. Held keys press it once: a key that repeats must not answer or skip
// the problem that the first press brought up.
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
    static QColor frameColour() { return QColor(255, 255, 0); }

    // Wide and tall enough for the caption to stand clear inside the frame.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};
