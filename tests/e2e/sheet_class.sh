#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A class set in the real program, by the keyboard: 3 pupil copies in 2
# versions, with a title, page numbers and the answer key, saved as a PDF and
# read back with pdftotext: the copies A, B, A each hold every question of the
# text, numbered from 1, under the title and with page numbers; the key comes
# once, at the end, each version's answers under its own title (sheet.py works
# version A's out on its own). The choices are kept in preview.ini.
# Skipped (77) when pdftotext or xclip is missing.
set -euo pipefail

for tool in pdftotext pdfinfo xclip python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/install-deps.sh --tests installs it)"; exit 77; }
done

source "$(dirname "$0")/lib.sh"
sheet_py="$(dirname "$0")/sheet.py"

mkdir -p "$WORK/home" "$WORK/config" "$WORK/out"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config"
choices="$WORK/config/Numora/preview.ini"

start_x
start_numora
focus_window "$(wait_window "$MAIN_TITLE")"
keys alt+q Return
focus_window "$(wait_window "Enter Question Pieces" 10)"
keys Return
preview=$(wait_window "Print Preview ( You can modify )" 60)
focus_window "$preview"

# The text as Copy to Clipboard gives it; the focus goes back to the editor.
keys Tab Tab space
for i in $(seq 1 50); do
  xclip -o -selection clipboard >"$WORK/class.txt" 2>/dev/null && [ -s "$WORK/class.txt" ] && break
  sleep 0.1
done
[ -s "$WORK/class.txt" ] || fail "the clipboard holds no quiz"
keys shift+Tab shift+Tab

# From the editor: the answer key (the sixth control), then past Save as PDF to
# the class set: 3 copies, 2 versions, the title, page numbers; round to the editor.
keys Tab Tab Tab Tab Tab Tab space
keys Tab Tab ctrl+a
xdotool type --delay 20 "3"
keys Tab ctrl+a
xdotool type --delay 20 "2"
keys Tab Tab
xdotool type --delay 20 "Week 3"
keys Tab Tab space
wait_for "the class set's choices kept in $choices" 10 \
  grep -q '^PageNumbers=true' "$choices"
grep -q '^Copies=3' "$choices" && grep -q '^Versions=2' "$choices" && grep -q '^Title=Week 3' "$choices" \
  && grep -q '^AnswerKey=true' "$choices" || fail "the choices kept are not the ones made: $(cat "$choices")"
shot sheet-class-preview
keys Tab

# Save as PDF, the seventh control from the editor.
file="$WORK/out/class.pdf"
keys Tab Tab Tab Tab Tab Tab Tab space
focus_window "$(wait_window "Save as PDF" 20)"
keys ctrl+a
xdotool type --delay 20 "$file"
keys Return
wait_gone "Save as PDF" 20
wait_for "a whole PDF at $file" 20 pdfinfo "$file"
shot sheet-class-saved
python3 "$sheet_py" class "$file" "$WORK/class.txt" 3 2 "Week 3"
cp "$file" "$SHOTS/class-set.pdf"
note "ok: a class set of 3 copies in 2 versions with the key once, saved and read back"
