// SPDX-License-Identifier: GPL-3.0-or-later
// What the modules' cases put where a module belongs, in a folder of their own
// that the practice window is told to load its modules from. For suites that
// know the build's folder and the modules' file names (numora_modules_beside).
#pragma once

#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QString>

// Puts in `folder`, under the module's name `fileName`: "built" the build's own
// module, "other" the build's module `otherFileName` (a library without the
// entry asked for), "text" a file that is not a library, and "none" nothing.
// False when the file could not be put there.
inline bool placeModule(const QString &what, const QString &folder, const QString &fileName,
                        const QString &otherFileName)
{
    const QDir build(QStringLiteral(NUMORA_BUILD_DIR));
    const QString file = QDir(folder).filePath(fileName);
    if (what == QLatin1String("built"))
        return QFile::copy(build.filePath(fileName), file);
    if (what == QLatin1String("other"))
        return QFile::copy(build.filePath(otherFileName), file);
    if (what == QLatin1String("text"))
        return putFile(file, "not a library, but a shopping list");
    return what == QLatin1String("none");
}
