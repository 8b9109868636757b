#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Numora and runs every test:
#   the Qt Test suites and the tests of the real program (CTest),
#   the same again in a build with AddressSanitizer, LeakSanitizer and
#   UndefinedBehaviorSanitizer, halting on the first report,
#   the fuzz targets for a bounded time each (NUMORA_FUZZ_SECONDS, default 60).
# Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")"

failures=()
step() { echo; echo "=== $*"; }

./scripts/install-deps.sh --tests || exit 1

step "Build"
cmake -S . -B build -G Ninja || exit 1
cmake --build build || exit 1

if [ "$(id -u)" -eq 0 ] && [ -x scripts/setup-cups.sh ]; then
  step "CUPS queue for the printing test"
  scripts/setup-cups.sh || echo "The CUPS queue could not be set up; the printing test will say so."
fi

step "Tests"
ctest --test-dir build --output-on-failure || failures+=("tests")

step "Sanitizer build and tests"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
if cmake -S . -B build-asan -G Ninja -DNUMORA_SANITIZE=ON >/dev/null && cmake --build build-asan; then
  ctest --test-dir build-asan --output-on-failure || failures+=("sanitizer tests")
else
  failures+=("sanitizer build")
fi
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

step "Fuzzing"
fuzz_seconds=${NUMORA_FUZZ_SECONDS:-60}
if CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DNUMORA_FUZZ=ON -DNUMORA_TESTS=OFF >/dev/null \
   && cmake --build build-fuzz --target fuzz_rtf fuzz_ini; then
  for fuzzer in rtf ini; do
    corpus=$(mktemp -d)
    echo "fuzz_$fuzzer for $fuzz_seconds s"
    if ! build-fuzz/fuzz/fuzz_$fuzzer -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
         -print_final_stats=1 "$corpus" "tests/fuzz/corpus/$fuzzer" > "build-fuzz/fuzz_$fuzzer.log" 2>&1; then
      tail -n 40 "build-fuzz/fuzz_$fuzzer.log"
      failures+=("fuzz_$fuzzer")
    else
      grep -E "^stat::(number_of_executed_units|peak_rss_mb)" "build-fuzz/fuzz_$fuzzer.log" || true
    fi
    rm -rf "$corpus"
  done
else
  failures+=("fuzz build")
fi

echo
if [ ${#failures[@]} -gt 0 ]; then
  echo "FAILED: ${failures[*]}"
  exit 1
fi
echo "All tests passed."
