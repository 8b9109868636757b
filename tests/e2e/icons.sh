#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The icons in data/ are what data/make_icon.py draws from its one description of
# the picture: the 16-colour XPM, the SVG and the PNG at every size; none of them
# was edited by hand or left behind when the picture changed.
source "$(dirname "$0")/lib.sh"
source_dir=${NUMORA_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}

python3 "$source_dir/data/make_icon.py" --out "$WORK/drawn" || fail "make_icon.py failed"
files=(numora.xpm icons/numora.svg)
for n in 16 24 32 48 64 128 256; do files+=("icons/numora-$n.png"); done
for f in "${files[@]}"; do
  [ -f "$WORK/drawn/$f" ] || fail "make_icon.py does not draw $f"
  cmp -s "$WORK/drawn/$f" "$source_dir/data/$f" || fail "data/$f is not what make_icon.py draws (run: python3 data/make_icon.py)"
done
drawn=$(cd "$WORK/drawn" && find . -type f | sort)
[ "$(grep -c . <<<"$drawn")" = "${#files[@]}" ] || fail "make_icon.py draws files that are not checked: $drawn"
# Each PNG is as large as its name says.
for n in 16 24 32 48 64 128 256; do
  size=$(identify -format '%wx%h' "$source_dir/data/icons/numora-$n.png")
  [ "$size" = "${n}x$n" ] || fail "numora-$n.png is $size"
done
note "ok"
