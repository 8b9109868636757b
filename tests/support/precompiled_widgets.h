// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled once for all the suites of windows and widgets (tests/CMakeLists.txt),
// so that each suite does not parse Qt's headers anew.
#include <QtWidgets>
#include <QtTest>
