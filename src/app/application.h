// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: the program's name, language, font and icon, and the
// error box for any error that leaves an event handler.
#pragma once

#include <QApplication>

// Catches every error that leaves an event handler, shows it in the error box
// and goes on with the event loop. Every error box of the program is shown by
// the application object, so a suite's own application object can take the
// messages instead.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the error box (showStandardErrorBox).
    virtual void showError(const QString &message);
};
