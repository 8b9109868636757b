// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printsystem.h"

#ifdef NUMORA_HAVE_CUPS

#include <QFile>

#include <cups/cups.h>

#include <dlfcn.h>

#include <cstdlib>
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
    decltype(&cupsDoRequest) doRequest = nullptr;
    decltype(&ippNewRequest) newRequest = nullptr;
    decltype(&ippFindAttribute) findAttribute = nullptr;
    decltype(&ippGetString) getString = nullptr;
    decltype(&ippDelete) deleteIpp = nullptr;

    bool loaded() const
    {
        return getNamedDest && freeDests && getOption && lastError && doRequest && newRequest && findAttribute
               && getString && deleteIpp;
    }
};

template <typename Function>
void resolve(void *handle, Function &function, const char *name)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
}

const Cups &cups()
{
    static const Cups library = [] {
        Cups c;
        void *handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!handle)
            return c;
        resolve(handle, c.getNamedDest, "cupsGetNamedDest");
        resolve(handle, c.freeDests, "cupsFreeDests");
        resolve(handle, c.getOption, "cupsGetOption");
        resolve(handle, c.lastError, "cupsLastError");
        resolve(handle, c.doRequest, "cupsDoRequest");
        resolve(handle, c.newRequest, "ippNewRequest");
        resolve(handle, c.findAttribute, "ippFindAttribute");
        resolve(handle, c.getString, "ippGetString");
        resolve(handle, c.deleteIpp, "ippDelete");
        return c;
    }();
    return library;
}

// A queue as the print system describes it, looked up by name; the user's
// default when the name is empty. False when there is no such queue.
class Destination
{
public:
    explicit Destination(const QString &queue)
    {
        const int slash = queue.indexOf(QLatin1Char('/'));
        const QByteArray name = (slash < 0 ? queue : queue.left(slash)).toLocal8Bit();
        const QByteArray instance = slash < 0 ? QByteArray() : queue.mid(slash + 1).toLocal8Bit();
        if (name.isEmpty() && !queue.isEmpty())
            return;   // "/instance" names no queue
        m_dest = cups().getNamedDest(CUPS_HTTP_DEFAULT, name.isEmpty() ? nullptr : name.constData(),
                                     instance.isEmpty() ? nullptr : instance.constData());
    }
    ~Destination()
    {
        if (m_dest)
            cups().freeDests(1, m_dest);
    }
    Destination(const Destination &) = delete;
    Destination &operator=(const Destination &) = delete;

    explicit operator bool() const { return m_dest != nullptr; }

    QString name() const
    {
        QString name = QString::fromLocal8Bit(m_dest->name);
        if (m_dest->instance)
            name += QLatin1Char('/') + QString::fromLocal8Bit(m_dest->instance);
        return name;
    }

    // An attribute of the queue ("printer-state"); null when it does not say.
    const char *option(const char *name) const
    {
        return cups().getOption(name, m_dest->num_options, m_dest->options);
    }

private:
    cups_dest_t *m_dest = nullptr;
};

// The queue a "Default" line of an lpoptions file names; empty when it names none.
QString lpoptionsDefault(const QString &path)
{
    QFile file(path);
    // The file is a few lines; anything larger is no lpoptions file.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return {};
    while (!file.atEnd()) {
        const QList<QByteArray> words = file.readLine().simplified().split(' ');
        if (words.size() >= 2 && words[0].compare("Default", Qt::CaseInsensitive) == 0)
            return QString::fromLocal8Bit(words[1]);
    }
    return {};
}

// The scheduler's own default queue; empty when it has none.
QString schedulerDefault()
{
    ipp_t *response = cups().doRequest(CUPS_HTTP_DEFAULT, cups().newRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    if (!response)
        return {};
    ipp_attribute_t *name = cups().findAttribute(response, "printer-name", IPP_TAG_NAME);
    const char *text = name ? cups().getString(name, 0, nullptr) : nullptr;
    const QString queue = text ? QString::fromLocal8Bit(text) : QString();
    cups().deleteIpp(response);
    return queue;
}

// The default as it would be without the user's choice, which names no queue:
// the user's lpoptions file, the system's, then the scheduler, in the order
// libcups asks them; the first that names a queue that exists.
QString systemDefaultPrintQueue()
{
    const QString home = qEnvironmentVariable("HOME");
    const QString serverRoot = qEnvironmentVariable("CUPS_SERVERROOT", QStringLiteral("/etc/cups"));
    const QString candidates[] = {
        home.isEmpty() ? QString() : lpoptionsDefault(home + QStringLiteral("/.cups/lpoptions")),
        lpoptionsDefault(serverRoot + QStringLiteral("/lpoptions")),
        schedulerDefault(),
    };
    for (const QString &queue : candidates) {
        if (queue.isEmpty())
            continue;
        if (const Destination dest{queue})
            return dest.name();
    }
    return {};
}

} // namespace

QString defaultPrintQueue()
{
    if (!cups().loaded())
        return {};
    if (const Destination dest{QString()})
        return dest.name();
    return systemDefaultPrintQueue();
}

bool printQueueAcceptsJobs(const QString &queue)
{
    if (!cups().loaded())
        return true;
    if (queue.isEmpty())
        return false;
    const Destination dest(queue);
    if (!dest)
        return false;
    const char *accepting = dest.option("printer-is-accepting-jobs");
    // A queue that does not say is taken to accept.
    return !accepting || std::strcmp(accepting, "false") != 0;
}

bool printQueuePaused(const QString &queue)
{
    if (!cups().loaded() || queue.isEmpty())
        return false;
    const Destination dest(queue);
    const char *state = dest ? dest.option("printer-state") : nullptr;
    return state && std::atoi(state) == IPP_PSTATE_STOPPED;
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

bool printQueuePaused(const QString &)
{
    return false;
}

bool lastPrintRequestSucceeded()
{
    return true;
}

#endif
