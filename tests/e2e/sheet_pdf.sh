#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's sheet in the real program: a generated quiz saved as a PDF with
# all choices off holds the plain quiz; with the name heading, questions kept
# whole and the answer key chosen, and the teacher's edit to the text, the PDF
# holds the heading, no question at a page's foot without its options, and a key
# that matches the edited text (sheet.py works it out on its own). The choices
# are remembered after a restart, in the user's own configuration folder.
# Skipped (77) when pdftotext or xclip is missing.
set -euo pipefail

for tool in pdftotext pdfinfo xclip python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/install-deps.sh --tests installs it)"; exit 77; }
done

source "$(dirname "$0")/lib.sh"
sheet_py="$(dirname "$0")/sheet.py"

# The user's own folders: the choices go to $XDG_CONFIG_HOME/Numora/preview.ini.
mkdir -p "$WORK/home" "$WORK/config" "$WORK/out"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config"
choices="$WORK/config/Numora/preview.ini"

# From Save as PDF on to the editor: past the class set's six controls.
save_to_editor="Tab Tab Tab Tab Tab Tab Tab"

# Quiz > Generate Quiz to Print... with the counts as they are (40 questions).
open_preview() {
  focus_window "$(wait_window "$MAIN_TITLE")"
  keys alt+q Return
  focus_window "$(wait_window "Enter Question Pieces" 10)"
  keys Return
  preview=$(wait_window "Print Preview ( You can modify )" 60)
  focus_window "$preview"
}

# The preview's text as Copy to Clipboard gives it; the focus is in the editor
# and goes back there.
copy_text() {
  keys Tab Tab space
  local i
  for i in $(seq 1 50); do
    xclip -o -selection clipboard >"$1" 2>/dev/null && [ -s "$1" ] && break
    sleep 0.1
  done
  [ -s "$1" ] || fail "the clipboard holds no quiz"
  keys shift+Tab shift+Tab
}

# Save as PDF, Tab-reached from the editor as the seventh control, into the file
# typed over the name the dialog offers. Waits until the PDF is whole.
save_pdf() {
  local file=$1 tabs=${2:-7} i
  for i in $(seq 1 "$tabs"); do keys Tab; done
  keys space
  local dialog
  dialog=$(wait_window "Save as PDF" 20)
  focus_window "$dialog"
  shot "sheet-save-dialog"
  keys ctrl+a
  xdotool type --delay 20 "$file"
  keys Return
  wait_gone "Save as PDF" 20
  for i in $(seq 1 200); do
    pdfinfo "$file" >/dev/null 2>&1 && break
    sleep 0.1
  done
  pdfinfo "$file" >/dev/null 2>&1 || fail "no whole PDF at $file (log: $(tail -n 3 "$WORK/numora.log"))"
  note "saved $file"
}

start_x
start_numora
open_preview
shot sheet-preview-off

# The name offered: numora-quiz-<today>.pdf (in the documents folder, or the home
# folder where there is none).
keys Tab Tab Tab Tab Tab Tab Tab space
dialog=$(wait_window "Save as PDF" 20)
focus_window "$dialog"
keys ctrl+c
offered=$(xclip -o -selection clipboard 2>/dev/null || true)
keys Escape
wait_gone "Save as PDF" 10
[ "$offered" = "numora-quiz-$(date +%Y-%m-%d).pdf" ] || fail "the dialog offers '$offered'"
focus_window "$preview"
# The focus went back to Save as PDF: on to the editor.
keys $save_to_editor

# All choices off: the plain quiz.
copy_text "$WORK/plain.txt"
save_pdf "$WORK/out/plain.pdf"
python3 "$sheet_py" plain "$WORK/out/plain.pdf" "$WORK/plain.txt"
[ "$(pdfinfo "$WORK/out/plain.pdf" | sed -n 's/^Title: *//p')" = "Numora quiz" ] || fail "the PDF's title is not Numora quiz"
focus_window "$preview"
keys $save_to_editor

# The three choices on, by the keyboard: Print is the third control, the check
# boxes follow.
keys Tab Tab Tab Tab space Tab space Tab space
[ -f "$choices" ] || fail "the choices were not kept in $choices"
grep -q '^Heading=true' "$choices" && grep -q '^KeepQuestionsWhole=true' "$choices" \
  && grep -q '^AnswerKey=true' "$choices" || fail "the choices kept are not all on: $(cat "$choices")"
shot sheet-preview-on
# Back to the editor (Save as PDF, then round to the editor), and the teacher's
# edit: question 1 becomes 2 + 2, which its options may or may not hold.
keys Tab $save_to_editor
keys ctrl+Home shift+End
xdotool type --delay 20 "1-) 2 + 2 = ?"
copy_text "$WORK/sheet.txt"
head -n 1 "$WORK/sheet.txt" | grep -q '^1-) 2 + 2 = ?' || fail "the edit did not take: $(head -n 1 "$WORK/sheet.txt")"
save_pdf "$WORK/out/sheet.pdf"
python3 "$sheet_py" sheet "$WORK/out/sheet.pdf" "$WORK/sheet.txt"
cp "$WORK/out/sheet.pdf" "$SHOTS/teacher-sheet.pdf"

# A restart: the choices are the user's, and the next quiz's PDF has them all.
focus_window "$preview"
keys Escape
wait_gone "Print Preview ( You can modify )" 10
focus_window "$(wait_window "$MAIN_TITLE")"
keys alt+F4
expect_exit 0
start_numora
open_preview
copy_text "$WORK/again.txt"
save_pdf "$WORK/out/again.pdf"
python3 "$sheet_py" sheet "$WORK/out/again.pdf" "$WORK/again.txt"
note "ok: plain quiz, the whole sheet with a key that follows the edit, the choices kept over a restart"
