// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/linklabel.h"

#include "widgets/accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    // The label's accessibility is LinkLabelAccessible, so it is announced as a link with a press
    // action, not as plain text.
    installAccessibleInterface<LinkLabel, LinkLabelAccessible>();
    // Plain text, because paintEvent draws text() as it stands when focused, and the two looks
    // must show the same characters.
    setTextFormat(Qt::PlainText);
    // Tab reaches it; a click opens it without taking the focus.
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::activate()
{
    // The single path for a click, a key and the accessibility press: each call emits activated()
    // once.
    emit activated();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a left button released over the link.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // The release is taken here and goes no further; a press dragged off the link and released
        // outside it is no click and goes to QLabel.
        event->accept();
        activate();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                       || event->key() == Qt::Key_Space;
    // The keypad flag is masked off so keypad Enter counts, but any other modifier, such as
    // Ctrl+Return, leaves the key to QLabel and the window.
    if (opens && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Accepted even when repeating, so that no repeat reaches the dialog, whose default button
        // would take Return.
        event->accept();
        // A held key opens the page once.
        if (!event->isAutoRepeat())
            activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    // Without the focus it looks like any label.
    if (!hasFocus()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::WindowText));
    painter.setPen(palette().color(QPalette::Window));
    painter.setFont(font());
    painter.drawText(contentsRect(), int(alignment()), text());
}

LinkLabelAccessible::LinkLabelAccessible(LinkLabel *link) : QAccessibleWidget(link, QAccessible::Link) {}

QString LinkLabelAccessible::text(QAccessible::Text type) const
{
    // An explicit accessible name wins; without one, the shown text is the name.
    const QString own = QAccessibleWidget::text(type);
    if (type == QAccessible::Name && own.isEmpty())
        return static_cast<const LinkLabel *>(widget())->text();
    return own;
}

QAccessible::State LinkLabelAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    return state;
}

QStringList LinkLabelAccessible::actionNames() const
{
    return {pressAction()};
}

void LinkLabelAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        static_cast<LinkLabel *>(widget())->activate();
}

QStringList LinkLabelAccessible::keyBindingsForAction(const QString &actionName) const
{
    // Return, the key that keyPressEvent opens the link with.
    if (actionName == pressAction())
        return {QStringLiteral("Return")};
    return {};
}
