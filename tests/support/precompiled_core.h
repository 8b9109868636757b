// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled once for all the suites of the cores (tests/CMakeLists.txt), so that
// each suite does not parse Qt's headers anew.
#include <QtCore>
#include <QtTest>
