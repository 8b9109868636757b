// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/module.h"

#include "app/appfolder.h"

#include <QDir>

Module::Module(const QString &folder, const QString &fileName)
{
    // A full path: QLibrary and the dynamic loader look nowhere else.
    m_library.setFileName(QDir(folder.isEmpty() ? AppFolder() : folder).absoluteFilePath(fileName));
    // Its objects live until the program ends, and Qt Multimedia's sample
    // cache can deadlock when its library goes while a sound is loaded.
    m_library.setLoadHints(QLibrary::PreventUnloadHint);
}

QFunctionPointer Module::resolve(const char *symbol)
{
    if (!m_library.isLoaded() && !m_library.load())
        return nullptr;
    return m_library.resolve(symbol);
}
