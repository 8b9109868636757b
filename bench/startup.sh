#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time and memory of numora against a bare Qt Widgets window of the same
# size with a menu bar, under Xvfb, in one run, alternating; or against another
# numora (an earlier build, say), given as the fourth argument. Both run in the
# language given (en, de, fr, es, tr, ru; English when none is given), as a
# desktop in that language starts them.
#   bench/startup.sh [build folder] [rounds] [language] [reference numora]
# Start-up is the time from launching the program to its first window being mapped
# (seen as a MapNotify on the root window); memory is the resident set a second later.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-15}
language=${3:-en}
reference=${4:-}
case $language in
  en) locale=en_US ;;
  de|fr|es|tr|ru) locale="${language}_$(tr '[:lower:]' '[:upper:]' <<<"$language")" ;;
  *) echo "startup.sh: no such language: $language (en de fr es tr ru)" >&2; exit 2 ;;
esac
# The desktop's language, for both programs alike (the shell itself may lack the
# locale, which does not matter: Qt takes the language from these names).
{ export LANG="$locale.UTF-8" LANGUAGE="$language"; unset LC_ALL LC_MESSAGES; } 2>/dev/null
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

for n in $(seq 150 190); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  export DISPLAY=":$n"
  break
done
for i in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Every MapNotify on the root window, stamped with the time it arrived.
stdbuf -oL xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
  case $line in MapNotify*) echo "$EPOCHREALTIME" ;; esac
done >"$work/maps" &
sleep 0.5

# Copy numora to a folder of its own with its modules, data and translations, as
# installed; a reference numora takes the modules beside it, if it has any.
mkdir -p "$work/app"
cp "$build/numora" "$build"/numora-*.so "$build"/start*.rtf "$build"/*.wav "$build"/numora_*.qm "$work/app/"
reference_program="$build/bench/barewindow"
reference_name="bare window"
if [ -n "$reference" ]; then
  mkdir -p "$work/reference"
  cp "$reference" "$build"/start*.rtf "$build"/*.wav "$build"/numora_*.qm "$work/reference/"
  for module in "$(dirname "$reference")"/numora-*.so; do
    [ -f "$module" ] && cp "$module" "$work/reference/"
  done
  reference_program="$work/reference/$(basename "$reference")"
  reference_name="reference"
fi

measure() {   # program -> "seconds rss_kib"
  local before start pid map rss
  before=$(wc -l <"$work/maps")
  start=$EPOCHREALTIME
  "$1" >/dev/null 2>&1 &
  pid=$!
  for i in $(seq 1 500); do
    [ "$(wc -l <"$work/maps")" -gt "$before" ] && break
    sleep 0.01
  done
  map=$(sed -n "$((before + 1))p" "$work/maps")
  sleep 1
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  awk -v m="$map" -v s="$start" -v r="$rss" 'BEGIN {printf "%.6f %d\n", m - s, r}'
}

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

: >"$work/numora"; : >"$work/bare"
for r in $(seq 1 "$rounds"); do
  measure "$work/app/numora" >>"$work/numora"
  measure "$reference_program" >>"$work/bare"
done

nt=$(cut -d' ' -f1 "$work/numora" | median); bt=$(cut -d' ' -f1 "$work/bare" | median)
nm=$(cut -d' ' -f2 "$work/numora" | median); bm=$(cut -d' ' -f2 "$work/bare" | median)
printf 'rounds: %d (medians), language: %s\n' "$rounds" "$language"
awk -v nt="$nt" -v bt="$bt" -v nm="$nm" -v bm="$bm" -v r="$reference_name" 'BEGIN {
  printf "start-up   numora %6.1f ms   %s %6.1f ms   ratio %.2f\n", nt * 1000, r, bt * 1000, nt / bt
  printf "memory     numora %6.1f MiB  %s %6.1f MiB  ratio %.2f\n", nm / 1024, r, bm / 1024, nm / bm
}'
