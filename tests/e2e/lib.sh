# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the tests of the real program. Source it; it starts an X server with a
# window manager, and gives helpers to start numora from a folder of its own,
# drive it with xdotool, read the clipboard and take screenshots. Every step that
# the next one needs (a window up or gone, a file, the clipboard, a pixel) is
# waited for, never slept on, each wait with a time bound.
set -euo pipefail

: "${NUMORA_BUILD:?NUMORA_BUILD must name the build folder}"
[ -f "$NUMORA_BUILD/CMakeCache.txt" ] || { echo "FAIL: $NUMORA_BUILD is no configured build folder" >&2; exit 1; }
# Each test leaves its screenshots and files in a folder of its own.
SHOTS="$NUMORA_BUILD/screenshots/$(basename "$0" .sh)"
mkdir -p "$SHOTS"
WORK=$(mktemp -d /tmp/numora-e2e.XXXXXX)
APPDIR="$WORK/app"
NUMORA_PID=
_pids=()
_at_exit=()

# The program speaks English here, whatever the machine's language; a test of
# another language sets LANGUAGE itself.
export LANGUAGE=en
# A home, configuration, cache, data and runtime folder of the test's own, so
# that tests running side by side, or two runs of the tests, share no file: the
# child's progress file ($XDG_DATA_HOME/Numora/progress.sqlite), the quiz
# dialog's and the preview's choices, the window manager's and the screen
# reader's settings. A test on an accessibility bus keeps the runtime folder
# that the bus was started in.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_CACHE_HOME="$WORK/home/.cache" \
       XDG_DATA_HOME="$WORK/data"
mkdir -p "$HOME"
if [ -z "${NUMORA_A11Y_BUS:-}" ]; then
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }
# A test that cannot run here says why and ends with 77: CTest reports it skipped.
skip() { echo "SKIP: $*"; exit 77; }

# The time bounds: a program built with the sanitizers is a few times slower, and
# the build says how many (NUMORA_TIME_SCALE); bound SECONDS gives the bound.
TIME_SCALE=${NUMORA_TIME_SCALE:-1}
bound() { echo $(($1 * TIME_SCALE)); }

# The version and identity that the build set (CMakeLists.txt): the main window's
# title is "Numora <version>".
build_setting() { sed -n "s/^$1:[A-Z]*=//p" "$NUMORA_BUILD/CMakeCache.txt" | head -n 1; }
VERSION=$(build_setting CMAKE_PROJECT_VERSION)
APP_ID=$(build_setting NUMORA_APPLICATION_ID)
HOME_PAGE=$(build_setting HomePageAddress)
COMMENT_PAGE=$(build_setting CommentPageAddress)
[ -n "$VERSION" ] && [ -n "$APP_ID" ] && [ -n "$HOME_PAGE" ] && [ -n "$COMMENT_PAGE" ] \
  || fail "$NUMORA_BUILD/CMakeCache.txt lacks the version or the identity"
MAIN_TITLE="Numora $VERSION"
# For the AT-SPI harnesses.
export NUMORA_MAIN_TITLE=$MAIN_TITLE NUMORA_HOME_PAGE=$HOME_PAGE NUMORA_TIME_SCALE=$TIME_SCALE

# Runs a command again and again until it succeeds, for at most SECONDS (times the
# scale); fails, saying WHAT did not happen, when the bound passes.
#
#   wait_for WHAT SECONDS COMMAND...
wait_for() {
  local what=$1 seconds=$2 end
  shift 2
  end=$((SECONDS + $(bound "$seconds")))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || fail "$what: not within $(bound "$seconds") s"
    sleep 0.1
  done
}

# Runs a command when the test ends, before its folder is removed (for example to
# make a read-only folder removable again).
at_exit() { _at_exit+=("$1"); }

