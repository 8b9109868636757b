#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The decisions of the set-up scripts, against a fake dpkg-query, apt-get and sudo
# on PATH: nothing is installed. install-deps.sh installs only what is missing,
# counts a package whose triggers still wait as installed, adds the test packages
# only with --tests, and waits for a lock that another package job holds; run.sh
# stops at once, in one line, when there is no display.
source "$(dirname "$0")/lib.sh"
source_dir=${NUMORA_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
install_deps="$source_dir/scripts/install-deps.sh"

fake="$WORK/fake"
mkdir -p "$fake/bin"
# dpkg-query -W -f='${Status}\n' NAME: the line for NAME in $fake/status, or "no
# packages found" like the real one.
cat >"$fake/bin/dpkg-query" <<'EOF'
#!/bin/sh
echo "dpkg-query $*" >>"$FAKE/calls"
for name; do :; done
line=$(grep -m1 "^$name " "$FAKE/status" 2>/dev/null) || {
  echo "dpkg-query: no packages found matching $name" >&2; exit 1; }
printf '%b\n' "${line#* }"
EOF
# apt-get: notes its arguments; fails with apt's lock message as many times as
# $FAKE/locked says, or with another error when $FAKE/broken exists.
cat >"$fake/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >>"$FAKE/calls"
n=$(cat "$FAKE/locked" 2>/dev/null || echo 0)
if [ "$n" -gt 0 ]; then
  echo $((n - 1)) >"$FAKE/locked"
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
  echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
  exit 100
fi
if [ -e "$FAKE/broken" ]; then
  echo "E: Unable to locate package $*" >&2
  exit 100
fi
exit 0
EOF
printf '#!/bin/sh\necho "sudo $*" >>"$FAKE/calls"\nexec "$@"\n' >"$fake/bin/sudo"
printf '#!/bin/sh\necho "cmake $*" >>"$FAKE/calls"\n' >"$fake/bin/cmake"
chmod +x "$fake/bin/"*
export FAKE="$fake"
fake_path="$fake/bin:$PATH"

# Every package either list names: ask with no package installed.
: >"$fake/status"
all_build=$(PATH=$fake_path "$install_deps" --check)
all_tests=$(PATH=$fake_path "$install_deps" --check --tests)
[ -n "$all_build" ] || fail "--check lists nothing when nothing is installed"
for p in cmake qt6-base-dev xdg-utils; do
  grep -qx "$p" <<<"$all_build" || fail "$p is not among the packages for building and running"
done
for p in xvfb clang printer-driver-cups-pdf imagemagick lintian debhelper dpkg-dev fakeroot appstream-compose; do
  grep -qx "$p" <<<"$all_build" && fail "$p, a test tool, is installed just to build and run"
  grep -qx "$p" <<<"$all_tests" || fail "$p is not installed with --tests"
done
grep -vxF -f <(printf '%s\n' "$all_tests") <<<"$all_build" | grep -q . \
  && fail "--tests leaves out packages that building needs"

# Writes the fake status: every package installed, but for NAME=STATUS pairs.
set_status() {
  local p s
  : >"$fake/status"
  while read -r p; do
    s="install ok installed"
    for pair in "$@"; do [ "${pair%%=*}" = "$p" ] && s=${pair#*=}; done
    [ "$s" = absent ] || echo "$p $s" >>"$fake/status"
  done <<<"$all_tests"
}

# Status of one package -> missing or not. A second line, as dpkg-query prints for
# a package of two architectures, counts when either is installed.
while IFS='|' read -r status expect; do
  set_status "cmake=$status"
  out=$(PATH=$fake_path "$install_deps" --check)
  got=present; grep -qx cmake <<<"$out" && got=missing
  [ "$got" = "$expect" ] || fail "a package with status '$status' counts as $got, expected $expect"
  [ "$(grep -c . <<<"$out" || true)" -le 1 ] || fail "other packages count as missing: $out"
done <<'EOF'
install ok installed|present
install ok triggers-pending|present
install ok triggers-awaited|present
hold ok installed|present
install ok half-configured|missing
install ok unpacked|missing
install ok half-installed|missing
deinstall ok config-files|missing
deinstall ok config-files\ninstall ok installed|present
unknown ok not-installed|missing
absent|missing
EOF

# Nothing missing: no apt-get at all.
set_status "cmake=install ok triggers-pending" "qt6-base-dev=install ok triggers-awaited"
: >"$fake/calls"
PATH=$fake_path "$install_deps" >/dev/null || fail "install-deps.sh failed with everything installed"
grep -q '^apt-get' "$fake/calls" && fail "apt-get ran with everything installed: $(grep '^apt-get' "$fake/calls")"

# Two missing: one update, then an install of exactly those two, each with a bound
# on the wait for dpkg's lock; without --tests no test package.
set_status "cmake=unknown ok not-installed" "xvfb=absent" "fonts-liberation2=deinstall ok config-files"
: >"$fake/calls"
PATH=$fake_path "$install_deps" >"$WORK/out" 2>&1 || fail "install-deps.sh failed: $(cat "$WORK/out")"
apt=$(grep '^apt-get' "$fake/calls" || true)
[ "$(grep -c . <<<"$apt")" = 2 ] || fail "expected apt-get update and install, got: $apt"
head -n 1 <<<"$apt" | grep -qE '^apt-get -o DPkg::Lock::Timeout=[1-9][0-9]* update' || fail "no bounded update first: $apt"
tail -n 1 <<<"$apt" | grep -qE '^apt-get -o DPkg::Lock::Timeout=[1-9][0-9]* install -y -q --no-install-recommends cmake fonts-liberation2$' \
  || fail "the install names other packages than the missing ones: $apt"
# With --tests the missing test package comes too.
: >"$fake/calls"
PATH=$fake_path "$install_deps" --tests >/dev/null 2>&1 || fail "install-deps.sh --tests failed"
grep '^apt-get' "$fake/calls" | tail -n 1 | grep -qE 'install .* cmake fonts-liberation2 xvfb$' \
  || fail "--tests does not install the missing test package: $(cat "$fake/calls")"

# Another job holds the lock: wait, try again, succeed.
echo 2 >"$fake/locked"
: >"$fake/calls"
NUMORA_APT_LOCK_RETRY=0.1 PATH=$fake_path "$install_deps" >"$WORK/out" 2>&1 \
  || fail "install-deps.sh gave up on a lock that was released: $(cat "$WORK/out")"
[ "$(grep -c '^apt-get.* update' "$fake/calls")" = 3 ] || fail "the update was not tried again after the lock: $(cat "$fake/calls")"
[ "$(grep -c '^apt-get.* install' "$fake/calls")" = 1 ] || fail "no install after the lock was released"
grep -q "waiting" "$WORK/out" || fail "the wait for the lock is not said"
# A lock that stays past the bound: a failure that says why.
echo 1000 >"$fake/locked"
if NUMORA_APT_LOCK_WAIT=1 NUMORA_APT_LOCK_RETRY=0.2 PATH=$fake_path timeout 30 "$install_deps" >"$WORK/out" 2>&1; then
  fail "install-deps.sh succeeded while the lock was held"
fi
grep -q "still holds the lock" "$WORK/out" || fail "no word on the held lock: $(tail -n 3 "$WORK/out")"
rm -f "$fake/locked"
# Any other failure is not waited on.
touch "$fake/broken"
: >"$fake/calls"
if PATH=$fake_path timeout 30 "$install_deps" >/dev/null 2>&1; then fail "an apt-get failure was hidden"; fi
[ "$(grep -c '^apt-get' "$fake/calls")" = 1 ] || fail "a failure that is no lock was tried again"
rm -f "$fake/broken"

# Not root: through sudo, which keeps the non-interactive front end.
if [ "$(id -u)" -eq 0 ]; then
  printf '#!/bin/sh\necho 1000\n' >"$fake/bin/id"
  chmod +x "$fake/bin/id"
  : >"$fake/calls"
  PATH=$fake_path "$install_deps" >/dev/null 2>&1 || fail "install-deps.sh failed through sudo"
  grep -q '^sudo env DEBIAN_FRONTEND=noninteractive apt-get .* install ' "$fake/calls" \
    || fail "not installed through sudo: $(cat "$fake/calls")"
  rm "$fake/bin/id"
fi

# run.sh without a display: one line, and neither installs nor builds.
: >"$fake/calls"
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$fake_path" "$source_dir/run.sh" >"$WORK/out" 2>&1 || rc=$?
[ "$rc" -ne 0 ] || fail "run.sh succeeded without a display"
[ "$(grep -c . "$WORK/out")" = 1 ] || fail "run.sh said more than one line: $(cat "$WORK/out")"
grep -q "DISPLAY" "$WORK/out" || fail "run.sh does not say that a display is missing: $(cat "$WORK/out")"
[ ! -s "$fake/calls" ] || fail "run.sh installed or built without a display: $(cat "$fake/calls")"

# run.sh with a display, in a copy of the tree with everything installed: a new
# build folder is configured without the tests (running needs no Qt Test), one
# that ./test.sh configured keeps its setting; only the program is built.
tree="$WORK/tree"
mkdir -p "$tree/scripts"
cp "$source_dir/run.sh" "$tree/"
cp "$install_deps" "$tree/scripts/"
printf '#!/bin/sh\necho "numora started"\n' >"$fake/numora"
# The fake cmake notes its arguments; a build leaves the fake program behind.
printf '%s\n' '#!/bin/sh' 'echo "cmake $*" >>"$FAKE/calls"' \
  '[ "$1" = --build ] && mkdir -p build && cp "$FAKE/numora" build/numora' 'exit 0' >"$fake/bin/cmake"
chmod +x "$fake/numora" "$fake/bin/cmake"
set_status
: >"$fake/calls"
out=$(cd "$tree" && DISPLAY=:0 PATH="$fake_path" ./run.sh 2>&1) || fail "run.sh failed: $out"
[ "$out" = "numora started" ] || fail "run.sh did not start the program: $out"
grep -qx 'cmake -S . -B build -G Ninja -DNUMORA_TESTS=OFF' "$fake/calls" \
  || fail "run.sh configures a new build folder with the tests: $(grep '^cmake' "$fake/calls")"
grep -qx 'cmake --build build --target numora' "$fake/calls" \
  || fail "run.sh builds more than the program: $(grep '^cmake' "$fake/calls")"
echo 'NUMORA_TESTS:BOOL=ON' >"$tree/build/CMakeCache.txt"
: >"$fake/calls"
(cd "$tree" && DISPLAY=:0 PATH="$fake_path" ./run.sh >/dev/null 2>&1) || fail "run.sh failed in a configured build folder"
grep -qx 'cmake -S . -B build -G Ninja' "$fake/calls" \
  || fail "run.sh changes the tests' setting of a configured build folder: $(grep '^cmake' "$fake/calls")"

# The program alone configures where Qt Test cannot be found, and then has no
# suites and no benchmarks; with the tests it needs Qt Test.
configure() {
  cmake -S "$source_dir" -B "$WORK/configure" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON "$@" \
    >"$WORK/configure.log" 2>&1
}
configure -DNUMORA_TESTS=OFF || fail "the program does not configure without Qt Test: $(tail -n 5 "$WORK/configure.log")"
targets=$(ninja -C "$WORK/configure" -t targets all)
grep -q '^numora:' <<<"$targets" || fail "a build without tests has no program"
grep -E '^(bench_print|quizgen|barewindow|test_support|tst_[a-z]+):' <<<"$targets" \
  && fail "a build without tests still has benchmarks or suites"
rm -rf "$WORK/configure"
configure -DNUMORA_TESTS=ON && fail "the tests configure without Qt Test"
note "ok"
