#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The progress panel of the real program is drawn while a long quiz is made,
# also on a busy machine: two screenshots during the generation show the panel's
# face, not a black rectangle, and its bar further on in the second.
source "$(dirname "$0")/lib.sh"

# Every count at its largest: 981 questions, a second or more of generation.
make_appdir
{
  for level in 1 2 3; do
    printf '[Level%s]\r\nAddition=99\r\nSubtraction=99\r\nMultiplication=99\r\nDivision=99\r\n' "$level"
  done
} >"$APPDIR/quiz.ini"

start_x
start_numora
win=$(wait_window "Numora 1.2")
focus_window "$win"
keys alt+q Return
wait_window "Enter Question Pieces" >/dev/null

# A busy machine: one process per core spinning for as long as the panel is up.
busy=()
for _ in $(seq 1 "$(nproc)"); do
  timeout 20 sh -c 'while :; do :; done' &
  busy+=($!)
  _pids+=($!)
done

keys Return
# The panel: the program's only window of 416 x 95, without a frame.
panel=
for _ in $(seq 1 100); do
  panel=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*: ()  416x95+.*/\1/p' | head -n 1 || true)
  [ -n "$panel" ] && xwininfo -id "$panel" 2>/dev/null | grep -q 'IsViewable' && break
  panel=
  sleep 0.05
done
[ -n "$panel" ] || fail "no progress panel showed"
window_origin "$panel"
sleep 0.1
shot progress-1
sleep 0.3
shot progress-2
for p in "${busy[@]}"; do kill "$p" 2>/dev/null || true; done

# The panel's face, inside its bevel and away from the caption and the bar, is
# the button face; the bar fills from the left, so a point a little further
# along it changes colour between the shots, or the quiz was already done.
face=$(pixel "$SHOTS/progress-1.png" $((WIN_X + 8)) $((WIN_Y + 8)))
[ "$face" != "0,0,0" ] || fail "the panel is black: it was not drawn"
[ "$(pixel "$SHOTS/progress-2.png" $((WIN_X + 8)) $((WIN_Y + 8)))" = "$face" ] || fail "the panel's face changed"
# The colours along the middle of the bar, one line per pixel.
bar_row() {
  convert "$1" -crop "292x1+$((WIN_X + 62))+$((WIN_Y + 54 + 11))" -depth 8 txt:- | sed -n '2,$s/.*(\([0-9]*,[0-9]*,[0-9]*\).*/\1/p'
}
filled=$(diff <(bar_row "$SHOTS/progress-1.png") <(bar_row "$SHOTS/progress-2.png") | grep -c '^>' || true)
[ "$filled" -gt 0 ] || fail "the bar did not move between the two screenshots"

preview=$(wait_window "Print Preview ( You can modify )" 120)
focus_window "$preview"
keys Escape
wait_gone "Print Preview ( You can modify )"
focus_window "$win"
keys alt+F4
expect_exit 0
note "ok: the panel was drawn, and its bar moved over $filled pixels"
