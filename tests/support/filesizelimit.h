// SPDX-License-Identifier: GPL-3.0-or-later
// A disk that fills up at a given size, for any user: while a FileSizeLimit is
// in scope, every write that would make a file of this process larger than the
// limit fails (EFBIG), as a write to a full disk fails. The signal the kernel
// sends with it (SIGXFSZ) is ignored meanwhile, so that the write returns.
#pragma once

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }

    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

    // False when the limit could not be set, and nothing is limited.
    bool isSet() const { return m_set; }

    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};
