#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the Orca screen reader says while a child practises with the keyboard
# alone, read from Orca's speech log: the welcome page from its top, line by
# line; the question in words when a level is chosen; the verdicts, and after a
# wrong answer the other answers with the question alone; Next; a count field
# with its total in words in the quiz dialog; and a quiz of 41 questions and one
# of 981 heard from the start ("Making a quiz of N questions") to the end ("The
# quiz is ready"), the preview read at once after each, and Save as PDF said.
source "$(dirname "$0")/lib.sh"
run_on_accessibility_bus 200 "$@"

command -v orca >/dev/null || skip "orca is not installed (scripts/install-deps.sh --tests installs it)"
command -v xclip >/dev/null || skip "xclip is missing (scripts/install-deps.sh --tests installs it)"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
# Save as PDF's file dialog keeps its folder in the user's configuration.
mkdir -p "$WORK/home" "$WORK/config"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config"
speech="$WORK/orca.log"
mkdir -p "$WORK/orca"

# The spoken lines, one a line, as Orca logs them.
spoken() { sed -n "s/.*SPEECH OUTPUT: '\(.*\)' *{.*/\1/p" "$speech" 2>/dev/null; }

# Waits until a line said after line $1 of the speech matches the pattern $2;
# prints that line.
said_after() {
  local from=$1 pattern=$2 seconds=${3:-10} i line
  for i in $(seq 1 $(($(bound "$seconds") * 10))); do
    line=$(spoken | tail -n +"$((from + 1))" | grep -E -m 1 -- "$pattern" || true)
    if [ -n "$line" ]; then echo "$line"; return 0; fi
    sleep 0.1
  done
  spoken | tail -n +"$((from + 1))" >&2
  [ "$from" -gt 0 ] || tail -n 20 "$speech" >&2   # Orca's own log, when it said nothing at all
  spoken >"$SHOTS/orca-speech.txt"
  fail "Orca did not say /$pattern/"
}
mark() { spoken | wc -l; }

# A menu by Alt and its letter, then the keys within it. Orca watches every key:
# Alt is held until Orca has heard it, and the letter goes once it has, else
# the menu does not open.
menu() {
  local letter=$1 before from
  shift
  before=$(program_windows)
  from=$(mark)
  xdotool keydown alt
  said_after "$from" "^left alt" >/dev/null
  xdotool key "$letter" keyup alt
  wait_for "the menu of alt+$letter" 5 eval '[ "$(program_windows)" -gt "$before" ]'
  menu_keys "$@"
}

start_x
# Orca writes its debug log through a buffer; on a terminal it writes line by
# line, so it runs on one that script(1) makes, and the log is read as it grows.
# It finds no Orca of another test (orca_path).
PATH=$(orca_path) script -qfec "orca -u '$WORK/orca' --debug-file /dev/tty" "$speech" >/dev/null 2>&1 &
_pids+=($!)
said_after 0 "^Screen reader on" 40 >/dev/null
start_numora
focus_window "$(wait_window "$MAIN_TITLE")"
said_after 0 "$MAIN_TITLE frame" >/dev/null
# The welcome page is the first thing read, from its top; Down reads on.
said_after 0 "^Welcome read only text" >/dev/null
said_after 0 "^Welcome to Numora!" >/dev/null
if spoken | grep -q "Have fun with numbers"; then fail "Orca read the welcome page's last line first"; fi
sleep 1
m=$(mark)
xdotool key Down
sleep 0.7
xdotool key Down
line=$(said_after "$m" "^Numora is an arithmetic trainer")
note "welcome page: 'Welcome to Numora!', then Down: '$line'"
sleep 1

# Practice > Addition > Level 1: answer 1 and the question in words.
m=$(mark)
menu p a 1
first=$(said_after "$m" "^-?[0-9]+ push button")
question=$(said_after "$m" "^What is [0-9]+ plus [0-9]+\?$")
note "Level 1: '$first' '$question'"
answer1=${first%% *}
read -r _ _ a _ b <<<"$question"
b=${b%\?}
right=$((a + b))

# A wrong answer first, then the right one by trying the keys in turn. After
# the first wrong answer, Tab reaches answer 2, read with the verdict only when
# it is the answer pressed: the verdict belongs to that answer alone.
if [ "$answer1" = "$right" ]; then order="2 1"; else order="1 2 3 4"; fi
heard_wrong=
# A child's deliberate press comes a moment after the problem: one within the
# desktop's keystroke interval (400 ms) would be taken as a doubled key.
sleep 0.6
for k in $order; do
  m=$(mark)
  xdotool key "$k"
  line=$(said_after "$m" "^notification (Wrong|Correct)!")
  note "key $k: '$line'"
  case "$line" in
    "notification Wrong! $question")
      if [ -z "$heard_wrong" ]; then
        sleep 1
        m=$(mark)
        xdotool key Tab
        other=$(said_after "$m" "^-?[0-9]+ push button")
        described=$(said_after "$m" "^(Wrong! )?What is ")
        # Tab goes from answer 1, which keeps the focus, to answer 2: with the
        # verdict when that is the one pressed, else with the question alone.
        if [ "$k" = 2 ]; then expected="Wrong! $question"; else expected=$question; fi
        [ "$described" = "$expected" ] || fail "after a wrong answer by key $k, '$other' was read as '$described'"
        note "Tab: '$other' '$described'"
        xdotool key shift+Tab
        sleep 0.7
      fi
      heard_wrong=1 ;;
    "notification Correct! $a plus $b equals $right"*)
      said_after "$m" "^Next push button" >/dev/null
      spoken | tail -n +"$((m + 1))" | grep -E -n "^notification Correct|^Next push button" | head -2 |
        grep -q "^[0-9]*:notification" || fail "Next was read before the verdict"
      note "then: 'Next push button'"
      break ;;
    *) fail "unexpected verdict '$line'" ;;
  esac
