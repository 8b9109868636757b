// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/module.h"

#include "app/appfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

Module::Module(const QString &folder, const QString &fileName)
    : m_fileName(QDir(folder.isEmpty() ? AppFolder() : folder).absoluteFilePath(fileName))
{
}

QObject *Module::load()
{
    if (m_root)
        return m_root;
    // Checked here, before the loader sees the name: given a name it cannot
    // find, QPluginLoader tries others ("lib" before it), and it would open a
    // FIFO and wait for a writer.
    const QFileInfo file(m_fileName);
    if (!file.exists()) {
        //: Why a module beside the program cannot be used; %1 is its file's full path.
        m_error = QCoreApplication::translate("Module", "%1 is missing").arg(m_fileName);
        return nullptr;
    }
    if (!file.isFile()) {
        //: Why a module beside the program cannot be used: a folder, a FIFO or a device has its name. %1 is its full path.
        m_error = QCoreApplication::translate("Module", "%1 is not a regular file").arg(m_fileName);
        return nullptr;
    }
    // A loader of its own for each try, so that a module put right since the
    // last try is read anew.
    auto *loader = new QPluginLoader(file.absoluteFilePath(), QCoreApplication::instance());
    // Its objects live until the program ends, and Qt Multimedia's sample
    // cache can deadlock when its library goes while a sound is loaded. Every
    // symbol is bound as it loads, so that a module that does not fit this
    // system fails to load, with the loader's reason, rather than at a call.
    loader->setLoadHints(QLibrary::PreventUnloadHint | QLibrary::ResolveAllSymbolsHint);
    // The file may have gone since it was looked at, and the loader taken another.
    if (QFileInfo(loader->fileName()).canonicalFilePath() != file.canonicalFilePath()) {
        m_error = QCoreApplication::translate("Module", "%1 is missing").arg(m_fileName);
        delete loader;
        return nullptr;
    }
    m_root = loader->instance();
    if (!m_root) {
        m_error = loader->errorString();   // the loader's own words: damaged, not a plugin...
        delete loader;
    }
    return m_root;
}

QString Module::notThisModule() const
{
    //: Why a module beside the program cannot be used: the file is a plugin, but not the one expected. %1 is its full path.
    return QCoreApplication::translate("Module", "%1 is not the module this program needs").arg(m_fileName);
}
