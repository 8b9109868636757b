// SPDX-License-Identifier: GPL-3.0-or-later
// The progress module's entry: the practice window loads this library (and
// with it Qt Charts) when My Progress is first asked for, and makes the window here.
#include "progress/progressmodule.h"

#include "progress/progresswindow.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT QDialog *numoraMakeProgressWindow(ProgressStore &store, Clock &clock, QWidget *parent)
{
    return new ProgressWindow(store, clock, parent);
}

static_assert(std::is_same_v<decltype(&numoraMakeProgressWindow), MakeProgressWindow>);
