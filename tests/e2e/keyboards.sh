#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The answer keys of the real program on every keyboard: with the US, French,
# German and Russian layouts (setxkbmap), the number row's keys 1 to 4, with and
# without Shift (AZERTY gives & é " ' without it), and the keypad's, with and
# without Num Lock, each answer its own button. Pressed by their keycodes, as a
# keyboard presses them; the answer chosen is read over AT-SPI (keys.py).
source "$(dirname "$0")/lib.sh"
run_on_accessibility_bus 230 "$@"

need_pyatspi
command -v setxkbmap >/dev/null || fail "setxkbmap is missing (package x11-xkb-utils)"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

start_x
setxkbmap -layout us
start_numora
focus_window "$(wait_window "$MAIN_TITLE")"
timeout -s ABRT "$(bound 200)" "$python" "$(dirname "$0")/keys.py" layouts us fr de ru || fail "see above"
setxkbmap -layout us
# The window manager grabs its keys (Alt+F4) again for the new layout.
sleep 0.5
keys alt+F4
expect_exit 0
note "ok"
