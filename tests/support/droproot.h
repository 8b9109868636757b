// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving root for suites that need file modes to bind. Root ignores them, so
// such a suite, started as root, first becomes the user "nobody" (group
// "nogroup") for good, before the application object and any thread exist. As
// any other user it runs as it is.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

// Why the process is still root, or "" when it left root (or never was root).
inline QString dropRoot()
{
    if (geteuid() != 0)
        return {};
    const passwd *user = getpwnam("nobody");
    if (!user)
        return QStringLiteral("there is no user nobody");
    const group *nogroup = getgrnam("nogroup");
    const gid_t gid = nogroup ? nogroup->gr_gid : user->pw_gid;
    const uid_t uid = user->pw_uid;
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
        return QStringLiteral("cannot become nobody: %1").arg(QString::fromLocal8Bit(strerror(errno)));
    if (setuid(0) == 0 || geteuid() == 0)
        return QStringLiteral("became nobody but could return to root");
    // A change of user makes the process undumpable, which on some systems keeps
    // LeakSanitizer (in the sanitizer build) from examining it at exit.
    prctl(PR_SET_DUMPABLE, 1);
    return {};
}

// True when a folder made read-only keeps this process from making a file in it.
inline bool fileModesBind()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool created = QFile(dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return !created;
}

// Why the process is still root, as runUnprivileged found it; "" when it is not.
inline QString &stillRootReason()
{
    static QString reason;
    return reason;
}

// Why a suite whose file modes do not bind skips, for QSKIP.
inline QString fileModesSkipReason()
{
    return QStringLiteral("file modes do not bind this process")
           + (stillRootReason().isEmpty() ? QString() : QStringLiteral(" (running as root: %1)").arg(stillRootReason()));
}

// A suite's main: leaves root before the application object and any thread, so
// that all of the process changes user, then runs the suite.
template <typename Application, typename Suite>
int runUnprivileged(int argc, char **argv)
{
    stillRootReason() = dropRoot();
    if (!stillRootReason().isEmpty())
        std::fprintf(stderr, "Still root: %s\n", qPrintable(stillRootReason()));
    Application app(argc, argv);
    Suite suite;
    return QTest::qExec(&suite, argc, argv);
}
