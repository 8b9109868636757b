// Telling assistive technology what a sighted user learns from a change on
// screen. A screen reader reads the control that has the keyboard focus, and
// reads it again when its name or description changes; these helpers make sure
// such a change is told even when the text is the one it had before.
#pragma once

class QString;
class QWidget;

// Sets the widget's accessible description. When the widget has the focus and
// the description is the same as before, the change is told all the same, so
// that a screen reader reads it again (a second wrong answer is heard too).
void describeAloud(QWidget *widget, const QString &description);

// Tells assistive technology that the widget has the keyboard focus. A widget
// that had it already is told again, so that a screen reader reads the
// control anew, for example after a menu has closed over it.
void announceFocus(QWidget *widget);

class QMessageBox;

// Gives the message box's icon, which has no text, a name a screen reader can speak.
void nameMessageBoxIcon(QMessageBox &box, const QString &name);
