#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running need, builds Numora and starts it.
set -euo pipefail
cd "$(dirname "$0")"

# Nothing to install or build when there is no screen to show the program on.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to show Numora on (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session." >&2
  exit 1
fi

./scripts/install-deps.sh
# Running needs neither the tests nor Qt Test: a new build folder leaves them out.
# One that ./test.sh configured keeps them.
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja
else
  cmake -S . -B build -G Ninja -DNUMORA_TESTS=OFF
fi
cmake --build build --target numora
exec ./build/numora