done
[ -n "$heard_wrong" ] || fail "no wrong answer was heard"

# Next by Return: answer 1 with a new question.
sleep 1
m=$(mark)
xdotool key Return
said_after "$m" "^-?[0-9]+ push button" >/dev/null
next_question=$(said_after "$m" "^What is [0-9]+ plus [0-9]+\?$")
note "Next: '$next_question'"
if spoken | grep -E "[0-9] [x:+-] [0-9]|= \?|Question\(s\)"; then fail "Orca read a sign or a bracket"; fi

# The quiz dialog: a count field, a step and the total.
m=$(mark)
menu q Return
said_after "$m" "Enter Question Pieces dialog" >/dev/null
m=$(mark)
xdotool key Tab
field=$(said_after "$m" "^Level 1 Addition .*spin button")
total=$(said_after "$m" "^Total [0-9]+ questions")
note "Tab: '$field' '$total'"
m=$(mark)
xdotool key Up
value=$(said_after "$m" "^[0-9]+$")
total=$(said_after "$m" "^notification Total [0-9]+ questions")
note "Up: '$value' '$total'"
if spoken | tail -n +"$((m + 1))" | grep "selected"; then fail "Orca read a text selection in the count field"; fi
# Return in a count field starts nothing: once the focus is back on the generate
# button, Return has been handled, and the dialog is still there.
m=$(mark)
xdotool key Return shift+Tab
said_after "$m" "^Generate Quiz to Print Now! push button" >/dev/null
window_shown "Enter Question Pieces" || fail "Return in a count field closed the dialog"

# A quiz, from Generate to its preview: both of the progress panel's
# notifications are spoken, and the preview is read as soon as it opens.
quiz_heard() {
  local questions=$1 m preview
  m=$(mark)
  xdotool key Return
  said_after "$m" "^notification Making a quiz of $questions questions" 20 >/dev/null
  said_after "$m" "^notification The quiz is ready" 30 >/dev/null
  preview=$(wait_window "Print Preview ( You can modify )" 30)
  said_after "$m" "^Print Preview \\( You can modify \\) dialog" 10 >/dev/null
  note "a quiz of $questions questions: 'Making a quiz of $questions questions', 'The quiz is ready', the preview"
  focus_window "$preview"
}

quiz_heard 41
# Save as PDF, the seventh stop after the editor, is said when done.
m=$(mark)
keys Tab Tab Tab Tab Tab Tab Tab
said_after "$m" "^Save as PDF\\.\\.\\. push button" >/dev/null
xdotool key space
focus_window "$(wait_window "Save as PDF" 20)"
# The file's name pasted, not typed: Orca reads every key typed, long after.
pdf="$WORK/quiz of 41.pdf"
printf '%s' "$pdf" | xclip -selection clipboard
m=$(mark)
keys ctrl+a ctrl+v
said_after "$m" "quiz of 41" >/dev/null
m=$(mark)
xdotool key Return
wait_gone "Save as PDF" 20
# Said as it is announced, or with the preview as it comes back.
saved=$(said_after "$m" "Saved to $pdf")
note "Save as PDF: '$saved'"
focus_window "$(wait_window "Print Preview ( You can modify )")"
xdotool key Escape
wait_gone "Print Preview ( You can modify )"

# Every count at 99: 981 questions, for the kinds that have fewer. The dialog
# has saved its counts as it closed (Level 1 Addition stepped to 1) first.
wait_for "the quiz dialog's counts saved" 10 grep -Eq '^Addition=1[[:space:]]*$' "$APPDIR/quiz.ini"
focus_window "$(wait_window "$MAIN_TITLE")"
{
  for level in 1 2 3; do
    printf '[Level%s]\r\nAddition=99\r\nSubtraction=99\r\nMultiplication=99\r\nDivision=99\r\n' "$level"
  done
} >"$APPDIR/quiz.ini"
m=$(mark)
menu q Return
said_after "$m" "Enter Question Pieces dialog" >/dev/null
said_after "$m" "^Generate Quiz to Print Now! push button" >/dev/null
quiz_heard 981
xdotool key Escape
wait_gone "Print Preview ( You can modify )"
focus_window "$(wait_window "$MAIN_TITLE")"
keys alt+F4
expect_exit 0
spoken >"$SHOTS/orca-speech.txt"
note "all Orca said: $SHOTS/orca-speech.txt"
note "ok"
