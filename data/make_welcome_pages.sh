#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the translated welcome pages data/start.<language>.rtf from their sources
# data/welcome/start.<language>.fodt (flat OpenDocument text, editable in
# LibreOffice Writer or by hand), as LibreOffice saves rich text. The pages are
# committed, so building the program never needs LibreOffice; run this after
# editing a source. Needs LibreOffice Writer (soffice) on the PATH.
#
# Each page must keep the look of start.rtf: white or unset text colour, no page
# background, 14 pt bold centred title, 8 pt text, 4 pt empty paragraphs between
# the parts, and all of it inside the 434 x 192 pixel welcome view
# (tst_rtfreader checks this).
set -eu

data=$(cd "$(dirname "$0")" && pwd)
if ! command -v soffice >/dev/null 2>&1; then
    echo "make_welcome_pages.sh: soffice (LibreOffice Writer) is not installed" >&2
    exit 1
fi

# A profile of its own, so that a running LibreOffice or the user's settings
# play no part.
profile=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$profile" "$out"' EXIT

for source in "$data"/welcome/start.*.fodt; do
    soffice -env:UserInstallation="file://$profile" --headless \
        --convert-to rtf --outdir "$out" "$source" >/dev/null 2>&1 || true
    page=$(basename "$source" .fodt).rtf
    if [ ! -s "$out/$page" ]; then
        echo "make_welcome_pages.sh: LibreOffice wrote no $page" >&2
        exit 1
    fi
    cp "$out/$page" "$data/$page"
    echo "data/$page"
done
