// SPDX-License-Identifier: GPL-3.0-or-later
// The progress module: the practice window loads this plugin (and with it Qt
// Charts) when My Progress or Who Is Practising is first asked for, and makes
// the window here.
#include "progress/childrenwindow.h"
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

    QDialog *makeChildrenWindow(ProgressStore &store, QWidget *parent) override
    {
        return new ChildrenWindow(store, parent);
    }
};

#include "progressmodule.moc"
