#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program keeps every practice answer: problems practised by the keys,
# the program killed (kill -9) the moment "Correct!" is on screen, and the
# progress file read with the sqlite3 tool, as a teacher's script reads it:
# nothing is lost. Then a wrong answer left as the window closes.
source "$(dirname "$0")/lib.sh"

command -v sqlite3 >/dev/null || { echo "SKIP: the sqlite3 tool is missing (Debian: sqlite3; scripts/install-deps.sh --tests)"; exit 77; }

db="$XDG_DATA_HOME/Numora/progress.sqlite"
query() { sqlite3 -batch -noheader "$db" "$1" 2>/dev/null || true; }

start_x

# The feedback line of the window, cropped from the screen into feedback.png;
# false when it could not be read.
feedback_shot() {
  local top
  window_origin "$1"
  top=$((WIN_Y + WIN_H - 242))
  rm -f "$WORK/feedback.png"
  import -window root -crop "434x29+$WIN_X+$((top + 188))" +repage "$WORK/feedback.png" 2>"$WORK/import.log" || true
  [ -s "$WORK/feedback.png" ]
}

# Waits until the new problem's feedback line is drawn, empty (the screen can
# still show a window killed before in its place), and then a moment more, as a
# child does before pressing: a press within the desktop's keystroke interval
# (400 ms) of the new problem would be taken as a doubled key.
wait_no_verdict() {
  local i
  for i in $(seq 1 100); do
    if feedback_shot "$1" && [ "$(count_colour "$WORK/feedback.png" 0 0 434 29 '#00FF00')" = 0 ] \
       && [ "$(count_colour "$WORK/feedback.png" 0 0 434 29 '#FF0000')" = 0 ]; then
      sleep 0.6
      return 0
    fi
    sleep 0.1
  done
  fail "the feedback line of the new problem is not empty"
}

# Waits until the feedback line shows the colour ("#00FF00" for "Correct!",
# "#FF0000" for "Wrong!") or the row of the problem has this many tries; prints
# "correct" or "recorded".
wait_verdict() {
  local win=$1 tries=$2 i
  for i in $(seq 1 100); do
    if feedback_shot "$win" && [ "$(count_colour "$WORK/feedback.png" 0 0 434 29 '#00FF00')" -gt 20 ]; then
      echo correct; return 0
    fi
    if [ "$(query "SELECT max(tries) FROM answers WHERE solved = 0")" = "$tries" ]; then
      echo recorded; return 0
    fi
    sleep 0.1
  done
  fail "no verdict on screen after key $tries ($(cat "$WORK/import.log"); window at $WIN_X,$WIN_Y ${WIN_W}x$WIN_H)"
}

# Practises one problem by the access keys of its menu item, pressing the
# answer keys in the given order until "Correct!" shows; then kills the program
# at once. Sets TRIES to the number of answers given.
practise_and_kill() {
  local menu=$1 level=$2 k n=0 verdict win
  shift 2
  start_numora
  win=$(wait_window "$MAIN_TITLE")
  focus_window "$win"
  keys "alt+p" "$menu" "$level"
  wait_no_verdict "$win"
  for k in "$@"; do
    n=$((n + 1))
    xdotool key "$k"
    verdict=$(wait_verdict "$win" "$n")
    if [ "$verdict" = correct ]; then
      kill -9 "$NUMORA_PID"
      wait "$NUMORA_PID" 2>/dev/null || true
      NUMORA_PID=
      TRIES=$n
      return 0
    fi
  done
  fail "no answer of $* was right"
}

# Addition, level 1, keys 1 to 4 in turn.
practise_and_kill a 1 1 2 3 4
tries=$TRIES
[ -f "$db" ] || fail "no progress file at $db"
note "killed after Correct! at answer $tries; the log holds $(stat -c %s "$db-wal" 2>/dev/null || echo 0) bytes"
row=$(query "SELECT operation, level, solved, first_try_right, tries FROM answers")
expected="+|1|1|$([ "$tries" = 1 ] && echo 1 || echo 0)|$tries"
[ "$row" = "$expected" ] || fail "the row reads '$row', expected '$expected'"
question=$(query "SELECT question FROM answers")
[[ $question =~ ^[0-9]\ \+\ [0-9]\ =\ \?$ ]] || fail "the question reads '$question'"
stamp=$(query "SELECT answered_at FROM answers")
[[ $stamp =~ ^20[0-9]{2}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}Z$ ]] || fail "answered_at reads '$stamp'"
[ "$(query "SELECT seconds > 0 AND seconds < 60 FROM answers")" = 1 ] || fail "seconds read $(query "SELECT seconds FROM answers")"
[ "$(query "PRAGMA user_version")" = 4 ] || fail "user_version is $(query "PRAGMA user_version")"
[ "$(query "PRAGMA journal_mode")" = wal ] || fail "the file is not in WAL mode"
note "row after kill -9: $row, '$question', $stamp"

# Subtraction, level 2, keys 4 to 1: the second row, the first kept.
practise_and_kill s 2 4 3 2 1
tries=$TRIES
rows=$(query "SELECT operation || level || ':' || solved || tries FROM answers ORDER BY rowid" | tr '\n' ' ')
[ "$rows" = "+1:1$(query "SELECT tries FROM answers WHERE operation = '+'") -2:1$tries " ] || fail "the rows read '$rows'"
note "second row after kill -9: $rows"

# A wrong answer, then the window closes: the row is left unsolved, timed to the close.
start_numora
win=$(wait_window "$MAIN_TITLE")
focus_window "$win"
keys alt+p m 1
wait_no_verdict "$win"
before=$(query "SELECT count(*) FROM answers")
# Answer 1, right or wrong, gives the problem its row.
xdotool key 1
for i in $(seq 1 100); do
  [ "$(query "SELECT count(*) FROM answers")" -gt "$before" ] && break
  sleep 0.1
done
last=$(query "SELECT solved, tries FROM answers ORDER BY rowid DESC LIMIT 1")
if [ "$last" = "0|1" ]; then
  shown=$(query "SELECT seconds FROM answers ORDER BY rowid DESC LIMIT 1")
  sleep 1   # the child looks at the problem for a second before closing
  shot progress-wrong
  keys alt+F4
  expect_exit 0
  [ "$(query "SELECT seconds - $shown >= 1 FROM answers ORDER BY rowid DESC LIMIT 1")" = 1 ] \
    || fail "the row was not timed to the close: $(query "SELECT seconds FROM answers ORDER BY rowid DESC LIMIT 1")"
  note "a wrong answer left as the window closed: $(query "SELECT question, solved, tries, seconds FROM answers ORDER BY rowid DESC LIMIT 1")"
else
  # Key 1 was right: one more row, solved.
  [ "$last" = "1|1" ] || fail "the last row reads '$last'"
  keys alt+F4
  expect_exit 0
  note "key 1 was right; the row reads $last"
fi
[ "$(query "PRAGMA integrity_check")" = ok ] || fail "the file fails the integrity check"
note "ok"
