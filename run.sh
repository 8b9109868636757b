#!/usr/bin/env bash
# Installs what is missing, builds Numora and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build --target numora

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to show Numora on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
exec ./build/numora
