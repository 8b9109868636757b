// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

void announceFocus(QWidget *widget)
{
    QAccessibleEvent event(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void nameMessageBoxIcon(QMessageBox &box, const QString &name)
{
    // Every label in the box that shows a pixmap gets the name, since the icon label carries no
    // text to be found by.
    for (QLabel *label : box.findChildren<QLabel *>())
        if (!label->pixmap().isNull())
            label->setAccessibleName(name);
}
