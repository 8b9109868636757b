#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Help menu of the real program: the about box and its link, and the comment
# page after its question. A stand-in browser records the addresses it is given.
source "$(dirname "$0")/lib.sh"

opened="$WORK/opened.txt"
: >"$opened"
cat >"$WORK/browser" <<SCRIPT
#!/bin/sh
echo "\$1" >>"$opened"
SCRIPT
chmod +x "$WORK/browser"
export BROWSER="$WORK/browser" DEFAULT_BROWSER="$WORK/browser"

start_x
start_numora
win=$(wait_window "Numora 1.2")
focus_window "$win"

# Help > About Numora...
keys alt+h a
about=$(wait_window "About Numora")
shot_window window-about "$about"

# The link: a click opens the home page, and the box stays open.
window_origin "$about"
xdotool mousemove $((WIN_X + 60)) $((WIN_Y + 46)) click 1
for i in $(seq 1 50); do [ -s "$opened" ] && break; sleep 0.1; done
[ "$(cat "$opened")" = "https://numora.example.org/" ] || fail "the link opened '$(cat "$opened")'"
xdotool search --onlyvisible --name '^About Numora$' >/dev/null || fail "the about box closed on the link"

focus_window "$about"
keys Escape
wait_gone "About Numora"

# Help > Send Your Comment...: No opens nothing, Yes opens the comment page.
: >"$opened"
focus_window "$win"
keys alt+h Return
wait_window "Comment Page" >/dev/null
shot comment-question
keys n
wait_gone "Comment Page"
sleep 0.5
[ ! -s "$opened" ] || fail "No opened '$(cat "$opened")'"

focus_window "$win"
keys alt+h Return
wait_window "Comment Page" >/dev/null
keys Return
wait_gone "Comment Page"
for i in $(seq 1 50); do [ -s "$opened" ] && break; sleep 0.1; done
[ "$(cat "$opened")" = "https://numora.example.org/comment.php?about=numora" ] || fail "Yes opened '$(cat "$opened")'"

focus_window "$win"
keys alt+F4
expect_exit 0
note "ok"
