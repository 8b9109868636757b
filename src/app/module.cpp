// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/module.h"

#include "app/appfolder.h"

#include <QCoreApplication>
#include <QDir>

Module::Module(const QString &folder, const QString &fileName)
{
    // A full path: QLibrary and the dynamic loader look nowhere else.
    m_library.setFileName(QDir(folder.isEmpty() ? AppFolder() : folder).absoluteFilePath(fileName));
    // Its objects live until the program ends, and Qt Multimedia's sample
    // cache can deadlock when its library goes while a sound is loaded. Every
    // symbol it takes from the program is bound as it loads, so that a module
    // that does not fit this program fails to load, in words, rather than at
    // a call.
    m_library.setLoadHints(QLibrary::PreventUnloadHint | QLibrary::ResolveAllSymbolsHint);
}

QFunctionPointer Module::resolve(const char *symbol)
{
    if (!m_library.isLoaded() && !m_library.load()) {
        m_error = m_library.errorString();   // the loader's own words: missing, damaged...
        return nullptr;
    }
    const QFunctionPointer function = m_library.resolve(symbol);
    if (!function) {
        // A library of that name but not the module: Qt gives no reason here.
        //: Why a module beside the program cannot be used; %1 is its file's full path, %2 the function's name.
        m_error = QCoreApplication::translate("Module", "%1 has no function %2")
                      .arg(m_library.fileName(), QString::fromLatin1(symbol));
    }
    return function;
}
