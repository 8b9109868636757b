// SPDX-License-Identifier: GPL-3.0-or-later
// The folder of the running executable, where the program's data files lie.
#pragma once

#include <QString>

// The folder without a trailing separator (except at the root).
QString AppFolder();

// The path of a data file: AppFolder, a separator and the bare name.
QString appFilePath(const QString &bareName);
