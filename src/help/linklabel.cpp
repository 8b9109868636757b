// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/linklabel.h"

#include "widgets/accessibility.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    installAccessibleInterface<LinkLabel, LinkLabelAccessible>();
    setTextFormat(Qt::PlainText);
}

void LinkLabel::activate()
{
    emit activated();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a left button released over the link.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        activate();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

LinkLabelAccessible::LinkLabelAccessible(LinkLabel *link) : QAccessibleWidget(link, QAccessible::Link) {}

QString LinkLabelAccessible::text(QAccessible::Text type) const
{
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

QStringList LinkLabelAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}
