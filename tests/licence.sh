#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project says its licence in an SPDX line near its top,
# and the licence's text is beside them.
set -euo pipefail
source_dir=${1:?usage: licence.sh <source folder>}
cd "$source_dir"
[ -f LICENSE ] && grep -q 'GNU GENERAL PUBLIC LICENSE' LICENSE || { echo "FAIL: LICENSE is missing"; exit 1; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files)
else
  files=$(find . -path ./build\* -prune -o -type f -print | sed 's|^\./||')
fi
missing=0
while IFS= read -r f; do
  case $f in
    *.cpp|*.h|*.py|*.sh|*.cmake|CMakeLists.txt|*/CMakeLists.txt|debian/rules|.ci/run) ;;
    *) continue ;;
  esac
  if ! head -n 3 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later'; then
    echo "no SPDX line: $f"
    missing=1
  fi
done <<<"$files"
[ $missing = 0 ] || { echo "FAIL: source files without their licence line"; exit 1; }
echo "ok"
