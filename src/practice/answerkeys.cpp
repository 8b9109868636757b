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

void KeyGuard::viewChanged(qint64 now)
{
    m_changedAt = now;
}

bool KeyGuard::notePress(quint32 key, bool autoRepeat, qint64 now)
{
    KeyState &state = m_keys[key];
    const bool repeat = autoRepeat || state.down || (state.releasedAt && now - *state.releasedAt < m_guardMs);
    state.down = true;
    if (repeat)
        return false;
    return !m_changedAt || now - *m_changedAt >= m_guardMs;
}

void KeyGuard::noteRelease(quint32 key, bool autoRepeat, qint64 now)
{
    // A release that Qt marks as a repeat's leaves the key held.
    if (autoRepeat)
        return;
    KeyState &state = m_keys[key];
    state.down = false;
    state.releasedAt = now;
}

void KeyGuard::forgetKeys()
{
    m_keys.clear();
}
