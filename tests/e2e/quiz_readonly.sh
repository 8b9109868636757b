#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An installed copy, whose folder its user cannot write: a count changed with the
# keyboard is kept in the user's own quiz.ini ($XDG_CONFIG_HOME/Numora/quiz.ini),
# comes back in the next run and makes the quiz, and no error box shows. As root
# the program runs as the user "nobody" from a root-owned read-only copy of the
# program folder (file modes do not bind root); as any other user, from a copy
# whose folder that user made read-only.
source "$(dirname "$0")/lib.sh"

run_as=()
if [ "$(id -u)" -eq 0 ]; then
  if ! id nobody >/dev/null 2>&1 || ! command -v setpriv >/dev/null 2>&1; then
    skip "running as root, and there is no user nobody or no setpriv to run numora as another user"
  fi
  run_as=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
fi

# The other user reaches the program and its home through the work folder.
chmod 755 "$WORK"
program="$WORK/installed/numora"
mkdir -p "$program"
cp "$NUMORA_BUILD/numora" "$NUMORA_BUILD"/numora-*.so "$program/"
for f in start.rtf correct.wav wrong.wav next.wav; do
  [ -f "$NUMORA_BUILD/$f" ] && cp "$NUMORA_BUILD/$f" "$program/"
done
chmod 555 "$program"
home="$WORK/home"
mkdir -p "$home"
[ "$(id -u)" -eq 0 ] && chown "$(id -u nobody):$(id -g nobody)" "$home"
config="$home/config"
user_ini="$config/Numora/quiz.ini"
if "${run_as[@]}" touch "$program/probe" 2>/dev/null; then
  fail "the program's folder can be written by the user who runs it"
fi

start_installed() {
  "${run_as[@]}" env HOME="$home" XDG_CONFIG_HOME="$config" "$program/numora" >>"$WORK/numora.log" 2>&1 &
  NUMORA_PID=$!
  wait_window "$MAIN_TITLE" 20 >/dev/null
}

# The level 1 addition count of a quiz.ini.
first_count() { head -n 2 "$1" | tr -d '\r' | tail -n 1; }

start_x
start_installed
win=$(wait_window "$MAIN_TITLE")
focus_window "$win"

# Quiz > Generate Quiz to Print...; Tab to level 1 addition, two steps up, back to
# the button, Esc closes and saves.
keys alt+q Return
wait_window "Enter Question Pieces" >/dev/null
keys Tab Up Up shift+Tab Escape
wait_dialog_closed "Enter Question Pieces" readonly-error-box
[ -e "$user_ini" ] || fail "no quiz.ini in $config/Numora (log: $(tail -n 3 "$WORK/numora.log"))"
[ "$(first_count "$user_ini")" = "Addition=2" ] || fail "$user_ini holds '$(first_count "$user_ini")', not Addition=2"
[ "$(ls -A "$program" | sort | tr '\n' ' ')" = "correct.wav next.wav numora numora-cues.so numora-progress.so start.rtf wrong.wav " ] \
  || fail "the program's folder changed: $(ls -A "$program" | tr '\n' ' ')"

focus_window "$win"
keys alt+F4
expect_exit 0

# The next run: the count is back, and the quiz is made from it.
start_installed
win=$(wait_window "$MAIN_TITLE")
focus_window "$win"
keys alt+q Return
dialog=$(wait_window "Enter Question Pieces")
wait_drawn "$dialog"
shot_window readonly-quiz-dialog "$dialog"
keys Return
preview=$(wait_window "Print Preview ( You can modify )" 60)
focus_window "$preview"
keys Tab Tab space
text=$(clipboard_text '^1-\) ' | tr -d '\r')
questions=$(grep -cE '^[0-9]+-\) [0-9]+ [-+x:] [0-9]+ = \?$' <<<"$text" || true)
[ "$questions" = 42 ] || fail "the quiz holds $questions questions, not 42"
grep -qE '^1-\) [1-9] \+ [1-9] = \?$' <<<"$text" || fail "question 1 is not a level 1 addition"
grep -qE '^2-\) [1-9] \+ [1-9] = \?$' <<<"$text" || fail "question 2 is not a level 1 addition"
# The dialog writes the counts anew once the preview has gone; an error box
# instead fails.
written=$(stat -c '%i %y' "$user_ini")
saved() {
  if window_shown Numora; then shot readonly-error-box; fail "an error box showed as the quiz dialog closed again"; fi
  [ "$(stat -c '%i %y' "$user_ini")" != "$written" ]
}
keys Escape
wait_gone "Print Preview ( You can modify )"
wait_for "the counts written again after the preview" 5 saved
[ "$(first_count "$user_ini")" = "Addition=2" ] || fail "the count did not stay 2"
grep -q $'^Addition=10\r$' "$user_ini" || fail "$user_ini does not hold the level 2 counts"
! grep -q "Unable to write" "$WORK/numora.log" || fail "numora reported: $(grep "Unable to write" "$WORK/numora.log")"

focus_window "$win"
keys alt+F4
expect_exit 0
note "ok: the counts live in $user_ini"
