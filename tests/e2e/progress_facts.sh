#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The facts a child knows, in the real program as assistive technology meets
# it (facts.py, over AT-SPI on a session bus of its own): a progress file
# prepared with the sqlite3 tool, as the first version of the program kept it,
# where every multiplication fact is fluent but 7 x 8, missed three times;
# Practice > My Facts > Multiplication by the keyboard brings 7 x 8 within its
# first 3 problems; then My Progress's grid of multiplication read cell by cell.
source "$(dirname "$0")/lib.sh"
run_on_accessibility_bus 200 "$@"

need_pyatspi
command -v sqlite3 >/dev/null || skip "the sqlite3 tool is missing (Debian: sqlite3; scripts/install-deps.sh --tests installs it)"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export PROGRESS_FILE="$XDG_DATA_HOME/Numora/progress.sqlite" SHOTS
mkdir -p "$(dirname "$PROGRESS_FILE")"

# Every fact a x b answered right at the first try three times, in a second
# each, the day before; 7 x 8 answered wrong three times.
{
  echo "CREATE TABLE answers (answered_at TEXT NOT NULL, operation TEXT NOT NULL, level INTEGER NOT NULL,"
  echo " question TEXT NOT NULL, solved INTEGER NOT NULL, first_try_right INTEGER NOT NULL,"
  echo " tries INTEGER NOT NULL, seconds REAL NOT NULL);"
  echo "BEGIN;"
  n=0
  for a in 1 2 3 4 5 6 7 8 9; do
    for b in 1 2 3 4 5 6 7 8 9; do
      for i in 1 2 3; do
        n=$((n + 1))
        at=$(printf '2024-05-06T%02d:%02d:%02d.000Z' $((8 + n / 3600)) $((n / 60 % 60)) $((n % 60)))
        if [ "$a$b" = 78 ]; then
          echo "INSERT INTO answers VALUES ('$at', 'x', 1, '$a x $b = ?', 1, 0, 2, 6.5);"
        else
          echo "INSERT INTO answers VALUES ('$at', 'x', 1, '$a x $b = ?', 1, 1, 1, 1.0);"
        fi
      done
    done
  done
  echo "COMMIT;"
} | sqlite3 -batch "$PROGRESS_FILE"
[ "$(sqlite3 -batch "$PROGRESS_FILE" "SELECT count(*) FROM answers")" = 243 ] || fail "the file was not prepared"

start_x
start_numora
win=$(wait_window "$MAIN_TITLE")
focus_window "$win"
timeout -s ABRT "$(bound 150)" "$python" "$(dirname "$0")/facts.py" || fail "see above"
focus_window "$win"
keys alt+F4
expect_exit 0
# The program kept the file, brought up to date, with the answers given.
db_version=$(sqlite3 -batch "$PROGRESS_FILE" "PRAGMA user_version")
[ "$db_version" = 4 ] || fail "user_version is $db_version"
[ "$(sqlite3 -batch "$PROGRESS_FILE" "SELECT count(*) FROM answers WHERE question = '7 x 8 = ?'")" = 4 ] \
  || fail "7 x 8's answer was not kept"
note "ok"
