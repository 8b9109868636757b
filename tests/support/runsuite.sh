#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Qt Test suite for CTest. Qt Test ends a suite that skipped a case
# (QSKIP) with 0, as if everything had run; here such a suite ends with 77, so
# that CTest reports it skipped, not passed. A failure stays a failure.
#
#   runsuite.sh SUITE [ARGUMENTS...]
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
if [ "$rc" -eq 0 ] && grep -q '^SKIP   : ' "$log"; then
  echo "Skipped: the cases above marked SKIP did not run here."
  exit 77
fi
exit "$rc"
