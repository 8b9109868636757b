// SPDX-License-Identifier: GPL-3.0-or-later
// The progress module: the practice window loads this plugin (and with it Qt
// Charts) when My Progress is first asked for, and makes the window here.
#include "progress/progresswindow.h"
#include "progress/progresswindows.h"

#include <QObject>
#include <QtPlugin>

class ProgressModule : public QObject, public ProgressWindows
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ProgressWindows_iid)
    Q_INTERFACES(ProgressWindows)
public:
    QDialog *makeProgressWindow(ProgressStore &store, Clock &clock, QWidget *parent) override
    {
        return new ProgressWindow(store, clock, parent);
    }
};

#include "progressmodule.moc"
