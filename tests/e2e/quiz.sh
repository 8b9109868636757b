#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program, by the keyboard alone: open the quiz dialog, generate, copy the
# quiz from the preview, read the clipboard from another X client, close with Esc;
# then quiz.ini holds the counts, and a count changed in the dialog comes back.
source "$(dirname "$0")/lib.sh"

start_x
start_numora
win=$(wait_window "$MAIN_TITLE")
focus_window "$win"

# Quiz > Generate Quiz to Print...
keys alt+q Return
dialog=$(wait_window "Enter Question Pieces")
wait_drawn "$dialog"
shot quiz-dialog
shot_window window-quiz-dialog "$dialog"
[ ! -e "$APPDIR/quiz.ini" ] || fail "quiz.ini exists before the dialog has closed"

# The generate button has the focus.
keys Return
preview=$(wait_window "Print Preview ( You can modify )" 30)
focus_window "$preview"
wait_drawn "$preview"
shot quiz-preview
shot_window window-preview "$preview"

# The focus is in the editor: Tab, Tab reaches "Copy to Clipboard".
keys Tab Tab space
text=$(clipboard_text '^1-\) ' | tr -d '\r')
questions=$(grep -cE '^[0-9]+-\) [0-9]+ [-+x:] [0-9]+ = \?$' <<<"$text" || true)
options=$(grep -cE '^a\)[0-9]+  b\)[0-9]+  c\)[0-9]+  d\)[0-9]+$' <<<"$text" || true)
lines=$(printf '%s\n' "$text" | wc -l)
[ "$questions" = 40 ] || fail "the clipboard holds $questions question lines, not 40"
[ "$options" = 40 ] || fail "the clipboard holds $options options lines, not 40"
[ "$lines" = $((40 * 3 - 1)) ] || fail "the clipboard holds $lines lines, not 119"
[ "$(head -n 1 <<<"$text" | cut -d')' -f1)" = "1-" ] || fail "the quiz does not start with question 1"
[ "$(sed -n '118p' <<<"$text" | cut -d')' -f1)" = "40-" ] || fail "the last question is not number 40"
# The clipboard carries CR LF between lines.
[ "$(timeout 5 xclip -o -selection clipboard | head -c 16 | od -An -c | tr -d ' \n' | grep -c '\\r\\n')" = 1 ] \
  || fail "the clipboard lines do not end in CR LF"

keys Escape
wait_gone "Print Preview ( You can modify )"
wait_for "quiz.ini written when the dialog closed" 3 test -e "$APPDIR/quiz.ini"
grep -q $'^Addition=10\r$' "$APPDIR/quiz.ini" || fail "quiz.ini does not hold the counts"

# Set level 1 addition to 2 with the arrow key, close with Esc from the button.
focus_window "$win"
keys alt+q Return
dialog=$(wait_window "Enter Question Pieces")
# Each close of the dialog writes quiz.ini anew: a new file, or new content.
first_count() { head -n 2 "$APPDIR/quiz.ini" | tr -d '\r' | tail -n 1; }
stamp() { stat -c '%i %y' "$APPDIR/quiz.ini"; }
rewritten() { [ "$(stamp)" != "$written" ]; }
written=$(stamp)
keys Tab Up Up shift+Tab Escape
wait_gone "Enter Question Pieces"
wait_for "quiz.ini written as the dialog closed" 3 rewritten
[ "$(first_count)" = Addition=2 ] || fail "the changed count was not saved: $(first_count)"

# It comes back: open and close again, and the file still says 2.
focus_window "$win"
keys alt+q Return
wait_window "Enter Question Pieces" >/dev/null
written=$(stamp)
keys Escape
wait_gone "Enter Question Pieces"
wait_for "quiz.ini written as the dialog closed again" 3 rewritten
[ "$(first_count)" = Addition=2 ] || fail "the count did not come back: $(first_count)"

focus_window "$win"
keys alt+F4
expect_exit 0
note "ok"
