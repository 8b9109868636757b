// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/accessibility.h"

#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QWidget>

void installAccessibleFactory(QAccessible::InterfaceFactory factory)
{
    // Remembers each factory installed so far, for the life of the program; a factory found here
    // returns without being installed twice.
    static QList<QAccessible::InterfaceFactory> installed;
    if (installed.contains(factory))
        return;
    installed << factory;
    QAccessible::installFactory(factory);
}

void announceFocus(QWidget *widget)
{
    QAccessibleEvent event(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void nameMessageBoxIcon(QMessageBox &box, const QString &name)
{
    // Every label that shows a pixmap gets the name; labels that show only text keep theirs.
    for (QLabel *label : box.findChildren<QLabel *>())
        if (!label->pixmap().isNull())
            label->setAccessibleName(name);
}