cleanup() {
  local rc=$?
  # What the program said, for a test that failed.
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ] && [ -s "$WORK/numora.log" ]; then
    echo "-- the end of numora's output:" >&2
    tail -n 100 "$WORK/numora.log" >&2
  fi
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
    command -v "$need" >/dev/null || skip "$need is missing (packages dbus, at-spi2-core; scripts/install-deps.sh --tests installs them)"
  done
  export NUMORA_A11Y_BUS=1
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/numora-runtime.XXXXXX)
  export XDG_RUNTIME_DIR
  local rc=0
  timeout "$(bound "$seconds")" dbus-run-session -- bash "$0" "$@" || rc=$?
  rm -rf "$XDG_RUNTIME_DIR"
  exit "$rc"
}

# A CUPS queue of the test's own that prints with cups-pdf into a folder of the
# test's own, so that tests printing side by side, or two runs of the tests,
# never take each other's PDFs or pause each other's queue; removed when the
# test ends. cups-pdf reads cups-pdf-NAME.conf for a queue whose device is
# cups-pdf:/NAME. Sets PDF_QUEUE and PDF_OUT. Needs root and a running
# scheduler (scripts/setup-cups.sh starts it); the test is skipped otherwise.
make_pdf_queue() {
  local ppd
  [ "$(id -u)" -eq 0 ] || skip "printing to CUPS needs root (scripts/setup-cups.sh starts the scheduler as root)"
  lpstat -r 2>/dev/null | grep -q "is running" || skip "the CUPS scheduler is not running (run scripts/setup-cups.sh as root)"
  [ -x /usr/lib/cups/backend/cups-pdf ] || skip "the cups-pdf backend is missing (package printer-driver-cups-pdf)"
  ppd=$(find /usr/share/ppd/cups-pdf -name 'CUPS-PDF_opt.ppd' -o -name 'CUPS-PDF_noopt.ppd' 2>/dev/null | sort | head -n 1)
  [ -n "$ppd" ] || skip "no cups-pdf PPD (package printer-driver-cups-pdf)"
  PDF_QUEUE="NumoraPDF_${WORK##*.}"
  PDF_OUT="/var/spool/cups-pdf/$PDF_QUEUE"
  mkdir -p "$PDF_OUT"
  printf 'Out %s\n' "$PDF_OUT" >"/etc/cups/cups-pdf-$PDF_QUEUE.conf"
  at_exit "cancel -a '$PDF_QUEUE' 2>/dev/null; lpadmin -x '$PDF_QUEUE' 2>/dev/null; rm -rf '/etc/cups/cups-pdf-$PDF_QUEUE.conf' '$PDF_OUT'"
  lpadmin -p "$PDF_QUEUE" -E -v "cups-pdf:/$PDF_QUEUE" -P "$ppd" -o printer-is-shared=false \
          -o pdftops-renderer-default=pdftocairo 2>/dev/null || fail "could not make the queue $PDF_QUEUE"
}

# A folder for the PATH of a screen reader the test starts: Orca stops when
# pgrep finds another Orca process of the same user, and must not find one that
# a test of another run started. Its pgrep looks in its own session alone
# (script(1) gives Orca one), where the only Orca is itself.
orca_path() {
  mkdir -p "$WORK/orca-bin"
  printf '#!/bin/sh\nexec /usr/bin/pgrep --session 0 "$@"\n' >"$WORK/orca-bin/pgrep"
  chmod +x "$WORK/orca-bin/pgrep"
  echo "$WORK/orca-bin:$PATH"
}

# The python3 that has pyatspi, in $python, for the harnesses that read the
# program over AT-SPI; without it the test cannot run here and says so.
# A harness that outlives its bound is stopped by SIGABRT (timeout -s ABRT), on
# which Python prints where each thread stood: a hang then shows its line.
export PYTHONFAULTHANDLER=1
need_pyatspi() {
  python=/usr/bin/python3
  [ -x "$python" ] || python=python3
  "$python" -c 'import pyatspi' 2>/dev/null \
    || skip "python3-pyatspi is not installed (scripts/install-deps.sh --tests installs it)"
}

