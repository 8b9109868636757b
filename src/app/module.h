// SPDX-License-Identifier: GPL-3.0-or-later
// A part of the program kept in a shared library of its own beside the program
// (a module), loaded at its first use, so that start-up does not wait for the
// libraries it needs. A module is opened by its full path in one fixed folder,
// the program's own: never from the current folder or a library search path.
// Once loaded it stays loaded until the program ends, as the objects it made do.
#pragma once

#include <QLibrary>
#include <QString>

class Module
{
public:
    // The module `fileName` in `folder`, the program's folder when empty.
    Module(const QString &folder, const QString &fileName);

    // The module's function `symbol`, cast to its type; the module is loaded at
    // the first call. Null when the module cannot be loaded or lacks the
    // function: errorString() says why.
    template <typename Function>
    Function function(const char *symbol)
    {
        return reinterpret_cast<Function>(resolve(symbol));
    }

    QString fileName() const { return m_library.fileName(); }
    // Why the last call gave no function, in words.
    QString errorString() const { return m_error; }

private:
    QFunctionPointer resolve(const char *symbol);

    QLibrary m_library;
    QString m_error;
};
