#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as assistive technology meets it: on a session bus of its own
# with the AT-SPI bus, its tree and events are read with python3-pyatspi
# (accessibility.py), while the keyboard drives it. A stand-in browser records
# the addresses that the about box's link opens; the harness writes quiz.ini in
# the program's folder for a quiz of 981 questions.
source "$(dirname "$0")/lib.sh"
run_on_accessibility_bus 230 "$@"

need_pyatspi

opened="$WORK/opened.txt"
: >"$opened"
cat >"$WORK/browser" <<SCRIPT
#!/bin/sh
echo "\$1" >>"$opened"
SCRIPT
chmod +x "$WORK/browser"
export BROWSER="$WORK/browser" DEFAULT_BROWSER="$WORK/browser" NUMORA_OPENED="$opened" NUMORA_APPDIR="$APPDIR"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

start_x
start_numora
focus_window "$(wait_window "$MAIN_TITLE")"
timeout -s ABRT "$(bound 190)" "$python" "$(dirname "$0")/accessibility.py" || fail "see above"
shot accessibility-end
keys alt+F4
expect_exit 0
note "ok"
