// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appfolder.h"

#include <QCoreApplication>
#include <QDir>

QString AppFolder()
{
    // cleanPath strips a trailing separator and "." or ".." parts, but keeps the root "/" as is.
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

QString appFilePath(const QString &bareName)
{
    return QDir(AppFolder()).filePath(bareName);
}
