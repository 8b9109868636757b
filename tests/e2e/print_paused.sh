#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A quiz printed to a paused queue waits there, and the program says so: the
# real program prints a generated quiz to a queue of this test's own, paused
# with cupsdisable; an information box titled "Numora" says that the quiz waits
# in the paused queue (its text read back through the box's own Ctrl+C), and
# the job stays in the queue. The queue prints into /dev/null and is removed at
# the end. Needs root and a running CUPS scheduler; skipped (77) otherwise.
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

queue="NumoraPaused$$"
at_exit "cancel -a $queue; lpadmin -x $queue"
lpadmin -p "$queue" -E -v file:/dev/null -o printer-is-shared=false || fail "could not make the queue $queue"
cupsdisable "$queue"
lpstat -p "$queue" | grep -q disabled || fail "$queue is not paused: $(lpstat -p "$queue")"

# The queue is the user's choice for this program alone; a home of its own keeps
# the user's lpoptions out.
export PRINTER=$queue
mkdir -p "$WORK/home"
export HOME="$WORK/home"
start_x
start_numora
focus_window "$(wait_window "$MAIN_TITLE")"

# Quiz > Generate Quiz to Print..., the dialog's focused button, then Print
# (Tab from the editor to the third button) and the print dialog's OK.
keys alt+q Return
wait_window "Enter Question Pieces" >/dev/null
keys Return
preview=$(wait_window "Print Preview ( You can modify )" 60)
focus_window "$preview"
keys Tab Tab Tab space
focus_window "$(wait_window "Print" 20)"
keys Return
wait_gone "Print" 20

box=$(wait_window "Numora" 30)
shot print-paused
shot_window print-paused-box "$box"
text=$(timeout -s ABRT 30 "$python" "$(dirname "$0")/messagebox.py" 20) || fail "the box's text could not be read"
expected="The quiz waits in the print queue \"$queue\", which is paused."
grep -qxF "$expected" <<<"$text" || fail "the box does not say '$expected': $text"
focus_window "$box"
keys Return
wait_gone "Numora"
wait_window "Print Preview ( You can modify )" 5 >/dev/null

jobs=$(lpstat -o "$queue" | wc -l)
[ "$jobs" = 1 ] || fail "$jobs jobs wait in $queue, expected 1"
lpstat -p "$queue" | grep -q disabled || fail "$queue was resumed"
note "ok: the job waits in $queue"
