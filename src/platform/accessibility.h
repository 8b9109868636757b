// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers for assistive technology: what a sighted user learns from a
// change on screen, a screen-reader user hears.
#pragma once

class QMessageBox;
class QString;
class QWidget;

// Tells assistive technology that the widget has the keyboard focus. A widget
// that had it already is told again, so that a screen reader reads the control
// anew, for example after a menu has closed over it.
void announceFocus(QWidget *widget);

// Gives the message box's icon, which has no text, a name a screen reader can speak.
void nameMessageBoxIcon(QMessageBox &box, const QString &name);
