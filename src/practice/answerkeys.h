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
// Every other press acts, however quick the child is: "3" and Return at once
// after it, or Space, Tab, Space.
//
// A press acts when it is no repeat and comes at least ViewChangeMs after the
// view changed. A repeat is a press Qt marks as one, a press of a key whose
// release has not come, or a press that comes less than BounceMs after that
// key's release: a busy X11 sends a held key's repeats as a release and a
// press that Qt no longer pairs up (both with the same time stamp), and a
// bounce is a release and a press a few milliseconds apart.
//
// Times are on the caller's monotonic clock in milliseconds. A press is timed
// by when the key went down: the window system's time stamp of the event,
// brought onto the caller's clock by the least difference seen between the
// two, so that a program kept busy, which reads the events that waited
// meanwhile in one burst, still tells a second press made at once from one
// made later. Without a time stamp (0), an event is timed when it comes. A
// change of view that comes while the program reads such a burst is timed
// back by the wait of the last key read, as the key that brought it was.
class KeyGuard
{
public:
    // A press this soon after the view changed acts on nothing.
    static constexpr qint64 ViewChangeMs = 150;
    // A press of a key this soon after its release is a bounce or a repeat.
    static constexpr qint64 BounceMs = 50;

    // The view changed at `now`.
    void viewChanged(qint64 now);

    // A press of the key `key` (any number that names a key) that came at
    // `now`, with the window system's time stamp `stamp`; true when it may act.
    bool notePress(quint32 key, bool autoRepeat, qint64 now, quint64 stamp = 0);
    void noteRelease(quint32 key, bool autoRepeat, qint64 now, quint64 stamp = 0);

    // The keyboard went to another window: its releases will not come here.
    void forgetKeys();

private:
    qint64 whenMade(qint64 now, quint64 stamp);

    struct KeyState {
        bool down = false;
        std::optional<qint64> releasedAt;
    };

    std::optional<qint64> m_changedAt;
    std::optional<qint64> m_stampOffset;   // the least of (came - time stamp) so far
    std::optional<qint64> m_lastReadAt;    // when the last key event came
    qint64 m_lastWait = 0;                 // how long it had waited by then
    QHash<quint32, KeyState> m_keys;
};
