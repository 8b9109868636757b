#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A print job that the print system refuses is reported, never taken for a
# success: the real program prints a generated quiz
#   1. to a CUPS PDF queue while it rejects jobs (cupsreject): the error box
#      "Printer not found!" shows;
#   2. to the same queue accepting again: no error box, and cups-pdf names the
#      PDF after the job's title, "Numora quiz";
#   3. to a queue removed while the print dialog is open (lpadmin -x): the error
#      box shows.
# Each round uses queues of the test's own, so that the machine's queues and its
# default printer stay as they were. Needs root and the scheduler
# (scripts/setup-cups.sh starts it); skipped otherwise.
set -euo pipefail

source "$(dirname "$0")/lib.sh"

make_pdf_queue
queue=$PDF_QUEUE out=$PDF_OUT
removed_queue="${PDF_QUEUE}_removed"
at_exit "lpadmin -x '$removed_queue' 2>/dev/null"
ppd=$(find /usr/share/ppd/cups-pdf -name 'CUPS-PDF_opt.ppd' -o -name 'CUPS-PDF_noopt.ppd' 2>/dev/null | sort | head -n 1)

# Generates a quiz in a new numora that prints to $PRINTER; sets PREVIEW.
start_with_quiz() {
  start_numora
  local win
  win=$(wait_window "$MAIN_TITLE")
  focus_window "$win"
  keys alt+q Return
  wait_window "Enter Question Pieces" >/dev/null
  keys Return
  PREVIEW=$(wait_window "Print Preview ( You can modify )" 60)
  focus_window "$PREVIEW"
}

# Clicks the preview's Print button (left 206, top 4 in the 31-high bar below the
# 317-high editor) and waits for the print dialog.
open_print_dialog() {
  focus_window "$PREVIEW"
  window_origin "$PREVIEW"
  xdotool mousemove $((WIN_X + 206 + 47)) $((WIN_Y + 317 + 4 + 12)) click 1
  PRINT_DIALOG=$(wait_window "Print" 20)
  focus_window "$PRINT_DIALOG"
}

# Expects the error box. Its title is "Numora" (the main window's is "Numora
# <version>"), and Print reports every failure as "Printer not found!"; the
# screenshot shows the text. Closes the box; the preview stays open.
expect_printer_not_found() {
  local box
  box=$(wait_window "Numora" 20)
  wait_drawn "$box"
  shot "$1"
  shot_window "$1-box" "$box"
  focus_window "$box"
  keys Return
  wait_gone "Numora"
  wait_window "Print Preview ( You can modify )" 5 >/dev/null
}

start_x
export PRINTER=$queue

note "round 1: the queue rejects jobs"
start_with_quiz
cupsreject "$queue"
open_print_dialog
# The options show copies and collation, but no page range.
keys alt+o
wait_drawn "$PRINT_DIALOG"
shot print-refused-dialog-options
keys Return
wait_gone "Print" 20
expect_printer_not_found print-refused-rejected
[ -z "$(lpstat -o "$queue" 2>/dev/null)" ] || fail "a job is queued on $queue: $(lpstat -o "$queue")"
cupsaccept "$queue"

note "round 2: the queue accepts jobs again"
mkdir -p "$out"
# cups-pdf writes over an older file of the same title: look for a file written
# after this moment (the file system keeps times to the nanosecond).
marker="$WORK/before-print"
touch "$marker"
open_print_dialog
keys Return
wait_gone "Print" 20
# The queue takes the job, and cups-pdf writes it; an error box on the way is a
# false alarm. The queue empty and the PDF there, the program has long had its
# answer from CUPS.
pdf=
job_done() {
  if window_shown Numora; then
    shot print-refused-false-alarm
    fail "an error box showed for a job the queue took"
  fi
  pdf=$(find "$out" -maxdepth 1 -name '*.pdf' -newer "$marker" -printf '%f\n' 2>/dev/null | head -n 1)
  [ -n "$pdf" ] && [ -z "$(lpstat -o "$queue" 2>/dev/null)" ]
}
wait_for "a PDF written in $out, and the queue $queue empty" 60 job_done
! window_shown Numora || { shot print-refused-false-alarm; fail "an error box showed for a job the queue took"; }
case "$pdf" in
  Numora_quiz*) note "printed $out/$pdf" ;;
  *) fail "the job is not titled 'Numora quiz': cups-pdf wrote $pdf" ;;
esac
rm -f "$out/$pdf"

# A new program for round 3, so that it starts on the queue made for it.
keys Escape
wait_gone "Print Preview ( You can modify )"
focus_window "$(wait_window "$MAIN_TITLE")"
keys alt+F4
expect_exit 0

note "round 3: a queue removed while the print dialog is open"
lpadmin -p "$removed_queue" -E -v "cups-pdf:/$PDF_QUEUE" -P "$ppd" -D "Numora test queue, removed while printing" 2>/dev/null
lpstat -p "$removed_queue" >/dev/null 2>&1 || fail "could not make the queue $removed_queue"
export PRINTER=$removed_queue
start_with_quiz
open_print_dialog
lpadmin -x "$removed_queue"
shot print-removed-dialog
keys Return
wait_gone "Print" 20
expect_printer_not_found print-refused-removed

focus_window "$PREVIEW"
keys Escape
wait_gone "Print Preview ( You can modify )"
focus_window "$(wait_window "$MAIN_TITLE")"
keys alt+F4
expect_exit 0
note "ok"
