// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString AppFolder()
{
    const QString folder = overrideFolder().isEmpty() ? QCoreApplication::applicationDirPath()
                                                      : overrideFolder();
    return QDir::cleanPath(folder);
}

QString appFilePath(const QString &bareName)
{
    return QDir(AppFolder()).filePath(bareName);
}

void setAppFolder(const QString &folder)
{
    overrideFolder() = folder;
}
