#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package numora_<version>_<arch>.deb from this source tree.
#
#   scripts/build-deb.sh [OUTDIR]
#
# The package, with its .buildinfo and .changes and the debug symbols package, goes
# into OUTDIR (default: build-deb/ in the source tree, which git ignores). The build
# runs in a copy of the sources in a temporary folder, so nothing it makes stays in
# the source tree. Needs the build dependencies of debian/control and dpkg-dev,
# debhelper (scripts/install-deps.sh --tests installs them). The build runs one
# compiler for each processor; NUMORA_DEB_JOBS sets another number.
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$src/build-deb}

for tool in dpkg-buildpackage dpkg-parsechangelog dh; do
  command -v "$tool" >/dev/null || {
    echo "build-deb.sh: $tool is missing (scripts/install-deps.sh --tests installs it)" >&2; exit 1; }
done

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
work=$(mktemp -d "${TMPDIR:-/tmp}/numora-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree="$work/numora-${version%-*}"
mkdir -p "$tree"

# The sources: in a git checkout the files git tracks and the new ones it does not
# ignore (so that uncommitted changes are built too); elsewhere everything but
# build folders.
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard) \
    | (cd "$src" && while IFS= read -r -d '' f; do
         if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi
       done) \
    | tar -C "$src" --null --no-recursion -T - -cf - | tar -C "$tree" -xf -
else
  tar -C "$src" --exclude='./build*' --exclude=./out --exclude=./.git -cf - . | tar -C "$tree" -xf -
fi

echo "Building numora $version in $tree"
(cd "$tree" && dpkg-buildpackage -us -uc -b -J"${NUMORA_DEB_JOBS:-auto}")

mkdir -p "$out"
shopt -s nullglob
products=("$work"/*.deb "$work"/*.ddeb "$work"/*.buildinfo "$work"/*.changes)
[ ${#products[@]} -gt 0 ] || { echo "build-deb.sh: dpkg-buildpackage made no package" >&2; exit 1; }
mv -f "${products[@]}" "$out/"
echo "Built:"
for p in "${products[@]}"; do echo "  $out/$(basename "$p")"; done
