// SPDX-License-Identifier: GPL-3.0-or-later
// A part of the program kept in a Qt plugin of its own beside the program (a
// module), loaded at its first use, so that start-up does not wait for the
// libraries it needs. A module is the one file named in one fixed folder, the
// program's own: never a file of another name (no "lib" prefix or suffix is
// tried), never the current folder or a library search path, and only a
// regular file, so that a FIFO or a device in its place cannot hang the
// program. It holds its own copy of the code it needs and takes no symbol from
// the program; the program reaches it through an interface declared with
// Q_DECLARE_INTERFACE. Once loaded it stays loaded until the program ends, as
// the objects it made do; a module that failed to load is tried again at the
// next use.
#pragma once

#include <QObject>
#include <QString>

class Module
{
public:
    // The module `fileName` in `folder`, the program's folder when empty.
    Module(const QString &folder, const QString &fileName);

    // The module's object as `Interface`, loading the module at the first call.
    // Null when the module cannot be loaded or is not one of this program's
    // modules: errorString() says why.
    template <typename Interface>
    Interface *instance()
    {
        QObject *root = load();
        Interface *object = qobject_cast<Interface *>(root);
        if (root && !object)
            m_error = notThisModule();
        return object;
    }

    // The module's full path.
    QString fileName() const { return m_fileName; }
    // Why the last call gave no object.
    QString errorString() const { return m_error; }

private:
    QObject *load();
    QString notThisModule() const;

    QString m_fileName;
    QObject *m_root = nullptr;
    QString m_error;
};
