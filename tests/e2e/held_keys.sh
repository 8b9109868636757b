#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Return held on Next on a busy machine, where X11 no longer marks every repeat
# as one: one new problem comes, and neither the held key nor its repeats
# answer it, three times of three. Then a quick child on the same machine:
# Space, Tab, Space 300 ms apart, Return 250 ms after the right answer and an
# answer 250 ms after Next all act. A nice -n 19 busy loop runs on every core
# meanwhile; the state is read over AT-SPI (keys.py).
source "$(dirname "$0")/lib.sh"
run_on_accessibility_bus 200 "$@"

need_pyatspi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

start_x
start_numora
focus_window "$(wait_window "$MAIN_TITLE")"

# A busy machine: one process per core, at the lowest priority, for as long as
# the keys are held.
for _ in $(seq 1 "$(nproc)"); do
  timeout 120 nice -n 19 sh -c 'while :; do :; done' &
  _pids+=($!)
done

timeout -s ABRT 150 "$python" "$(dirname "$0")/keys.py" held 3 || fail "see above"
timeout -s ABRT 60 "$python" "$(dirname "$0")/keys.py" quick 3 || fail "see above"
keys alt+F4
expect_exit 0
note "ok"
