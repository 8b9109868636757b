#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: scripts/build-deb.sh builds numora_<version>_<arch>.deb from
# the sources without leaving anything in the source tree; the package holds
# everything cmake --install lays out under /usr, with the manual pages in every
# language, the README and the upstream changelog, and depends on exactly what
# the program uses; lintian finds no error in it, and its override for the
# welcome pages is used. Unpacked into a folder of its own, the program runs for
# a user who cannot write its folder: it shows its window with the welcome page,
# and keeps a quiz count changed with the keyboard in that user's own config
# folder ($XDG_CONFIG_HOME/Numora/quiz.ini) from one run to the next, and adds
# nothing to the package's folders, so that purging it leaves none behind.
# Skipped where the packaging tools are missing (scripts/install-deps.sh --tests
# installs them).
set -euo pipefail
source_dir=${NUMORA_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}

for tool in dpkg-buildpackage dpkg-parsechangelog dh lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing, so the Debian package cannot be built and checked here (scripts/install-deps.sh --tests installs it)"
    exit 77
  fi
done

source "$(dirname "$0")/lib.sh"

# One version: the build's and the package's (the test version_and_identity
# checks the changelog against CMakeLists.txt without building).
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[ "${version%-*}" = "$VERSION" ] || fail "debian/changelog has version $version, the build $VERSION"

# The build, watched for products left in the source tree or beside it.
# What dpkg-buildpackage would leave beside the tree: numora_1.2-1_amd64.deb,
# numora-dbgsym_..., .buildinfo, .changes. Other tests running beside this one
# make and remove folders of their own in the same place (numora-e2e.*).
listing() { ls -A "$source_dir" "$source_dir/debian"; ls -A "$(dirname "$source_dir")" | grep -E '^numora(-dbgsym)?_' || true; }
before=$(listing)
note "building the package (this takes minutes)"
# The other tests run beside this build, and the time of all of them is that
# of this one: two compilers for each processor give it the larger share.
NUMORA_DEB_JOBS=$(($(nproc) * 2)) "$source_dir/scripts/build-deb.sh" "$WORK/deb" >"$WORK/build-deb.log" 2>&1 \
  || fail "scripts/build-deb.sh failed: $(tail -n 30 "$WORK/build-deb.log")"
[ "$(listing)" = "$before" ] || fail "the package build left files in or beside the source tree: $(diff <(echo "$before") <(listing) || true)"
deb="$WORK/deb/numora_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$WORK/deb")"
# What the program and its modules use: Qt (its X11 platform plugin is in
# libqt6gui6, and the cue module's Qt Multimedia plays the cues through
# PulseAudio, with no GStreamer element), libcups, which it loads itself,
# xdg-open for the Help menu's web pages, and Qt SQL's SQLite driver (a plugin,
# which no library links) and the progress module's Qt Charts for the child's
# progress.
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
for p in libqt6widgets6 libqt6gui6 libqt6multimedia6 libqt6sql6-sqlite libqt6charts6 libcups2 xdg-utils; do
  grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "the package does not depend on $p: $depends"
done
grep -qE 'qt6-qpa-plugins|gstreamer1\.0-plugins' <<<"$depends, $recommends" \
  && fail "the package declares what the program never loads: $depends; $recommends"

# Everything that cmake --install lays out under /usr is in the package (a manual
# page compressed), with the build folder's program folder where the package has it.
program_dir=$(sed -n 's/^NUMORA_PROGRAM_DIR:[A-Z]*=//p' "$NUMORA_BUILD/CMakeCache.txt")
DESTDIR="$WORK/stage" cmake --install "$NUMORA_BUILD" --prefix /usr >/dev/null || fail "staged install failed"
packaged=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
staged=$(cd "$WORK/stage" && find . ! -type d | sed "s|^\./usr/$program_dir/|./usr/lib/numora/|; s|^\.||" | sort)
[ -n "$staged" ] || fail "the staged install is empty"
while read -r f; do
  grep -qxF -e "$f" -e "$f.gz" <<<"$packaged" || fail "$f is installed by cmake --install but not in the package"
done <<<"$staged"
for f in /usr/bin/numora /usr/lib/numora/numora /usr/lib/numora/numora-cues.so /usr/lib/numora/numora-progress.so \
         /usr/lib/numora/start.rtf /usr/share/doc/numora/copyright \
         /usr/lib/numora/numora_de.qm /usr/lib/numora/numora_ru.qm /usr/lib/numora/start.de.rtf \
         "/usr/share/icons/hicolor/256x256/apps/$APP_ID.png" "/usr/share/metainfo/$APP_ID.metainfo.xml" \
         /usr/share/doc/numora/changelog.gz /usr/share/doc/numora/README.md.gz /usr/share/man/man1/numora.1.gz \
         /usr/share/man/de/man1/numora.1.gz /usr/share/man/ru/man1/numora.1.gz \
         /usr/share/lintian/overrides/numora; do
  grep -qxF "$f" <<<"$packaged" || fail "$f is not in the package"
done

