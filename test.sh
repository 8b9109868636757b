#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Numora and runs every test once:
#   the tests of the real program and the checks of the sources in the plain
#   build (CTest), as users get the program,
#   the Qt Test suites in a build with AddressSanitizer, LeakSanitizer and
#   UndefinedBehaviorSanitizer, halting on the first report,
#   the fuzz targets for a bounded time each (NUMORA_FUZZ_SECONDS, default 60).
# A test that cannot run here is skipped, never passed: the skipped ones are
# listed at the end with their reasons, and when CI is set (a machine with
# everything installed) any skip fails the run.
# Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")"

failures=()
skips=()
times=()
step_name=
step_start=$SECONDS
# Starts a step, and notes how long the one before took.
step() {
  end_step
  step_name=$*
  step_start=$SECONDS
  echo; echo "=== $*"
}
end_step() {
  [ -n "$step_name" ] && times+=("$(printf '%5d s  %s' $((SECONDS - step_start)) "$step_name")")
  step_name=
}

# The tests CTest did not run in a build folder, one line each with the reason
# the test gave ("SKIP: ..." from a script, "SKIP   : ..." from a Qt Test
# suite), read from CTest's JUnit report.
skipped_tests() {
  python3 - "$1" <<'EOF'
import re, sys
import xml.etree.ElementTree as ET
for case in ET.parse(sys.argv[1]).getroot().iter('testcase'):
    if case.get('status') == 'run' or case.find('failure') is not None:
        continue
    output = case.findtext('system-out') or ''
    reasons = [line.strip() for line in output.splitlines() if re.match(r'\s*SKIP\s*:', line)]
    skipped = case.find('skipped')
    if not reasons and skipped is not None:
        reasons = [skipped.get('message') or 'not run']
    print('%s: %s' % (case.get('name'), '; '.join(reasons) or case.get('status')))
EOF
}

# The tests run side by side, two for each processor: the suites keep the
# processors busy, and the tests of the real program spend much of their time
# waiting for windows. NUMORA_TEST_JOBS=1 runs them one at a time.
test_jobs=${NUMORA_TEST_JOBS:-$(($(nproc) * 2))}

# CTest in a build folder; the tests it skipped go to the list.
run_ctest() {
  local build=$1 what=$2 report rc=0 line
  report="$PWD/$build/test-results.xml"
  rm -f "$report"
  ctest --test-dir "$build" --parallel "$test_jobs" --output-on-failure --output-junit "$report" \
        --test-output-size-passed 1000000 --test-output-size-failed 1000000 || rc=$?
  [ $rc -eq 0 ] || failures+=("$what")
  if [ -f "$report" ]; then
    while IFS= read -r line; do
      [ -n "$line" ] && skips+=("$what: $line")
    done < <(skipped_tests "$report")
  else
    failures+=("$what (no test report)")
  fi
}

step "Installing what is missing"
./scripts/install-deps.sh --tests || exit 1

# The plain build runs the real program; its suites run in the sanitizer build.
# Both compile each library's files as one (a unity build), which parses Qt's
# headers once a library instead of once a file: a third less time. The Debian
# package test builds the program file by file, as ./run.sh does, so a file
# that compiles only beside another is still caught.
unity=-DCMAKE_UNITY_BUILD=ON
step "Build"
# The plain build keeps line tables only (-g1), enough for a stack trace.
cmake -S . -B build -G Ninja -DNUMORA_TESTS=ON -DNUMORA_SUITES=OFF -DNUMORA_PROGRAM_TESTS=ON $unity \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" || exit 1
cmake --build build || exit 1

if [ "$(id -u)" -eq 0 ] && [ -x scripts/setup-cups.sh ]; then
  step "CUPS queue for the printing test"
  scripts/setup-cups.sh || echo "The CUPS queue could not be set up; the printing tests will say so."
fi

step "Tests of the real program"
run_ctest build "tests of the real program"

step "Sanitizer build and suites"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
# The benchmarks measure the plain build; the sanitizer build leaves them out.
if cmake -S . -B build-asan -G Ninja -DNUMORA_SANITIZE=ON -DNUMORA_TESTS=ON -DNUMORA_BENCH=OFF \
         -DNUMORA_SUITES=ON -DNUMORA_PROGRAM_TESTS=OFF $unity >/dev/null \
   && cmake --build build-asan; then
  run_ctest build-asan "suites"
else
  failures+=("sanitizer build")
fi
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

step "Fuzzing"
fuzz_seconds=${NUMORA_FUZZ_SECONDS:-60}
fuzzers=(rtf ini)
fuzz_pids=()
if CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DNUMORA_FUZZ=ON -DNUMORA_TESTS=OFF >/dev/null \
   && cmake --build build-fuzz --target fuzz_rtf fuzz_ini; then
  # The two fuzzers at once, one for each of two processors.
  echo "fuzz_rtf and fuzz_ini for $fuzz_seconds s each"
  for fuzzer in "${fuzzers[@]}"; do
    (
      corpus=$(mktemp -d)
      trap 'rm -rf "$corpus"' EXIT
      build-fuzz/fuzz/fuzz_$fuzzer -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$corpus" "tests/fuzz/corpus/$fuzzer" > "build-fuzz/fuzz_$fuzzer.log" 2>&1
    ) &
    fuzz_pids+=($!)
  done
  for i in "${!fuzzers[@]}"; do
    fuzzer=${fuzzers[$i]}
    if ! wait "${fuzz_pids[$i]}"; then
      tail -n 40 "build-fuzz/fuzz_$fuzzer.log"
      failures+=("fuzz_$fuzzer")
    else
      echo "fuzz_$fuzzer:"
      grep -E "^stat::(number_of_executed_units|peak_rss_mb)" "build-fuzz/fuzz_$fuzzer.log" || true
    fi
  done
else
  failures+=("fuzz build")
fi
end_step

echo
echo "=== Time taken ($((SECONDS / 60)) min $((SECONDS % 60)) s in all)"
printf '%s\n' "${times[@]}"
echo
if [ ${#skips[@]} -gt 0 ]; then
  echo "=== Skipped: these did not run here"
  printf '  %s\n' "${skips[@]}"
  if [ -n "${CI:-}" ]; then
    failures+=("${#skips[@]} skipped (CI is set: everything should be installed, so nothing may be skipped)")
  fi
  echo
fi
if [ ${#failures[@]} -gt 0 ]; then
  echo "FAILED: ${failures[*]}"
  exit 1
fi
if [ ${#skips[@]} -gt 0 ]; then
  echo "All tests that ran passed; ${#skips[@]} skipped (see above)."
else
  echo "All tests passed."
fi
