#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program prints a generated quiz through the print dialog to a CUPS
# PDF queue (cups-pdf), named as the user's default for the program alone, and
# the pages that come out hold the quiz; neither the set-up script nor printing
# changes the machine's default printer. Needs root and the scheduler
# (scripts/setup-cups.sh starts it); skipped otherwise.
set -euo pipefail
source_dir=${NUMORA_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}

source "$(dirname "$0")/lib.sh"

# The machine's default printer, which neither the set-up nor this test may change.
system_default() { env -u PRINTER -u LPDEST lpstat -d 2>&1 || true; }
default_before=$(system_default)
[ "$(id -u)" -ne 0 ] || "$source_dir/scripts/setup-cups.sh" >/dev/null 2>&1 || fail "setup-cups.sh failed"
[ "$(system_default)" = "$default_before" ] \
  || fail "setup-cups.sh changed the default printer: $default_before -> $(system_default)"
# A queue of this test's own, printing into a folder of its own.
make_pdf_queue
queue=$PDF_QUEUE out=$PDF_OUT
before="$WORK/pdfs-before"
find "$out" -maxdepth 1 -name '*.pdf' -printf '%f\n' 2>/dev/null | sort >"$before"

# The program's print dialog opens on the user's default printer: CUPS takes the
# PRINTER and LPDEST variables as that, for this program alone. The test's home
# of its own (lib.sh) keeps the user's ~/.cups/lpoptions out: when that names
# the same queue, libcups marks no destination as the default, and Print finds
# no printer.
export PRINTER=$queue LPDEST=$queue
start_x
start_numora
win=$(wait_window "$MAIN_TITLE")
focus_window "$win"

# Quiz > Generate Quiz to Print..., then the dialog's focused button.
keys alt+q
keys Return
dialog=$(wait_window "Enter Question Pieces" 10)
focus_window "$dialog"
keys Return
preview=$(wait_window "Print Preview ( You can modify )" 60)
focus_window "$preview"
wait_drawn "$preview"
shot preview

# The focus starts in the editor: Tab to Print, then press it.
keys Tab Tab Tab
keys space
print_dialog=$(wait_window "Print" 20)
focus_window "$print_dialog"
wait_drawn "$print_dialog"
shot print-dialog
keys Return
wait_gone "Print" 20

# cups-pdf writes the PDF a moment after the job is sent: wait for a new file
# whose size has stopped growing.
pdf=
last_size=-1
for _ in $(seq 1 300); do
  if [ -z "$pdf" ]; then
    pdf=$(find "$out" -maxdepth 1 -name '*.pdf' -printf '%f\n' 2>/dev/null | sort | comm -13 "$before" - | head -n 1)
  fi
  if [ -n "$pdf" ]; then
    size=$(stat -c %s "$out/$pdf" 2>/dev/null || echo 0)
    if [ "$size" -gt 0 ] && [ "$size" = "$last_size" ]; then
      break
    fi
    last_size=$size
  fi
  sleep 0.2
done
[ -n "$pdf" ] || fail "no new PDF in $out within 60 s (lpstat: $(lpstat -o "$queue" 2>&1 | head -n 3))"
[ "$size" = "$last_size" ] || fail "$out/$pdf did not stop growing"
note "printed $out/$pdf"

text=$(pdftotext -layout "$out/$pdf" -)
pages=$(pdfinfo "$out/$pdf" | sed -n 's/^Pages: *//p')
questions=$(grep -cE '^ *[0-9]+-\) ' <<<"$text" || true)
grep -q '1-) ' <<<"$text" || fail "no '1-) ' in the printed quiz"
grep -q 'a)' <<<"$text" || fail "no 'a)' in the printed quiz"
[ "$questions" = 40 ] || fail "$questions question lines printed, expected 40"
# 40 questions of three lines each at 10 points fill one page and part of another.
[ "$pages" = 2 ] || fail "$pages pages printed, expected 2"
grep -qE '^ *40-\) ' <<<"$text" || fail "question 40 is missing"

# The preview is still open after printing.
wait_window "Print Preview ( You can modify )" 5 >/dev/null
# Kept beside the screenshots for a look.
mv "$out/$pdf" "$SHOTS/print-cups.pdf"
[ "$(system_default)" = "$default_before" ] || fail "printing changed the default printer: $(system_default)"
note "ok: $questions questions on $pages pages"
