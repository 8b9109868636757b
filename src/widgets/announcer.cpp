// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/announcer.h"

#include "widgets/accessibility.h"

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    installAccessibleInterface<Announcer, AnnouncerAccessible>();
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcer::announce(const QString &text)
{
    m_lastText = text;
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
    emit announced(text);
}

AnnouncerAccessible::AnnouncerAccessible(Announcer *announcer)
    : QAccessibleWidget(announcer, QAccessible::Notification)
{
}

QString AnnouncerAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name)
        return static_cast<const Announcer *>(widget())->lastText();
    return QAccessibleWidget::text(type);
}
