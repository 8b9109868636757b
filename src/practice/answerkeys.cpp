// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/answerkeys.h"

namespace {

// XKB keycodes: the number row's 1 to 4, and the keypad's 1 to 4 (KP_End,
// KP_Down, KP_Next and KP_Left without Num Lock).
constexpr quint32 RowKeycodes[4] = {10, 11, 12, 13};
constexpr quint32 KeypadKeycodes[4] = {87, 88, 89, 83};

} // namespace

int answerOfKey(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode, bool xkbKeycodes)
{
    if ((modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
        return -1;
    if (xkbKeycodes) {
        for (int i = 0; i < 4; ++i) {
            if (nativeScanCode == RowKeycodes[i] || nativeScanCode == KeypadKeycodes[i])
                return i;
        }
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_4)
        return key - Qt::Key_1;
    return -1;
}

namespace {

// An event that seems to have waited this long is taken as one that came as
// it was made: the window system's clock started anew (X11's wraps after 49
// days), and the two clocks are matched again.
constexpr qint64 LongestWaitMs = 10000;

// How long after reading a key the program counts itself as still catching up
// on the keys that waited with it.
constexpr qint64 CatchingUpMs = 1000;

} // namespace

void KeyGuard::viewChanged(qint64 now)
{
    // A busy program reads the keys that waited in one burst, each some time
    // after it was made; a change that such a key brings is timed back by that
    // wait, so that the next key is timed from the key that made the change
    // ("3" and Return 250 ms later both act, however late both are read).
    const bool catchingUp = m_lastReadAt && now - *m_lastReadAt <= CatchingUpMs;
    m_changedAt = now - (catchingUp ? m_lastWait : 0);
}

qint64 KeyGuard::whenMade(qint64 now, quint64 stamp)
{
    m_lastReadAt = now;
    m_lastWait = 0;
    if (stamp == 0)
        return now;
    const qint64 offset = now - qint64(stamp);
    if (!m_stampOffset || offset < *m_stampOffset || offset - *m_stampOffset > LongestWaitMs)
        m_stampOffset = offset;
    m_lastWait = offset - *m_stampOffset;
    return qint64(stamp) + *m_stampOffset;
}

bool KeyGuard::notePress(quint32 key, bool autoRepeat, qint64 now, quint64 stamp)
{
    const qint64 made = whenMade(now, stamp);
    KeyState &state = m_keys[key];
    const bool repeat = autoRepeat || state.down || (state.releasedAt && made - *state.releasedAt < BounceMs);
    state.down = true;
    if (repeat)
        return false;
    return !m_changedAt || made - *m_changedAt >= ViewChangeMs;
}

void KeyGuard::noteRelease(quint32 key, bool autoRepeat, qint64 now, quint64 stamp)
{
    const qint64 made = whenMade(now, stamp);
    // A release that Qt marks as a repeat's leaves the key held.
    if (autoRepeat)
        return;
    KeyState &state = m_keys[key];
    state.down = false;
    state.releasedAt = made;
}

void KeyGuard::forgetKeys()
{
    m_keys.clear();
}
