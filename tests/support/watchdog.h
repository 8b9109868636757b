// SPDX-License-Identifier: GPL-3.0-or-later
// A time bound for a step that could block for ever, such as opening a FIFO.
// When the step has not ended in time, the test process ends at once with a
// failure, so that a hang is reported as a failure and never stalls the run:
//
//     {
//         Watchdog bound(std::chrono::seconds(10), "reading a FIFO named quiz.ini");
//         ini.read();
//     }
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Watchdog
{
public:
    Watchdog(std::chrono::milliseconds bound, std::string step)
        : m_thread([this, bound, step = std::move(step)] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_ended.wait_for(lock, bound, [this] { return m_done; })) {
                  std::fprintf(stderr, "FAIL! %s did not end within %lld ms: it blocks\n", step.c_str(),
                               static_cast<long long>(bound.count()));
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          })
    {
    }

    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_one();
        m_thread.join();
    }

    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;   // last: it starts once the members above exist
};
