// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the progress module, which holds My Progress (ProgressWindow,
// with its Qt Charts chart) in a library of its own: the practice window loads
// it when My Progress is first asked for, so that start-up does not wait for
// Qt Charts.
#pragma once

class Clock;
class ProgressStore;
class QDialog;
class QWidget;

// The module's one entry, named MakeProgressWindowName: makes My Progress on
// the child's progress file and the clock that says which day is today, owned by
// `parent` and deleted when it closes.
using MakeProgressWindow = QDialog *(*)(ProgressStore &store, Clock &clock, QWidget *parent);
inline constexpr char MakeProgressWindowName[] = "numoraMakeProgressWindow";
