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
    // The new text counts as unread until a screen reader asks for the name, also when it repeats
    // the last one.
    m_read = false;
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
    emit announced(text);
}

AnnouncerAccessible::AnnouncerAccessible(Announcer *announcer)
    : QAccessibleWidget(announcer, QAccessible::Notification)
{
}

void Announcer::noteRead()
{
    // Only the first read of a non-empty text emits read().
    if (m_read || m_lastText.isEmpty())
        return;
    m_read = true;
    emit read();
}

QString AnnouncerAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name) {
        // The constructor takes only an Announcer, so the widget is always one.
        auto *announcer = static_cast<Announcer *>(widget());
        announcer->noteRead();
        return announcer->lastText();
    }
    return QAccessibleWidget::text(type);
}
