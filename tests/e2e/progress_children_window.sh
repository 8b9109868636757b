#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Who Is Practising in the real program by the keyboard alone, as assistive
# technology meets it, on a session bus of its own with the AT-SPI bus
# (children.py): two children added, one name refused in words, the names read
# as buttons, one picked by the arrows and Return, the choice spoken and shown
# in the top band; then the file read back with the sqlite3 tool.
source "$(dirname "$0")/lib.sh"
run_on_accessibility_bus 200 "$@"

need_pyatspi
command -v sqlite3 >/dev/null || skip "the sqlite3 tool is missing (Debian: sqlite3; scripts/install-deps.sh --tests installs it)"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
db="$XDG_DATA_HOME/Numora/progress.sqlite"

start_x
start_numora
win=$(wait_window "$MAIN_TITLE")
focus_window "$win"
timeout -s ABRT "$(bound 150)" "$python" "$(dirname "$0")/children.py" || fail "see above"
shot children-picked
children=$(sqlite3 -batch -noheader "$db" "SELECT name FROM children ORDER BY name" | tr '\n' ' ')
[ "$children" = "Anna Ben " ] || fail "the children read '$children'"
grep -qx 'Child=Ben' "$XDG_DATA_HOME/Numora/practice.ini" || fail "Ben is not remembered"
focus_window "$win"
keys alt+F4
expect_exit 0
note "children kept: $children; Ben remembered"
note "ok"
