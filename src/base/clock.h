// SPDX-License-Identifier: GPL-3.0-or-later
// The clock that every problem is seeded from: the time of day in UTC, to the
// millisecond; and a steady clock, by which the practice window tells how soon
// a key follows a new problem. The program hands the system clock to its
// practice session; tests hand a fake one, so that they choose the problems
// they get and the moments their keys come. The same clock stamps the child's
// answers with the date and time.
#pragma once

#include <QtGlobal>

// Milliseconds in a day: a reading runs from 0 to 86,399,999.
constexpr quint32 MillisecondsPerDay = 24u * 60 * 60 * 1000;

class Clock
{
public:
    virtual ~Clock() = default;

    // Milliseconds since midnight UTC, 0 .. 86,399,999.
    virtual quint32 millisecondsOfDay() = 0;

    // Returns once the clock reads something other than `reading`.
    virtual void waitForChange(quint32 reading) = 0;

    // Milliseconds since 1970-01-01 00:00 UTC: the date and the time, to stamp
    // an answer and time it.
    virtual qint64 millisecondsSinceEpoch() = 0;

    // Milliseconds on a clock that only runs forward, whatever the time of day
    // does: how far apart two things happen (a key press and a new problem).
    // The system's steady clock unless a clock says otherwise.
    virtual qint64 steadyMilliseconds();
};

// The system's real-time clock in UTC. Waiting sleeps until the next whole
// millisecond rather than spinning.
class SystemClock : public Clock
{
public:
    quint32 millisecondsOfDay() override;
    void waitForChange(quint32 reading) override;
    qint64 millisecondsSinceEpoch() override;
};
