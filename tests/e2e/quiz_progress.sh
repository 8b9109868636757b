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
win=$(wait_window "$MAIN_TITLE")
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
for _ in $(seq 1 $((100 * TIME_SCALE))); do
  panel=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*: ()  416x95+.*/\1/p' | head -n 1 || true)
  [ -n "$panel" ] && xwininfo -id "$panel" 2>/dev/null | grep -q 'IsViewable' && break
  panel=
  sleep 0.05
done
[ -n "$panel" ] || fail "no progress panel showed"
window_origin "$panel"

# While the panel is up, pictures of the screen one after the other, each kept
# when the panel was still up after it; they are looked at once the quiz is made.
panel_up() { xwininfo -id "$panel" 2>/dev/null | grep -q 'IsViewable'; }
pictures=()
while panel_up && [ ${#pictures[@]} -lt 100 ]; do
  picture="$WORK/progress-${#pictures[@]}.xwd"
  import -window root "$picture" && panel_up && pictures+=("$picture")
done
for p in "${busy[@]}"; do kill "$p" 2>/dev/null || true; done
note "${#pictures[@]} pictures while the panel was up"

# The first picture in which the panel's face, inside its bevel and away from the
# caption and the bar, is drawn (not black), and a later one in which the bar,
# which fills from the left, has moved.
face_at() { pixel "$1" $((WIN_X + 8)) $((WIN_Y + 8)); }
# The colours along the middle of the bar, one line per pixel.
bar_row() {
  convert "$1" -crop "292x1+$((WIN_X + 62))+$((WIN_Y + 54 + 11))" -depth 8 txt:- | sed -n '2,$s/.*(\([0-9]*,[0-9]*,[0-9]*\).*/\1/p'
}
first= second= filled=0
for picture in "${pictures[@]}"; do
  if [ -z "$first" ]; then
    [ "$(face_at "$picture")" != "0,0,0" ] && first=$picture
    continue
  fi
  filled=$(diff <(bar_row "$first") <(bar_row "$picture") | grep -c '^>' || true)
  if [ "$filled" -gt 0 ]; then second=$picture; break; fi
done
[ -n "$first" ] || fail "the panel is black: it was not drawn while it was up"
convert "$first" "$SHOTS/progress-1.png" && note "screenshot $SHOTS/progress-1.png"
[ -n "$second" ] || fail "the bar did not move while the panel was up"
convert "$second" "$SHOTS/progress-2.png" && note "screenshot $SHOTS/progress-2.png"
[ "$(face_at "$second")" = "$(face_at "$first")" ] || fail "the panel's face changed"

preview=$(wait_window "Print Preview ( You can modify )" 120)
focus_window "$preview"
keys Escape
wait_gone "Print Preview ( You can modify )"
focus_window "$win"
keys alt+F4
expect_exit 0
note "ok: the panel was drawn, and its bar moved over $filled pixels"
