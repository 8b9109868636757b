// SPDX-License-Identifier: GPL-3.0-or-later
// A clock for tests: it reads what the test sets, and moves on by a step at
// every reading (0: it stands still). Waiting for it to change never blocks:
// a clock that stands still moves on by a millisecond, as time passes while
// one waits. Its date is the test's too (1970-01-01 unless set); the date and
// time read for an answer's stamp do not move it on, so that recording an
// answer never changes the problems a test gets. Its steady clock moves a
// second on at every reading, so that no two things seem to happen close
// together, until a test holds it (holdSteady) and moves it on itself (pass).
#pragma once

#include "base/clock.h"

#include <QDateTime>

class FakeClock : public Clock
{
public:
    explicit FakeClock(quint32 reading = 0, quint32 step = 0) : m_reading(reading), m_step(step) {}

    // The next reading.
    void set(quint32 reading) { m_reading = reading % MillisecondsPerDay; }

    // The date and the time of day of the next reading.
    void setDateTime(const QDateTime &when)
    {
        const qint64 ms = when.toMSecsSinceEpoch();
        m_day = ms / MillisecondsPerDay;
        m_reading = quint32(ms % MillisecondsPerDay);
    }

    // Moves the date and time on, across midnight too.
    void advance(qint64 ms) { setDateTime(QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch() + ms, Qt::UTC)); }

    quint32 millisecondsOfDay() override
    {
        const quint32 reading = m_reading;
        const quint32 next = m_reading + m_step;
        m_day += next / MillisecondsPerDay;
        m_reading = next % MillisecondsPerDay;
        return reading;
    }

    void waitForChange(quint32 reading) override
    {
        while (millisecondsOfDay() == reading) {
            if (m_step == 0)
                set(reading + 1);
        }
    }

    qint64 millisecondsSinceEpoch() override { return m_day * MillisecondsPerDay + m_reading; }

    qint64 steadyMilliseconds() override
    {
        const qint64 reading = m_steady;
        m_steady += m_steadyStep;
        return reading;
    }

    // The steady clock stands still from now on, but for pass().
    void holdSteady() { m_steadyStep = 0; }
    void pass(qint64 milliseconds) { m_steady += milliseconds; }

private:
    quint32 m_reading;
    quint32 m_step;
    qint64 m_day = 0;   // days since 1970-01-01
    qint64 m_steady = 0;
    qint64 m_steadyStep = 1000;
};
