#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's modules: the program links neither Qt Multimedia nor Qt Charts
# (ldd); the sound player's module (numora-cues.so), which brings Qt Multimedia,
# is loaded from the program's folder once the window is up and plays the cues;
# My Progress comes from its module (numora-progress.so), which brings Qt Charts,
# when it is first opened. A copy of the program without its modules starts,
# practises in silence, and says in the error box, in words, that My Progress
# cannot be opened, and goes on; a module in the current folder is never
# loaded. The box's text is read over AT-SPI (messagebox.py).
source "$(dirname "$0")/lib.sh"

# The libraries, once, before the run on the accessibility bus (which can be
# skipped where the bus is missing).
if [ -z "${NUMORA_A11Y_BUS:-}" ]; then
  for module in numora-cues.so numora-progress.so; do
    [ -f "$NUMORA_BUILD/$module" ] || fail "the build has no $module beside the program"
  done
  libraries=$(ldd "$NUMORA_BUILD/numora") || fail "ldd cannot read $NUMORA_BUILD/numora"
  grep -E 'libQt6(Multimedia|Charts)' <<<"$libraries" && fail "the program loads Qt Multimedia or Qt Charts at start"
  grep -q 'libQt6Multimedia' <(ldd "$NUMORA_BUILD/numora-cues.so") || fail "numora-cues.so does not bring Qt Multimedia"
  grep -q 'libQt6Charts' <(ldd "$NUMORA_BUILD/numora-progress.so") || fail "numora-progress.so does not bring Qt Charts"
  note "the program links neither Qt Multimedia nor Qt Charts; its modules do"
fi
run_on_accessibility_bus 200 "$@"
need_pyatspi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

# The files the running program has mapped: its libraries.
mapped() { awk '{print $6}' "/proc/$NUMORA_PID/maps" | sort -u; }
has_mapped() { grep -qF -- "$1" "/proc/$NUMORA_PID/maps"; }

# Practice > Addition > Level 1, then every answer: one of them is right.
practise() {
  local win=$1 top
  focus_window "$win"
  window_origin "$win"
  top=$((WIN_Y + WIN_H - 242))
  menu_keys alt+p a 1
  shot_when "$2-question" $((WIN_X + 12)) $((top + 128)) != 0,0,255 5 "no answer buttons after Level 1"
  for x in 48 160 272 384; do
    xdotool mousemove $((WIN_X + x)) $((top + 128)) click 1
  done
  shot_when "$2-answered" $((WIN_X + 384)) $((top + 202)) != 0,0,255 5 "no Next after the right answer"
}

start_x

note "the program with its modules"
make_appdir
start_numora
win=$(wait_window "$MAIN_TITLE")
# The module and the libraries it brings, once the loader has mapped them all.
cues_loaded() { has_mapped "$APPDIR/numora-cues.so" && has_mapped libQt6Multimedia; }
wait_for "the cue module with Qt Multimedia loaded from $APPDIR once the window is up" 5 cues_loaded
has_mapped libQt6Charts && fail "Qt Charts is loaded before My Progress was asked for"
has_mapped numora-progress.so && fail "the progress module is loaded before My Progress was asked for"
practise "$win" modules
open_my_progress "$win"
progress=$(wait_window "My Progress" 10)
has_mapped "$APPDIR/numora-progress.so" && has_mapped libQt6Charts \
  || fail "My Progress is up, but not from $APPDIR/numora-progress.so with Qt Charts"
wait_drawn "$progress"
shot_window modules-my-progress "$progress"
focus_window "$progress"
keys Escape
wait_gone "My Progress"
focus_window "$win"
keys alt+F4
expect_exit 0

note "a copy without its modules, started from a folder that holds them"
rm "$APPDIR"/numora-*.so
mkdir -p "$WORK/elsewhere"
cp "$NUMORA_BUILD"/numora-*.so "$WORK/elsewhere/"
(cd "$WORK/elsewhere" && exec "$APPDIR/numora" >"$WORK/numora.log" 2>&1) &
NUMORA_PID=$!
win=$(wait_window "$MAIN_TITLE" 20)
wait_for "the program's word that it has no sound" 5 grep -q 'No sound cues' "$WORK/numora.log"
practise "$win" no-modules
open_my_progress "$win"
box=$(wait_window "Numora" 10)
shot no-modules-box
text=$(timeout -s ABRT 30 "$python" "$(dirname "$0")/messagebox.py" 20) || fail "the box's text could not be read"
grep -q "^My Progress cannot be opened: .*$APPDIR/numora-progress.so" <<<"$text" \
  || fail "the box does not say that My Progress cannot be opened from $APPDIR: $text"
window_shown "My Progress" && fail "a My Progress window showed without its module"
mapped | grep -E 'numora-(cues|progress)\.so|libQt6(Multimedia|Charts)' && fail "a module or its library was loaded from elsewhere"
focus_window "$box"
keys Return
wait_gone "Numora"
kill -0 "$NUMORA_PID" 2>/dev/null || fail "the program ended after the box"
focus_window "$win"
keys alt+F4
expect_exit 0
note "ok"
