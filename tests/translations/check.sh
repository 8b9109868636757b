#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translations are complete. lupdate reads the sources into copies of the
# .ts files: a text of the program that a .ts lacks comes in as a new,
# unfinished message, and a message whose text left the program is marked
# vanished; either fails. lrelease then builds each copy and must find every
# message finished and translated.
#
#   check.sh LUPDATE LRELEASE SOURCE_DIR
set -euo pipefail

lupdate=${1:?lupdate}
lrelease=${2:?lrelease}
source=${3:?source folder}

work=$(mktemp -d /tmp/numora-translations.XXXXXX)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

shopt -s nullglob
files=("$source"/translations/numora_*.ts)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no translations in $source/translations" >&2; exit 1; }

# The texts of an updated .ts whose <message> holds the given marker, one a line.
messages_with() {
  python3 - "$1" "$2" <<'PY'
import sys, xml.etree.ElementTree as ET
marker = sys.argv[2]
for context in ET.parse(sys.argv[1]).getroot().iter('context'):
    name = context.findtext('name')
    for message in context.iter('message'):
        if message.find('translation').get('type') == marker:
            print('   %s: %s' % (name, message.findtext('source')))
PY
}

for ts in "${files[@]}"; do
  name=$(basename "$ts")
  cp "$ts" "$work/$name"
  (cd "$source" && "$lupdate" -silent -locations relative src -ts "$work/$name") >"$work/lupdate.log" 2>&1 \
    || { cat "$work/lupdate.log" >&2; fail "$name: lupdate failed"; continue; }

  missing=$(messages_with "$work/$name" unfinished)
  [ -z "$missing" ] || fail "$name lacks or has not finished these texts of the program:
$missing"
  gone=$(messages_with "$work/$name" vanished; messages_with "$work/$name" obsolete)
  [ -z "$gone" ] || fail "$name holds texts that are no longer in the program:
$gone"

  "$lrelease" "$work/$name" -qm "$work/${name%.ts}.qm" >"$work/lrelease.log" 2>&1 \
    || { cat "$work/lrelease.log" >&2; fail "$name: lrelease failed"; continue; }
  summary=$(grep -E "Generated|Ignored" "$work/lrelease.log" || true)
  echo "$name: $summary"
  grep -Eq "Generated [0-9]+ translation\(s\) \([0-9]+ finished and 0 unfinished\)" "$work/lrelease.log" \
    || fail "$name: lrelease finds unfinished messages"
  if grep -q "Ignored" "$work/lrelease.log"; then fail "$name: lrelease finds untranslated messages"; fi
done

[ "$failures" -eq 0 ] || exit 1
echo "ok: ${#files[@]} translations, complete"
