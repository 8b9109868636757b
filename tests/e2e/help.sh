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
win=$(wait_window "$MAIN_TITLE")
focus_window "$win"

# Help > About Numora...
keys alt+h a
about=$(wait_window "About Numora")
wait_drawn "$about"
shot_window window-about "$about"

# The link: a click opens the home page, and the box stays open.
window_origin "$about"
xdotool mousemove $((WIN_X + 60)) $((WIN_Y + 46)) click 1
wait_for "the link opening a page" 5 test -s "$opened"
[ "$(cat "$opened")" = "$HOME_PAGE" ] || fail "the link opened '$(cat "$opened")'"
window_shown "About Numora" || fail "the about box closed on the link"

focus_window "$about"
keys Escape
wait_gone "About Numora"

# Help > Send Your Comment...: No opens nothing, Yes opens the comment page. What
# No might have opened would come before what Yes opens, so the one address that
# Yes brings is also the proof that No opened nothing.
: >"$opened"
focus_window "$win"
keys alt+h Return
question=$(wait_window "Comment Page")
wait_drawn "$question"
shot comment-question
keys n
wait_gone "Comment Page"

focus_window "$win"
keys alt+h Return
wait_window "Comment Page" >/dev/null
keys Return
wait_gone "Comment Page"
wait_for "Yes opening a page" 5 test -s "$opened"
comment="${COMMENT_PAGE}?about=numora"
[ "$(cat "$opened")" = "$comment" ] || fail "No and Yes opened '$(cat "$opened")', not Yes alone '$comment'"

focus_window "$win"
keys alt+F4
expect_exit 0
[ "$(cat "$opened")" = "$comment" ] || fail "No and Yes opened '$(cat "$opened")', not Yes alone '$comment'"
note "ok"
