#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two children practising in turn on one computer, as a teacher's desktop
# shortcuts start them: an answer before any child is named, then
# numora --child Anna (the first child named takes that answer over), then
# --child Ben, then numora alone (the child remembered, Ben), each answering by
# the keys; the file read back with the sqlite3 tool as the README writes it.
# numora --help lists --child, and a name that cannot be a child's is refused on
# standard error with a non-zero exit, before any window opens.
source "$(dirname "$0")/lib.sh"

command -v sqlite3 >/dev/null || skip "the sqlite3 tool is missing (Debian: sqlite3; scripts/install-deps.sh --tests)"

db="$XDG_DATA_HOME/Numora/progress.sqlite"
query() { sqlite3 -batch -noheader "$db" "$1" 2>/dev/null || true; }
rows() { query "SELECT count(*) FROM answers"; }

start_x
make_appdir

# numora --help, and names refused before any window: the program ends by
# itself within the bound, which it would not with a window open.
help=$(timeout "$(bound 20)" "$APPDIR/numora" --help 2>&1) || fail "numora --help failed: $help"
grep -qE -- '--child <NAME>' <<<"$help" || fail "numora --help does not list --child: $help"
note "numora --help: $(grep -E -- '--child' <<<"$help" | tr -s ' ')"
for name in "" "   " "$(printf 'A%.0s' $(seq 1 41))"; do
  rc=0
  err=$(timeout "$(bound 20)" "$APPDIR/numora" --child "$name" 2>&1 >/dev/null) || rc=$?
  [ "$rc" != 0 ] && [ "$rc" != 124 ] || fail "numora --child '$name' exited with $rc"
  grep -qE '^numora: --child: (Please type a name\.|A name has at most 40 characters\.)$' <<<"$err" \
    || fail "numora --child '$name' said: $err"
  note "numora --child '${name:0:8}...': exit $rc, '$err'"
done
[ ! -e "$db" ] || fail "a refused name made the progress file"

# Starts numora with these arguments, practises one problem of addition,
# level 1, by the keys (an answer of either verdict writes its row), and
# closes it.
practise() {
  local before win i j
  "$APPDIR/numora" "$@" >"$WORK/numora.log" 2>&1 &
  NUMORA_PID=$!
  win=$(wait_window "$MAIN_TITLE" 20)
  focus_window "$win"
  before=$(rows)
  [ -n "$before" ] || before=0
  menu_keys alt+p a 1
  # A press counts a moment after the problem appeared; pressed again until
  # the row is there.
  for i in $(seq 1 10); do
    sleep 0.6
    xdotool key 1
    for j in $(seq 1 20); do
      [ "$(rows)" -gt "$before" ] && break
      sleep 0.1
    done
    [ "$(rows)" -gt "$before" ] && break
  done
  [ "$(rows)" -gt "$before" ] || fail "no row after the answer (numora $*)"
  keys alt+F4
  expect_exit 0
}

practise
[ "$(query "SELECT count(*) FROM answers WHERE child IS NULL")" = 1 ] || fail "the answer before any child has a child"
[ "$(query "SELECT count(*) FROM children")" = 0 ] || fail "a child was named without asking"

practise --child Anna
practise --child "  Ben "
[ "$(query "SELECT name FROM children ORDER BY id" | tr '\n' ' ')" = "Anna Ben " ] \
  || fail "the children read $(query "SELECT name FROM children")"
grep -qx 'Child=Ben' "$XDG_DATA_HOME/Numora/practice.ini" || fail "Ben is not remembered: $(cat "$XDG_DATA_HOME/Numora/practice.ini")"
practise

readme="SELECT name, count(*) FROM answers JOIN children ON children.id = answers.child GROUP BY name"
got=$(query "$readme" | tr '\n' ' ')
[ "$got" = "Anna|2 Ben|2 " ] || fail "the README's query reads '$got'"
[ "$(query "SELECT count(*) FROM answers WHERE child IS NULL")" = 0 ] || fail "answers without a child are left"
[ "$(query "PRAGMA user_version")" = 4 ] || fail "user_version is $(query "PRAGMA user_version")"
[ "$(query "PRAGMA integrity_check")" = ok ] || fail "the file fails the integrity check"
note "$readme: $got"
note "ok"
