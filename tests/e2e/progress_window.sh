#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The child's progress in the real program as assistive technology meets it, on
# a session bus of its own with the AT-SPI bus (progress.py): the score readable
# but not announced, My Progress reached from the Practice menu by the keyboard
# and read (its table, its chart, its controls), a CSV export read back by
# python3's csv module against the file as the sqlite3 tool reads it, and
# forgetting.
source "$(dirname "$0")/lib.sh"
run_on_accessibility_bus 200 "$@"

need_pyatspi
command -v sqlite3 >/dev/null || skip "the sqlite3 tool is missing (Debian: sqlite3; scripts/install-deps.sh --tests installs it)"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export PROGRESS_FILE="$XDG_DATA_HOME/Numora/progress.sqlite"
mkdir -p "$WORK/export"
export PROGRESS_EXPORT="$WORK/export/answers.csv"

start_x
start_numora
win=$(wait_window "$MAIN_TITLE")
focus_window "$win"
timeout -s ABRT "$(bound 150)" "$python" "$(dirname "$0")/progress.py" || fail "see above"
shot progress-end
focus_window "$win"
keys alt+F4
expect_exit 0
note "ok"
