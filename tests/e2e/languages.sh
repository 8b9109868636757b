#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in each of its languages, as the system's language chooses
# it (LANGUAGE and LANG): the translated window titles, read with xdotool; the
# menu bar's and the Practice menu's captions and the welcome page in the
# language, read over AT-SPI (languages.py); the menus reached by their
# translated access keys; Qt's own font and print dialogs in the language. English
# is the source language and stays as it is.
#
# Every window is photographed, cropped to its frame, into
# <build>/screenshots/languages/<language>/ (docs/screenshots/<language>/ holds
# copies). NUMORA_LANGUAGES="de ru" runs only some languages.
source "$(dirname "$0")/lib.sh"
run_on_accessibility_bus 900 "$@"

need_pyatspi
helper="$(dirname "$0")/languages.py"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

# English and every language with a translation in translations/.
source_dir=${NUMORA_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
languages=${NUMORA_LANGUAGES:-en $(cd "$source_dir/translations" && ls numora_*.ts | sed 's/numora_\(.*\)\.ts/\1/' | tr '\n' ' ')}
# The system's locale for a language (de_DE.UTF-8), and the keyboard a child of
# the language has, so that its access keys (Ü, У) are keys.
locale_of() { [ "$1" = en ] && echo en_US.UTF-8 || echo "$1_${1^^}.UTF-8"; }
keyboard_of() { [ "$1" = en ] && echo us || echo "$1"; }
qt_translations=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null || echo /usr/share/qt6/translations)

# A window with its frame, once it is drawn, as a small picture: shot_as NAME WINDOW.
shot_as() {
  local dir="$SHOTS/$lang"
  mkdir -p "$dir"
  [ "${3:-}" = moving ] || wait_drawn "$2"
  import -frame -window "$2" -strip "PNG8:$dir/$1.png" 2>/dev/null || import -window "$2" -strip "PNG8:$dir/$1.png"
  note "screenshot $dir/$1.png"
}

# The program's visible window with exactly this title, waiting up to $2 seconds;
# prints its id. Titles are compared as the window manager shows them: xdotool's
# search by name misses titles beyond ASCII when the program's locale is not
# installed (its WM_NAME is then not UTF-8).
wait_title() {
  local title=$1 seconds=${2:-10} id i
  for i in $(seq 1 $(($(bound "$seconds") * 10))); do
    for id in $(xdotool search --onlyvisible --class '^numora$' 2>/dev/null || true); do
      if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ]; then echo "$id"; return 0; fi
    done
    sleep 0.1
  done
  fail "no window titled '$title' within $(bound "$seconds") s"
}

title_gone() {
  local title=$1 id i found
  for i in $(seq 1 $(($(bound 10) * 10))); do
    found=
    for id in $(xdotool search --onlyvisible --class '^numora$' 2>/dev/null || true); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ] && found=1
    done
    [ -z "$found" ] && return 0
    sleep 0.1
  done
  fail "window '$title' still open after $(bound 10) s"
}

# The AT-SPI helper. Now and then a new client cannot reach the accessibility
# bus at its start and aborts before it has read or done anything; it is tried
# again then.
atspi() {
  local try
  for try in 1 2 3; do
    "$python" "$helper" "$@" 2>"$WORK/atspi.err" && return 0
    cat "$WORK/atspi.err" >&2
    grep -q "Couldn't connect to accessibility bus" "$WORK/atspi.err" || return 1
    sleep 1
  done
  return 1
}

