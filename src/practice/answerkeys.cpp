// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/answerkeys.h"

namespace {

// XKB keycodes: the number row's 1 to 4, and the keypad's 1 to 4 (KP_End,
// KP_Down, KP_Next and KP_Left without Num Lock).
constexpr quint32 RowKeycodes[4] = {10, 11, 12, 13};
constexpr quint32 KeypadKeycodes[4] = {87, 88, 89, 83};

// X11's repeats come as a release and a press with one time stamp; a person
// takes far longer than this to let go of a key and press it again.
constexpr quint64 RepeatPairMs = 2;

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

void KeyGuard::viewChanged(qint64 now)
{
    m_changedAt = now;
}

qint64 KeyGuard::madeAt(quint64 timestamp, qint64 now)
{
    // A time stamp that goes back is a new clock (the window system's wrapped
    // round or started again): the difference is learned afresh.
    if (!m_offset || timestamp < m_lastTimestamp)
        m_offset = now - qint64(timestamp);
    else
        m_offset = std::min(*m_offset, now - qint64(timestamp));
    m_lastTimestamp = timestamp;
    return qint64(timestamp) + *m_offset;
}

bool KeyGuard::notePress(quint32 key, bool autoRepeat, quint64 timestamp, qint64 now)
{
    KeyState &state = m_keys[key];
    const bool pairedWithRelease = timestamp != 0 && state.releasedAt != 0 && timestamp >= state.releasedAt
                                   && timestamp - state.releasedAt <= RepeatPairMs;
    const bool repeat = autoRepeat || state.down || pairedWithRelease;
    state.down = true;
    const std::optional<qint64> made = timestamp != 0 ? std::optional<qint64>(madeAt(timestamp, now)) : std::nullopt;
    if (repeat)
        return false;
    // A press without a time of its own is judged as a repeat or not alone.
    return !m_changedAt || !made || *made >= *m_changedAt + m_guardMs;
}

void KeyGuard::noteRelease(quint32 key, bool autoRepeat, quint64 timestamp, qint64 now)
{
    if (timestamp != 0)
        madeAt(timestamp, now);
    // A release that Qt marks as a repeat's leaves the key held.
    if (autoRepeat)
        return;
    KeyState &state = m_keys[key];
    state.down = false;
    state.releasedAt = timestamp;
}

void KeyGuard::forgetKeys()
{
    // The time of each key's last release stays: a repeat that pairs with it is still one.
    for (KeyState &state : m_keys)
        state.down = false;
}
