// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printsystem.h"

#ifdef NUMORA_HAVE_CUPS

#include <cups/cups.h>

#include <dlfcn.h>

#include <cstring>

namespace {

// libcups and the many libraries it brings are loaded at the first question, not
// at start-up: only printing asks. Qt's CUPS plugin loads the same library, so
// its requests and ours share libcups' last status.
struct Cups {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsLastError) lastError = nullptr;

    bool loaded() const { return getNamedDest && freeDests && getOption && lastError; }
};

const Cups &cups()
{
    static const Cups library = [] {
        Cups c;
        void *handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!handle)
            return c;
        c.getNamedDest = reinterpret_cast<decltype(c.getNamedDest)>(dlsym(handle, "cupsGetNamedDest"));
        c.freeDests = reinterpret_cast<decltype(c.freeDests)>(dlsym(handle, "cupsFreeDests"));
        c.getOption = reinterpret_cast<decltype(c.getOption)>(dlsym(handle, "cupsGetOption"));
        c.lastError = reinterpret_cast<decltype(c.lastError)>(dlsym(handle, "cupsLastError"));
        return c;
    }();
    return library;
}

} // namespace

QString defaultPrintQueue()
{
    if (!cups().loaded())
        return {};
    cups_dest_t *dest = cups().getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return {};
    QString name = QString::fromLocal8Bit(dest->name);
    if (dest->instance)
        name += QLatin1Char('/') + QString::fromLocal8Bit(dest->instance);
    cups().freeDests(1, dest);
    return name;
}

bool printQueueAcceptsJobs(const QString &queue)
{
    if (!cups().loaded())
        return true;
    const int slash = queue.indexOf(QLatin1Char('/'));
    const QByteArray name = (slash < 0 ? queue : queue.left(slash)).toLocal8Bit();
    const QByteArray instance = slash < 0 ? QByteArray() : queue.mid(slash + 1).toLocal8Bit();
    if (name.isEmpty())
        return false;
    cups_dest_t *dest = cups().getNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                            instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return false;
    const char *accepting = cups().getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // A queue that does not say is taken to accept.
    const bool accepts = !accepting || std::strcmp(accepting, "false") != 0;
    cups().freeDests(1, dest);
    return accepts;
}

bool lastPrintRequestSucceeded()
{
    if (!cups().loaded())
        return true;
    // IPP statuses 0x0000 .. 0x00ff are successes; redirections and errors come after.
    return int(cups().lastError()) < 0x0100;
}

#else

QString defaultPrintQueue()
{
    return {};
}

bool printQueueAcceptsJobs(const QString &)
{
    return true;
}

bool lastPrintRequestSucceeded()
{
    return true;
}

#endif