# The active window once it is another than $1; prints its id.
other_active() {
  local id name i
  for i in $(seq 1 $(($(bound 10) * 10))); do
    id=$(xdotool getactivewindow 2>/dev/null || true)
    name=$(xdotool getwindowname "$id" 2>/dev/null || true)
    if [ -n "$id" ] && [ "$name" != "$1" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  fail "no window came up over '$1'"
}

# One of Qt's own dialogs, opened from the preview with these keys: photographed
# as SHOT and closed with Escape. Its title is left in $dialog_title.
qt_dialog() {
  local shot=$1 id
  shift
  focus_window "$preview"
  keys "$@"
  id=$(other_active "$T_PREVIEW")
  dialog_title=$(xdotool getwindowname "$id")
  shot_as "$shot" "$id"
  keys Escape
  title_gone "$dialog_title"
}

# The progress panel: the program's window without a title, 95 pixels high,
# once it is drawn (its picture holds more than one colour).
find_panel() {
  local id i
  for i in $(seq 1 $(($(bound 10) * 20))); do
    id=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*: ()  [0-9]*x95+.*/\1/p' | head -n 1 || true)
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' \
       && [ "$(import -window "$id" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null || echo 0)" -gt 1 ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

make_appdir
start_x
for lang in $languages; do
  note "== $lang"
  eval "$("$python" "$helper" texts "$lang")"
  # Every count at its largest, so that the progress panel stays up long enough to be seen.
  {
    for level in 1 2 3; do
      printf '[Level%s]\r\nAddition=99\r\nSubtraction=99\r\nMultiplication=99\r\nDivision=99\r\n' "$level"
    done
  } >"$APPDIR/quiz.ini"

  setxkbmap -display "$DISPLAY" "$(keyboard_of "$lang")" || fail "no $(keyboard_of "$lang") keyboard layout"
  LANGUAGE=$lang LANG=$(locale_of "$lang") start_numora
  win=$(wait_window "$MAIN_TITLE")
  focus_window "$win"
  atspi tree "$lang" || fail "$lang: see above"
  shot_as practice-welcome "$win"

  # Practice > Info About Levels..., by the access keys of the language.
  menu_keys "alt+$K_PRACTICE" "$K_LEVELS_INFO"
  box=$(wait_title "$T_LEVELS")
  shot_as levels-box "$box"
  keys Return
  title_gone "$T_LEVELS"

  # Practice > Multiplication > Level 3, and its right answer.
  focus_window "$win"
  menu_keys "alt+$K_PRACTICE" "$K_MULTIPLICATION" 3
  atspi answer "$lang" || fail "$lang: see above"
  shot_as practice-answered "$win"

  # Help > About Numora...
  menu_keys "alt+$K_HELP" "$K_ABOUT"
  about=$(wait_title "$T_ABOUT")
  shot_as about "$about"
  keys Escape
  title_gone "$T_ABOUT"

  # Help > Send Your Comment..., answered No by Esc.
  focus_window "$win"
  menu_keys "alt+$K_HELP" Return
  question=$(wait_title "$T_COMMENT")
  shot_as comment-question "$question"
  keys Escape
  title_gone "$T_COMMENT"

  # Quiz > Generate Quiz to Print..., the progress panel, the preview.
  focus_window "$win"
  menu_keys "alt+$K_QUIZ" Return
  dialog=$(wait_title "$T_QUIZ")
  shot_as quiz-dialog "$dialog"
  keys Return
  panel=$(find_panel) || fail "$lang: no progress panel showed"
  shot_as progress-panel "$panel" moving
  preview=$(wait_title "$T_PREVIEW" 120)
  focus_window "$preview"
  shot_as preview "$preview"

  # Qt's own dialogs: Change Font, then Print (or the error box where no printer is installed).
  qt_dialog font-dialog Tab space
  font_title=$dialog_title
  # The focus is back on Change Font.
  qt_dialog print-dialog Tab Tab space
  print_title=$dialog_title
  note "$lang: font dialog '$font_title', print dialog '$print_title'"
  if [ "$lang" = en ]; then
    [ "$font_title" = "Select Font" ] || fail "the English font dialog is titled '$font_title'"
  elif [ -f "$qt_translations/qt_$lang.qm" ]; then
    [ "$font_title" != "Select Font" ] || fail "$lang: Qt's font dialog is not translated"
    [ "$print_title" != "Print" ] || fail "$lang: Qt's print dialog is not translated"
  fi

  focus_window "$preview"
  keys Escape
  title_gone "$T_PREVIEW"
  focus_window "$win"
  keys alt+F4
  expect_exit 0
done
note "ok: $languages"
