// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/clock.h"

#include <chrono>
#include <thread>

qint64 Clock::steadyMilliseconds()
{
    using namespace std::chrono;
    // The steady clock's starting point is unspecified, so only differences between two readings
    // mean anything.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

quint32 SystemClock::millisecondsOfDay()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    // The system clock counts whole days of 86,400,000 ms from a midnight UTC, so the remainder is
    // the time of day: 90,061,000 gives 3,661,000, which is 01:01:01.
    return quint32(sinceEpoch.count() % MillisecondsPerDay);
}

void SystemClock::waitForChange(quint32 reading)
{
    using namespace std::chrono;
    while (millisecondsOfDay() == reading) {
        // The reading changes at the next whole millisecond.
        const auto now = system_clock::now();
        // The loop reads the clock again after each sleep rather than assuming it moved on.
        std::this_thread::sleep_until(floor<milliseconds>(now) + milliseconds(1));
    }
}

qint64 SystemClock::millisecondsSinceEpoch()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
