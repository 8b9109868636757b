// SPDX-License-Identifier: GPL-3.0-or-later
// The keys that answer a practice problem, and the guard that keeps a key held,
// bounced or pressed twice from answering what the child has not met yet.
// No widgets here: the practice window hands in what its key events say.
#pragma once

#include <QHash>
#include <QtGlobal>

#include <optional>

// The answer (0 .. 3) that a key chooses, or -1. The number row's keys 1 to 4
// answer on every layout, with or without Shift (an AZERTY row gives & é " '
// without Shift and the digits with it), and so do the keypad's 1 to 4, with
// or without Num Lock; Ctrl, Alt, Meta and AltGr make any key answer nothing.
//
// The keys are known by their place where the window system numbers them as
// XKB does (`xkbKeycodes`: X11 and Wayland, whose native scan codes are XKB
// keycodes, the evdev code + 8): 10 to 13 for the row, 87, 88, 89 and 83 for
// the keypad. Elsewhere, and for a key at another place, by the digit the key
// gives: 1 to 4 answer wherever a layout puts them.
int answerOfKey(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode, bool xkbKeycodes);

// KeyGuard: tells a deliberate key press from one that only goes on from before.
// When the view changes (a new problem, or Next after a right answer), a key
// held from before, a repeat of it, a bounce or a second press a moment after
// the first must not act on what is new: the child has not heard or seen it yet.
//
// A press acts when it is no repeat and began at least the guard time after the
// view changed. A repeat is a press Qt marks as one, a press of a key whose
// release has not come, or a press at the moment of that key's release: X11
// sends a held key's repeats as a release and a press with one time stamp, and a
// busy program no longer pairs them up as repeats.
//
// Times: `now` is the caller's monotonic clock in milliseconds; a time stamp is
// the window system's, in milliseconds on a clock of its own. The guard places
// a press on its clock by the smallest difference between the two clocks seen
// so far, that of the event that waited least; so a press that waited in the
// queue while the program was busy counts from when it was made, not from when
// it was read. A time stamp of 0 (an event made by a program, not a keyboard)
// has no time, and such a press is judged as a repeat or not alone.
class KeyGuard
{
public:
    explicit KeyGuard(qint64 guardMs) : m_guardMs(guardMs) {}

    qint64 guardMs() const { return m_guardMs; }

    // The view changed at `now`: presses made before now + the guard time act on nothing.
    void viewChanged(qint64 now);

    // A press of the key `key` (any number that names a key); true when it may act.
    bool notePress(quint32 key, bool autoRepeat, quint64 timestamp, qint64 now);
    void noteRelease(quint32 key, bool autoRepeat, quint64 timestamp, qint64 now);

    // The keyboard went to another window: its releases will not come here.
    void forgetKeys();

private:
    // When a key event with this time stamp was made, on the caller's clock.
    qint64 madeAt(quint64 timestamp, qint64 now);

    struct KeyState {
        bool down = false;
        quint64 releasedAt = 0;   // the time stamp of the last release, 0 for none
    };

    qint64 m_guardMs;
    std::optional<qint64> m_changedAt;
    std::optional<qint64> m_offset;   // now less time stamp, the smallest seen
    quint64 m_lastTimestamp = 0;
    QHash<quint32, KeyState> m_keys;
};
