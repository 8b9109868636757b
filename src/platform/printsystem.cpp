// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printsystem.h"

#ifdef NUMORA_HAVE_CUPS

#include <cups/cups.h>

#include <cstring>

QString defaultPrintQueue()
{
    // A null name asks CUPS for the default destination; its name is copied before the destination
    // is freed.
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return {};
    QString name = QString::fromLocal8Bit(dest->name);
    // An instance is appended after a slash, the same form that printQueueAcceptsJobs splits at
    // its first slash.
    if (dest->instance)
        name += QLatin1Char('/') + QString::fromLocal8Bit(dest->instance);
    cupsFreeDests(1, dest);
    return name;
}

bool printQueueAcceptsJobs(const QString &queue)
{
    // Everything after the first slash is the instance; an empty instance is passed as null, so
    // the plain queue is looked up.
    const int slash = queue.indexOf(QLatin1Char('/'));
    const QByteArray name = (slash < 0 ? queue : queue.left(slash)).toLocal8Bit();
    const QByteArray instance = slash < 0 ? QByteArray() : queue.mid(slash + 1).toLocal8Bit();
    if (name.isEmpty())
        return false;
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return false;
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // A queue that does not say is taken to accept.
    const bool accepts = !accepting || std::strcmp(accepting, "false") != 0;
    cupsFreeDests(1, dest);
    return accepts;
}

// Reads the status CUPS kept from its latest request, so it is meaningful only right after the
// request it checks.
bool lastPrintRequestSucceeded()
{
    // IPP statuses 0x0000 .. 0x00ff are successes; redirections and errors come after.
    return int(cupsLastError()) < 0x0100;
}

#else

// Without CUPS there is no default queue to name, and every queue and request reports success, so
// callers that check them go ahead.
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
