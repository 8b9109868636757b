# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the tests of the real program. Source it; it starts an X server with a
# window manager, and gives helpers to start numora from a folder of its own,
# drive it with xdotool, read the clipboard and take screenshots.
set -euo pipefail

: "${NUMORA_BUILD:?NUMORA_BUILD must name the build folder}"
SHOTS="$NUMORA_BUILD/screenshots"
mkdir -p "$SHOTS"
WORK=$(mktemp -d /tmp/numora-e2e.XXXXXX)
APPDIR="$WORK/app"
NUMORA_PID=
_pids=()
_at_exit=()

# The program speaks English here, whatever the machine's language; a test of
# another language sets LANGUAGE itself.
export LANGUAGE=en
# The child's progress file is kept in the test's own data folder, never in the
# user's ($XDG_DATA_HOME/Numora/progress.sqlite).
export XDG_DATA_HOME="$WORK/data"

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

# Runs a command when the test ends, before its folder is removed (for example to
# make a read-only folder removable again).
at_exit() { _at_exit+=("$1"); }

cleanup() {
  [ -n "$NUMORA_PID" ] && kill "$NUMORA_PID" 2>/dev/null || true
  for p in "${_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  local c
  for c in "${_at_exit[@]}"; do eval "$c" || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# For a test that reads the accessibility tree, called first: runs the test again
# on a D-Bus session bus of its own, where the accessibility bus starts, with a
# runtime folder of its own (the accessibility bus puts its socket there, else in
# ~/.cache/at-spi, where another test's bus would take its place), within SECONDS,
# and ends with its status. In that run it returns at once.
#
#   run_on_accessibility_bus SECONDS "$@"
run_on_accessibility_bus() {
  local seconds=$1 need
  shift
  [ -z "${NUMORA_A11Y_BUS:-}" ] || return 0
  for need in dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$need" >/dev/null || { echo "FAIL: $need is missing (packages dbus, at-spi2-core)" >&2; exit 1; }
  done
  export NUMORA_A11Y_BUS=1
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/numora-runtime.XXXXXX)
  export XDG_RUNTIME_DIR
  local rc=0
  timeout "$seconds" dbus-run-session -- bash "$0" "$@" || rc=$?
  rm -rf "$XDG_RUNTIME_DIR"
  exit "$rc"
}

# An X server on a free display, with openbox so that windows have frames and focus.
start_x() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    _pids+=($!)
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    xdpyinfo >/dev/null 2>&1 || continue
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    _pids+=($!)
    sleep 0.5
    return 0
  done
  fail "no X display could be started"
}

# A copy of the program folder, so that quiz.ini is written there: the program,
# its welcome pages, cues and translations.
make_appdir() {
  mkdir -p "$APPDIR"
  cp "$NUMORA_BUILD/numora" "$APPDIR/"
  local f
  for f in "$NUMORA_BUILD"/start*.rtf "$NUMORA_BUILD"/numora_*.qm "$NUMORA_BUILD"/{correct,wrong,next}.wav; do
    [ -f "$f" ] && cp "$f" "$APPDIR/"
  done
  return 0
}

start_numora() {
  [ -d "$APPDIR" ] || make_appdir
  "$APPDIR/numora" >"$WORK/numora.log" 2>&1 &
  NUMORA_PID=$!
  wait_window "Numora 1.2" 20 >/dev/null
}

# Prints the id of the first visible window with exactly this title, waiting up to $2 seconds.
wait_window() {
  local title=$1 seconds=${2:-10} id i
  for i in $(seq 1 $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "^$(printf '%s' "$title" | sed 's/[][().*^$?+|\\]/\\&/g')\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  fail "no window titled '$title' within $seconds s"
}

# Waits until no visible window has this title.
wait_gone() {
  local title=$1 seconds=${2:-10} i
  for i in $(seq 1 $((seconds * 10))); do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window '$title' still open after $seconds s"
}

focus_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  sleep 0.2
}

keys() { xdotool key --delay 80 "$@"; sleep 0.3; }

shot() { import -window root "$SHOTS/$1.png"; note "screenshot $SHOTS/$1.png"; }

# Waits for numora to end and checks its exit code.
expect_exit() {
  local code=$1 i
  for i in $(seq 1 100); do
    kill -0 "$NUMORA_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$NUMORA_PID" 2>/dev/null && fail "numora did not end"
  local rc=0
  wait "$NUMORA_PID" || rc=$?
  NUMORA_PID=
  [ "$rc" = "$code" ] || fail "numora exited with $rc, expected $code"
}

# The colour "r,g,b" of a screen pixel in a screenshot file.
pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# How many pixels of a colour ("white", "#0000FF") a rectangle of a screenshot holds:
# count_colour FILE X Y WIDTH HEIGHT COLOUR.
count_colour() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -fill black +opaque "$6" -fill white -opaque "$6" \
    -format '%[fx:round(mean*w*h)]' info:
}

# A window's place and size on screen, without its frame: sets WIN_X, WIN_Y, WIN_W, WIN_H.
window_origin() {
  local info
  info=$(xwininfo -id "$1")
  WIN_X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  WIN_Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIN_W=$(sed -n 's/.*Width: *//p' <<<"$info")
  WIN_H=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# A screenshot of one window with its frame, for the README.
shot_window() {
  import -frame -window "$2" "$SHOTS/$1.png" 2>/dev/null || import -window "$2" "$SHOTS/$1.png"
  note "screenshot $SHOTS/$1.png"
}