# An X server on a free display, with openbox so that windows have frames and
# focus. The server picks its display itself and says which once it is ready,
# so that tests running side by side never share one; it does not reset when
# its last client goes, which would clear the window manager's marks.
start_x() {
  local display="$WORK/display"
  : >"$display"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$display" >"$WORK/xvfb.log" 2>&1 &
  _pids+=($!)
  wait_for "an X server (log: $WORK/xvfb.log)" 10 test -s "$display"
  DISPLAY=":$(head -n 1 "$display")"
  export DISPLAY
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  _pids+=($!)
  wait_for "openbox managing the screen" 10 window_manager_up
}

# The window manager has set _NET_SUPPORTING_WM_CHECK on the root window.
window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# A copy of the program folder, so that quiz.ini is written there: the program,
# the modules it loads (numora-*.so), its welcome pages, cues and translations.
make_appdir() {
  mkdir -p "$APPDIR"
  cp "$NUMORA_BUILD/numora" "$APPDIR/"
  local f
  for f in "$NUMORA_BUILD"/numora-*.so "$NUMORA_BUILD"/start*.rtf "$NUMORA_BUILD"/numora_*.qm \
           "$NUMORA_BUILD"/{correct,wrong,next}.wav; do
    [ -f "$f" ] && cp "$f" "$APPDIR/"
  done
  return 0
}

start_numora() {
  [ -d "$APPDIR" ] || make_appdir
  "$APPDIR/numora" >"$WORK/numora.log" 2>&1 &
  NUMORA_PID=$!
  wait_window "$MAIN_TITLE" 20 >/dev/null
}

# A title as a regular expression that matches it alone.
title_pattern() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][().*^$?+|\\]/\\&/g')"; }

# Prints the id of the first visible window with exactly this title, waiting up to $2 seconds.
wait_window() {
  local title=$1 seconds=${2:-10} id end
  end=$((SECONDS + $(bound "$seconds")))
  while :; do
    id=$(xdotool search --onlyvisible --name "$(title_pattern "$title")" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    [ "$SECONDS" -lt "$end" ] || fail "no window titled '$title' within $(bound "$seconds") s"
    sleep 0.1
  done
}

# True while a visible window has exactly this title.
window_shown() { xdotool search --onlyvisible --name "$(title_pattern "$1")" >/dev/null 2>&1; }

# Waits until no visible window has this title.
wait_gone() {
  local title=$1 seconds=${2:-10} end
  end=$((SECONDS + $(bound "$seconds")))
  while window_shown "$title"; do
    [ "$SECONDS" -lt "$end" ] || fail "window '$title' still open after $(bound "$seconds") s"
    sleep 0.1
  done
}

# Waits until a dialog has closed; the error box (titled "Numora", the main
# window's title being "Numora <version>") showing instead fails at once, with a
# screenshot: the dialog's closing went wrong.
#
#   wait_dialog_closed TITLE SCREENSHOT
wait_dialog_closed() {
  local title=$1 end
  end=$((SECONDS + $(bound 10)))
  while window_shown "$title"; do
    if window_shown Numora; then
      shot "$2"
      fail "an error box came up as '$title' closed (screenshot $2.png)"
    fi
    [ "$SECONDS" -lt "$end" ] || fail "'$title' did not close within $(bound 10) s"
    sleep 0.1
  done
  ! window_shown Numora || { shot "$2"; fail "an error box came up as '$title' closed (screenshot $2.png)"; }
}

# Makes a window the active one and waits until the window manager says it is,
# so that the keys that follow go to it.
focus_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  wait_for "window $1 active" 5 window_active "$1"
}

