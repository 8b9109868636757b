#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Qt Test suite for CTest. Qt Test ends a suite that skipped a case
# (QSKIP) with 0, as if everything had run; here such a suite ends with 77, so
# that CTest reports it skipped, not passed. A failure stays a failure. Each
# suite has a home and configuration, data and cache folders of its own, so
# that suites running side by side, or two runs of the tests, share no file.
#
#   runsuite.sh SUITE [ARGUMENTS...]
set -uo pipefail
log=$(mktemp)
home=$(mktemp -d /tmp/numora-suite.XXXXXX)
trap 'rm -f "$log"; rm -rf "$home"' EXIT
# Readable by all: suites about file modes run as another user.
chmod 755 "$home"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
       XDG_CACHE_HOME="$home/.cache"
"$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
if [ "$rc" -eq 0 ] && grep -q '^SKIP   : ' "$log"; then
  echo "Skipped: the cases above marked SKIP did not run here."
  exit 77
fi
exit "$rc"
