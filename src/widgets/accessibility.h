// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers for assistive technology: what a sighted user learns from a
// change on screen, a screen-reader user hears.
#pragma once

#include <QAccessible>
#include <QString>

class QMessageBox;
class QWidget;

// Installs a factory of accessible interfaces once, however often it is asked:
// each widget class of our own installs its factory when its first widget is made.
void installAccessibleFactory(QAccessible::InterfaceFactory factory);

// Makes `Accessible` the interface of every `Widget`, a class of our own that
// is known by its class name.
template <class Widget, class Accessible>
void installAccessibleInterface()
{
    installAccessibleFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
        if (className == QLatin1String(Widget::staticMetaObject.className()))
            if (auto *widget = qobject_cast<Widget *>(object))
                return new Accessible(widget);
        return nullptr;
    });
}

// Tells assistive technology that the widget has the keyboard focus. A widget
// that had it already is announced again, so that a screen reader reads the control
// anew, for example after a menu has closed over it.
void announceFocus(QWidget *widget);

// Gives the message box's icon, which has no text, a name a screen reader can speak.
void nameMessageBoxIcon(QMessageBox &box, const QString &name);
