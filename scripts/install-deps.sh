#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Numora needs.
# Packages already present are skipped; apt-get update runs only when something is missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev
  # run: the platform plugins, sound and fonts
  libqt6multimedia6 qt6-qpa-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  fontconfig fonts-dejavu-core fonts-liberation2
  # tests of the real program
  xvfb xauth xdotool xclip x11-utils imagemagick openbox
  # printing: PDF text, a CUPS queue with a PDF printer
  poppler-utils cups cups-client cups-bsd printer-driver-cups-pdf
  # fuzzing and the sanitizer build
  clang libclang-rt-14-dev
  # desktop integration checks
  desktop-file-utils appstream
  # the cue script
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
