#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's sheet printed for real: with the heading, questions kept whole
# and the answer key chosen, the real program prints a generated quiz to the
# CUPS PDF queue of the test's own and saves it as a PDF; the printed pages hold the
# sheet (sheet.py checks the heading, the whole questions and a key that matches
# the copied text), and so do the saved PDF's. Needs root and
# the scheduler (scripts/setup-cups.sh starts it); skipped (77) otherwise.
set -euo pipefail
for tool in pdftotext pdfinfo xclip python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/install-deps.sh --tests installs it)"; exit 77; }
done

source "$(dirname "$0")/lib.sh"
sheet_py="$(dirname "$0")/sheet.py"

# A queue of the test's own, printing into a folder of its own.
make_pdf_queue
queue=$PDF_QUEUE out=$PDF_OUT
before="$WORK/pdfs-before"
find "$out" -maxdepth 1 -name '*.pdf' -printf '%f\n' 2>/dev/null | sort >"$before"

# The queue is the user's choice for this program alone; a home and a
# configuration folder of its own keep the user's lpoptions and choices out.
export PRINTER=$queue LPDEST=$queue
mkdir -p "$WORK/home" "$WORK/config" "$WORK/out"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config"
# The three choices, as the preview keeps them.
mkdir -p "$WORK/config/Numora"
printf '[Sheet]\nHeading=true\nKeepQuestionsWhole=true\nAnswerKey=true\n' >"$WORK/config/Numora/preview.ini"

start_x
start_numora
focus_window "$(wait_window "$MAIN_TITLE")"
keys alt+q Return
focus_window "$(wait_window "Enter Question Pieces" 10)"
keys Return
preview=$(wait_window "Print Preview ( You can modify )" 60)
focus_window "$preview"

# The text as Copy to Clipboard gives it.
keys Tab Tab space
for _ in $(seq 1 50); do
  xclip -o -selection clipboard >"$WORK/quiz.txt" 2>/dev/null && [ -s "$WORK/quiz.txt" ] && break
  sleep 0.1
done
[ -s "$WORK/quiz.txt" ] || fail "the clipboard holds no quiz"

# Print, the control after Copy to Clipboard, and the print dialog's OK.
keys Tab space
focus_window "$(wait_window "Print" 20)"
keys Return
wait_gone "Print" 20

# cups-pdf writes the PDF a moment after the job is sent: wait for a new file
# whose size has stopped growing.
pdf=
last_size=-1
size=0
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
mv "$out/$pdf" "$WORK/out/printed.pdf"
cp "$WORK/out/printed.pdf" "$SHOTS/teacher-sheet-cups.pdf"
python3 "$sheet_py" sheet "$WORK/out/printed.pdf" "$WORK/quiz.txt"

# Save as PDF, four controls on from Print: the same sheet, within margins of
# its own (15 mm), where Print keeps the printer's: so on as many pages or more.
focus_window "$preview"
keys Tab Tab Tab Tab space
focus_window "$(wait_window "Save as PDF" 20)"
keys ctrl+a
xdotool type --delay 20 "$WORK/out/saved.pdf"
keys Return
wait_gone "Save as PDF" 20
for _ in $(seq 1 200); do
  pdfinfo "$WORK/out/saved.pdf" >/dev/null 2>&1 && break
  sleep 0.1
done
pdfinfo "$WORK/out/saved.pdf" >/dev/null 2>&1 || fail "Save as PDF wrote no whole PDF"
python3 "$sheet_py" sheet "$WORK/out/saved.pdf" "$WORK/quiz.txt"
printed_pages=$(pdfinfo "$WORK/out/printed.pdf" | sed -n 's/^Pages: *//p')
saved_pages=$(pdfinfo "$WORK/out/saved.pdf" | sed -n 's/^Pages: *//p')
[ "$saved_pages" -ge "$printed_pages" ] || fail "Save as PDF gave $saved_pages pages, Print $printed_pages"
wait_window "Print Preview ( You can modify )" 5 >/dev/null
note "ok: the sheet printed on $queue and saved as PDF alike"