window_active() {
  [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$1" ] || [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ]
}

# Keys to the active window, in order. What they bring about is waited for by
# the step that needs it.
keys() { xdotool key --delay 80 "$@"; }

# How many of the program's windows are on screen; a menu that opens is one more.
program_windows() { xdotool search --onlyvisible --class '^numora$' 2>/dev/null | wc -l; }

# Keys through the menus: every key but the last opens a menu or a submenu and is
# followed by a wait for it to be up, so that no key reaches a menu before it is
# there; what the last key does is waited for by the step that needs it.
#
#   menu_keys alt+p a 1
menu_keys() {
  local before
  while [ $# -gt 1 ]; do
    before=$(program_windows)
    xdotool key "$1"
    wait_for "a menu opened by $1" 5 eval '[ "$(program_windows)" -gt "$before" ]'
    shift
  done
  xdotool key "$1"
}

# My Progress from the Practice menu of the window WIN: the item after the four
# operations, which has no access key.
open_my_progress() {
  local before
  focus_window "$1"
  before=$(program_windows)
  xdotool key alt+p
  wait_for "the Practice menu" 5 eval '[ "$(program_windows)" -gt "$before" ]'
  keys Down Down Down Down Return
}

# The clipboard's text once it matches a pattern (grep -E), within SECONDS.
clipboard_text() {
  local pattern=$1 seconds=${2:-5} text end
  end=$((SECONDS + $(bound "$seconds")))
  while :; do
    text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    if grep -qE -- "$pattern" <<<"$text"; then printf '%s\n' "$text"; return 0; fi
    [ "$SECONDS" -lt "$end" ] || fail "the clipboard does not hold /$pattern/ within $(bound "$seconds") s"
    sleep 0.1
  done
}

shot() { import -window root "$SHOTS/$1.png"; note "screenshot $SHOTS/$1.png"; }

# Waits for numora to end and checks its exit code.
expect_exit() {
  local code=$1 end
  end=$((SECONDS + $(bound 10)))
  while kill -0 "$NUMORA_PID" 2>/dev/null; do
    [ "$SECONDS" -lt "$end" ] || fail "numora did not end within $(bound 10) s"
    sleep 0.1
  done
  local rc=0
  wait "$NUMORA_PID" || rc=$?
  NUMORA_PID=
  [ "$rc" = "$code" ] || fail "numora exited with $rc, expected $code"
}

# The colour "r,g,b" of a screen pixel in a screenshot file.
pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# Takes the screenshot NAME once the screen pixel X,Y is (=) or is no longer (!=)
# the colour "r,g,b", within SECONDS; fails, saying WHAT, when it does not come.
#
#   shot_when NAME X Y = COLOUR SECONDS WHAT
shot_when() {
  local name=$1 x=$2 y=$3 op=$4 colour=$5 seconds=$6 what=$7 end now
  end=$((SECONDS + $(bound "$seconds")))
  while :; do
    import -window root "$SHOTS/$name.png"
    now=$(pixel "$SHOTS/$name.png" "$x" "$y")
    if { [ "$op" = "=" ] && [ "$now" = "$colour" ]; } || { [ "$op" = "!=" ] && [ "$now" != "$colour" ]; }; then
      note "screenshot $SHOTS/$name.png"
      return 0
    fi
    [ "$SECONDS" -lt "$end" ] || fail "$what (the pixel at $x,$y is $now after $(bound "$seconds") s)"
    sleep 0.1
  done
}

# Waits until a window is drawn and done changing: its picture holds more than
# one colour, and is the same as one of the two pictures taken before it. A
# text caret blinks between two pictures, so that on a busy machine, where
# taking a picture takes longer than a blink, two pictures one after the other
# may never be the same; of three, two always are.
wait_drawn() {
  local id=$1 end older="$WORK/drawn-a.png" old="$WORK/drawn-b.png" new="$WORK/drawn-c.png"
  end=$((SECONDS + $(bound 5)))
  rm -f "$older"
  import -window "$id" "$old" 2>/dev/null || true
  while :; do
    sleep 0.1
    import -window "$id" "$new" 2>/dev/null || true
    if { cmp -s "$old" "$new" || cmp -s "$older" "$new"; } \
       && [ "$(identify -format '%k' "$new" 2>/dev/null || echo 0)" -gt 1 ]; then
      return 0
    fi
    [ "$SECONDS" -lt "$end" ] || fail "window $id was not drawn, or kept changing, for $(bound 5) s"
    mv "$old" "$older"
    mv "$new" "$old"
  done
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
