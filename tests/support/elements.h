// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a window's elements from tests by their object names, the designer's
// names (Button1, SpinEdit7, Memo1...).
#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>

// The child of `window` with this object name and class. A missing one throws,
// which fails the test function that asked.
template <typename Element>
Element *element(const QObject &window, const char *name)
{
    auto *found = window.findChild<Element *>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no element ") + name + " in " + qPrintable(window.objectName()));
    return found;
}

template <typename Element>
Element *element(const QObject &window, const QString &name)
{
    return element<Element>(window, name.toLatin1().constData());
}
