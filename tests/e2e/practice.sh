#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program: starts with its window, a problem by the keyboard, an answer
# by the mouse, and closing ends it with exit code 0.
source "$(dirname "$0")/lib.sh"

start_x
start_numora
win=$(wait_window "$MAIN_TITLE")
focus_window "$win"
window_origin "$win"
# The client area of 434 x 242 lies under the menu bar.
top=$((WIN_Y + WIN_H - 242))
# The answer buttons sit across the middle of the window, below the menu bar, with
# blue between them; Next at the lower right. Before a problem Next is not there.
button1_x=$((WIN_X + 12)); button1_y=$((top + 128))
between_x=$((WIN_X + 104))
next_x=$((WIN_X + 384)); next_y=$((top + 202))
shot_when practice-welcome $next_x $next_y = 0,0,255 5 "Next shows before any problem, or the window is not drawn"
wait_drawn "$win"
shot_window window-welcome "$win"

# Practice > Addition > Level 1, by the access keys.
# The welcome page is white where the blue shows between the buttons of a problem.
keys alt+p a 1
shot_when practice-question $between_x $button1_y = 0,0,255 5 "the welcome page still shows after Level 1"
[ "$(pixel "$SHOTS/practice-question.png" $button1_x $button1_y)" != "0,0,255" ] || fail "no answer buttons after Level 1"
[ "$(pixel "$SHOTS/practice-question.png" $next_x $next_y)" = "0,0,255" ] || fail "Next shows before an answer"

# One of the four buttons is right: after clicking all four, Next shows.
for x in 48 160 272 384; do
  xdotool mousemove $((WIN_X + x)) $button1_y click 1
done
shot_when practice-answered $next_x $next_y != 0,0,255 5 "no Next after the right answer"
wait_drawn "$win"
shot_window window-practice "$win"

focus_window "$win"
keys alt+F4
expect_exit 0
note "ok"
