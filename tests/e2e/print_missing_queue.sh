#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# PRINTER naming a queue that does not exist does not stop printing: the real
# program, started with PRINTER=<a missing queue> and a home of its own whose
# lpoptions name a queue of this test's own as the default, opens the print
# dialog on that default, and the generated quiz is printed there (the queue
# prints into /dev/null). Then, with no default anywhere, Print shows "Printer
# not found!" and no dialog; that round runs only where the machine has no
# default printer of its own. The queue is removed at the end, and nothing of
# the machine's is changed. Needs root and a running CUPS scheduler; skipped
# (77) otherwise.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: making a CUPS queue needs root"
  exit 77
fi
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  echo "SKIP: no CUPS scheduler is reachable (scripts/setup-cups.sh starts one as root)"
  exit 77
fi

source "$(dirname "$0")/lib.sh"
# The message box's text is read over AT-SPI (messagebox.py).
run_on_accessibility_bus 200 "$@"
need_pyatspi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

queue="NumoraDefault$$"
missing="NumoraMissing$$"
at_exit "cancel -a $queue; lpadmin -x $queue"
lpadmin -p "$queue" -E -v file:/dev/null -o printer-is-shared=false || fail "could not make the queue $queue"
! lpstat -p "$missing" >/dev/null 2>&1 || fail "$missing exists"

# The default for this program alone: the lpoptions file of a home of its own.
export HOME="$WORK/home"
mkdir -p "$HOME/.cups"
echo "Default $queue" >"$HOME/.cups/lpoptions"
export PRINTER=$missing LPDEST=$missing
start_x

# Generates a quiz in a new numora and clicks the preview's Print button (left
# 206, top 4 in the 31-high bar below the 317-high editor); sets PREVIEW.
quiz_and_print() {
  start_numora
  focus_window "$(wait_window "$MAIN_TITLE")"
  keys alt+q Return
  wait_window "Enter Question Pieces" >/dev/null
  keys Return
  PREVIEW=$(wait_window "Print Preview ( You can modify )" 60)
  focus_window "$PREVIEW"
  window_origin "$PREVIEW"
  xdotool mousemove $((WIN_X + 206 + 47)) $((WIN_Y + 317 + 4 + 12)) click 1
}

close_program() {
  focus_window "$PREVIEW"
  keys Escape
  wait_gone "Print Preview ( You can modify )"
  focus_window "$(wait_window "$MAIN_TITLE")"
  keys alt+F4
  expect_exit 0
}

note "round 1: PRINTER names $missing, the default is $queue"
quiz_and_print
dialog=$(wait_window "Print" 20)
focus_window "$dialog"
shot print-missing-queue-dialog
keys Return
wait_gone "Print" 20
# The job goes to the default queue, and no error box shows.
for _ in $(seq 1 100); do
  [ -n "$(lpstat -W all -o "$queue" 2>/dev/null)" ] && break
  sleep 0.1
done
[ -n "$(lpstat -W all -o "$queue" 2>/dev/null)" ] || fail "no job reached $queue"
if xdotool search --onlyvisible --name '^Numora$' >/dev/null 2>&1; then
  shot print-missing-queue-error
  fail "a box titled Numora showed after printing to $queue"
fi
note "the job went to $queue"
close_program

note "round 2: no default anywhere"
rm -f "$HOME/.cups/lpoptions"
if [ -n "$(env -u PRINTER -u LPDEST lpstat -d 2>/dev/null | sed -n 's/.*destination: //p')" ]; then
  note "the machine has a default printer of its own; round 2 needs none, and is left out"
  exit 0
fi
quiz_and_print
box=$(wait_window "Numora" 20)
shot print-missing-queue-none
text=$(timeout -s ABRT 30 "$python" "$(dirname "$0")/messagebox.py" 20) || fail "the box's text could not be read"
grep -qxF "Printer not found!" <<<"$text" || fail "the box does not say 'Printer not found!': $text"
xdotool search --onlyvisible --name '^Print$' >/dev/null 2>&1 && fail "a print dialog showed with no printer to start from"
focus_window "$box"
keys Return
wait_gone "Numora"
close_program
note "ok"
