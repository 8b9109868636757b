// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/focusframebutton.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// Example: Shift+Return is Enter, but Ctrl+Return is not and goes to QPushButton.
bool isEnterKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers others = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && (others == Qt::NoModifier || others == Qt::ShiftModifier);
}

} // namespace

FocusFrameButton::FocusFrameButton(QWidget *parent) : QPushButton(parent) {}

FocusFrameButton::FocusFrameButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

void FocusFrameButton::setFrameColour(const QColor &colour)
{
    m_frameColour = colour;
    // Repaints at once, so a focused button shows the new colour without waiting.
    update();
}

// Room for the caption inside the focus frame, with two pixels to spare on each side.
QSize FocusFrameButton::sizeHint() const
{
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    // With an inset of 2 and a width of 4 this is 16, so a 30 x 14 caption asks for at least 46 x
    // 30.
    const int frame = 2 * (FrameInset + FrameWidth + 2);
    return QPushButton::sizeHint().expandedTo(caption + QSize(frame, frame));
}

void FocusFrameButton::paintEvent(QPaintEvent *event)
{
    // The button is drawn first, and the frame goes on top of it.
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    // For an 81 x 65 button the frame's outer edge is 77 x 61, starting at (2, 2); four bars 4
    // pixels thick make it.
    const QRect frame = rect().adjusted(FrameInset, FrameInset, -FrameInset, -FrameInset);
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), FrameWidth), m_frameColour);
    // bottom() is top + height - 1, hence the + 1, and likewise for right().
    painter.fillRect(QRect(frame.left(), frame.bottom() - FrameWidth + 1, frame.width(), FrameWidth), m_frameColour);
    painter.fillRect(QRect(frame.left(), frame.top(), FrameWidth, frame.height()), m_frameColour);
    painter.fillRect(QRect(frame.right() - FrameWidth + 1, frame.top(), FrameWidth, frame.height()), m_frameColour);
}

void FocusFrameButton::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event)) {
        event->accept();
        // Repeats are accepted but click nothing, and they do not reach the window.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    // Space pressed and held repeats nothing either: the button clicks on release.
    QPushButton::keyPressEvent(event);
}

void FocusFrameButton::keyReleaseEvent(QKeyEvent *event)
{
    // The release of the key that clicked is taken too, so that it goes no further than its press
    // did.
    if (isEnterKey(event)) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}
