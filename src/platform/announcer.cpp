// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/announcer.h"

namespace {

// Qt asks each installed factory by class name; null for any other class leaves that object to the
// other factories and the default interface.
QAccessibleInterface *announcerFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcer"))
        if (auto *announcer = qobject_cast<Announcer *>(object))
            return new AnnouncerAccessible(announcer);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    // The static's initializer runs once per process, so the factory is installed only by the
    // first Announcer built.
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcer::announce(const QString &text)
{
    // Stored before the event, because the interface answers Name with this text when assistive
    // technology asks.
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