# lintian: no error, no warning but the one docs/packaging.md explains, and the
# override for the welcome pages in use (an override that matches nothing is
# reported as unused).
lintian --pedantic --display-info --display-experimental --show-overrides "$deb" >"$WORK/lintian.log" 2>&1 || true
cat "$WORK/lintian.log"
grep -q '^E: ' "$WORK/lintian.log" && fail "lintian reports errors"
grep '^W: ' "$WORK/lintian.log" | grep -v ' initial-upload-closes-no-bugs ' && fail "lintian warns of something new"
grep -E '^[IWP]: .*(unused-override|mismatched-override)' "$WORK/lintian.log" && fail "a lintian override matches nothing"
grep -qE '^O: numora: package-contains-documentation-outside-usr-share-doc \[usr/lib/numora/start\.rtf\]' "$WORK/lintian.log" \
  || fail "the welcome pages' override is not in use"
grep -E '^I: numora: package-contains-documentation-outside-usr-share-doc' "$WORK/lintian.log" \
  && fail "lintian counts a welcome page as documentation that the override does not name"

# Unpacked, its program folder owned by root (or, for a test run by a user, made
# read-only), and run by a user who cannot write it, with a home of its own.
root="$WORK/root"
dpkg-deb -x "$deb" "$root"
# The modules are the program's own, in its folder: shared objects without a
# SONAME or a search path of their own, that no other package links.
for module in "$root"/usr/lib/numora/numora-cues.so "$root"/usr/lib/numora/numora-progress.so; do
  readelf -d "$module" | grep -E '\((SONAME|RPATH|RUNPATH)\)' && fail "$(basename "$module") has a SONAME or a search path"
done
home="$WORK/home"
mkdir -p "$home/config" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"
if [ "$(id -u)" -eq 0 ]; then
  chmod o+x "$WORK"
  chown -R root:root "$root"
  chown -R nobody: "$home"
  as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
else
  chmod -R a-w "$root/usr/lib/numora"
  at_exit "chmod -R u+w '$root'"
  as_user=()
fi
"${as_user[@]}" test -w "$root/usr/lib/numora" && fail "the user can write the program folder"
"${as_user[@]}" test -x "$root/usr/bin/numora" || fail "the user cannot run the unpacked program"

start_packaged() {
  "${as_user[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" HOME="$home" \
    XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
    "$root/usr/bin/numora" >>"$WORK/numora.log" 2>&1 &
  NUMORA_PID=$!
}

ini="$home/config/Numora/quiz.ini"
level1_addition() {
  awk -F= '/^\[/ { section = $0 } section ~ /^\[Level1\]/ && $1 == "Addition" { print $2; exit }' "$ini" | tr -d '\r'
}

start_x
start_packaged
win=$(wait_window "$MAIN_TITLE" 30)
focus_window "$win"
window_origin "$win"
# The welcome page: white text on blue under the menu bar, once it is drawn.
top=$((WIN_Y + WIN_H - 242))
welcome_text() {
  import -window root "$SHOTS/deb-welcome.png"
  text_pixels=$(count_colour "$SHOTS/deb-welcome.png" "$WIN_X" "$top" "$WIN_W" 242 white)
  [ "$text_pixels" -gt 500 ]
}
wait_for "the welcome page under the menu bar (over 500 white pixels)" 5 welcome_text
note "screenshot $SHOTS/deb-welcome.png"

# Level 1 addition from 0 to 2 with the arrow key, then Esc from the button.
keys alt+q Return
dialog=$(wait_window "Enter Question Pieces" 10)
focus_window "$dialog"
keys Tab Up Up shift+Tab Escape
wait_dialog_closed "Enter Question Pieces" deb-quiz-first
focus_window "$win"
keys alt+F4
expect_exit 0
[ ! -e "$root/usr/lib/numora/quiz.ini" ] || fail "quiz.ini was written into the program folder"
[ -f "$ini" ] || fail "no quiz.ini in the user's config folder ($ini): $(find "$home/config" 2>/dev/null | head)"
[ "$(level1_addition)" = 2 ] || fail "the user's quiz.ini holds level 1 addition '$(level1_addition)', not 2"

# The second run reads the count back: opened and closed unchanged, it stays 2.
start_packaged
win=$(wait_window "$MAIN_TITLE" 30)
focus_window "$win"
keys alt+q Return
dialog=$(wait_window "Enter Question Pieces" 10)
wait_drawn "$dialog"
shot_window deb-quiz-second "$dialog"
keys Escape
wait_dialog_closed "Enter Question Pieces" deb-quiz-second-error
focus_window "$win"
keys alt+F4
expect_exit 0
[ "$(level1_addition)" = 2 ] || fail "the count did not come back in the second run: quiz.ini holds '$(level1_addition)'"

# The runs added nothing to the package's folders: purging removes every file it
# has there, and with them the folders.
added=$(cd "$root" && find . ! -type d | sed 's|^\.||' | grep -vxF -f <(sed 's|/$||' <<<"$packaged") || true)
[ -z "$added" ] || fail "the program left files that the package does not own: $(echo $added)"
note "ok"
