#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building and running Numora need;
# with --tests, also those that its tests need.
#
#   scripts/install-deps.sh            build and run
#   scripts/install-deps.sh --tests    build, run and test
#   scripts/install-deps.sh --check    only list what is missing (one package a
#                                      line, with --tests too); installs nothing
#
# Packages already present are skipped; apt-get update runs only when something is
# missing. When another package job (an update, unattended-upgrades, a software
# centre) holds apt's or dpkg's lock, this waits for it, at most
# NUMORA_APT_LOCK_WAIT seconds (default 600), instead of failing.
set -euo pipefail

usage() { echo "usage: $0 [--tests] [--check]" >&2; exit 2; }

with_tests=false
check_only=false
for arg in "$@"; do
  case $arg in
    --tests) with_tests=true ;;
    --check) check_only=true ;;
    *) usage ;;
  esac
done

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev
  # the translations: Qt Linguist's CMake support, lupdate and lrelease
  qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools
  # asking CUPS whether a queue took a print job
  libcups2-dev
  # the child's progress: Qt Charts for its chart, with the OpenGL module's CMake
  # files that Qt Charts needs and its package does not bring (Qt SQL comes with
  # qt6-base-dev; its SQLite driver is listed under run)
  qt6-charts-dev libqt6opengl6-dev
  # run: the sound cues (Qt Multimedia plays them through PulseAudio, with no
  # GStreamer element), libcups (loaded to ask about print queues), xdg-open
  # (the Help menu's web pages) and the fonts; the X11 platform plugin comes
  # with Qt's GUI library
  libqt6multimedia6 libcups2 xdg-utils
  fontconfig fonts-dejavu-core fonts-liberation2
  # the progress file and its chart: Qt SQL's SQLite driver, Qt Charts
  libqt6sql6-sqlite libqt6charts6
  # Qt's own dialogs and buttons in the user's language
  qt6-translations-l10n
)
test_packages=(
  # tests of the real program
  xvfb xauth xdotool xclip x11-utils imagemagick openbox
  # the keyboards of the program's languages (setxkbmap)
  x11-xkb-utils
  # printing: PDF text, a CUPS queue with a PDF printer
  poppler-utils cups cups-client cups-bsd printer-driver-cups-pdf
  # fuzzing and the sanitizer build
  clang libclang-rt-14-dev
  # desktop integration checks: the desktop entry, the SVG icon, the AppStream
  # metainfo and its composition into a catalogue as software centres read it
  desktop-file-utils appstream appstream-compose librsvg2-bin
  # the Debian package: its build and its checks
  build-essential dpkg-dev debhelper fakeroot lintian
  # accessibility: the real program's AT-SPI tree read with pyatspi (Debian's
  # python3), and the Orca screen reader's speech log
  python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus orca
  # the scripts that made the cues and the icons
  python3
  # the progress file read as a teacher's script reads it
  sqlite3
)
if $with_tests; then
  packages+=("${test_packages[@]}")
fi

# A package counts as installed once dpkg has unpacked and configured it, also
# while one of its triggers still waits to run ("triggers-pending",
# "triggers-awaited"): apt runs those at its next job, and the package works.
installed() {
  dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null \
    | grep -qE '^(install|hold) ok (installed|triggers-pending|triggers-awaited)$'
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if $check_only; then
  [ ${#missing[@]} -eq 0 ] || printf '%s\n' "${missing[@]}"
  exit 0
fi
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

lock_wait=${NUMORA_APT_LOCK_WAIT:-600}
deadline=$((SECONDS + lock_wait))

# Runs apt-get; while another job holds one of the package locks, waits and tries
# again until the deadline. apt waits by itself only for dpkg's lock
# (DPkg::Lock::Timeout), not for the lists' or the archives' lock.
apt_get() {
  local log rc left
  log=$(mktemp)
  while :; do
    left=$((deadline - SECONDS))
    [ "$left" -gt 0 ] || left=0
    set +e
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$left" "$@" 2>&1 | tee "$log"
    rc=${PIPESTATUS[0]}
    set -e
    if [ "$rc" -eq 0 ] || ! grep -qE 'Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock' "$log"; then
      rm -f "$log"
      return "$rc"
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "install-deps.sh: another package job still holds the lock after $lock_wait s; try again when it has finished." >&2
      rm -f "$log"
      return "$rc"
    fi
    echo "install-deps.sh: another package job holds the lock; waiting for it..."
    sleep "${NUMORA_APT_LOCK_RETRY:-5}"
  done
}

echo "Installing: ${missing[*]}"
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
