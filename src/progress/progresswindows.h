// SPDX-License-Identifier: GPL-3.0-or-later
// The interface of the progress module, the plugin that holds My Progress
// (ProgressWindow, with its Qt Charts chart) and Who Is Practising
// (ChildrenWindow) in a library of its own: the practice window loads it when
// one of them is first asked for, so that start-up does not wait for Qt Charts.
#pragma once

#include <QObject>

class Clock;
class ProgressStore;
class QDialog;
class QWidget;

class ProgressWindows
{
public:
    virtual ~ProgressWindows() = default;
    // My Progress on the child's progress file and the clock that says which
    // day is today, owned by `parent` and deleted when it closes.
    virtual QDialog *makeProgressWindow(ProgressStore &store, Clock &clock, QWidget *parent) = 0;
    // Who Is Practising on the same file, owned by `parent` and deleted when it closes.
    virtual QDialog *makeChildrenWindow(ProgressStore &store, QWidget *parent) = 0;
};

#define ProgressWindows_iid "org.numora.ProgressWindows/2"
Q_DECLARE_INTERFACE(ProgressWindows, ProgressWindows_iid)
