#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install gives a program folder (the program with its modules) that runs
# from any place and opens My Progress from its module, with a desktop
# entry that works under any prefix (one with a space and other characters the
# entry must quote), icons at every size and AppStream metainfo that validates
# and that appstreamcli compose accepts from a staged /usr install; a manual
# page in English and in each translation, the README and the changelog; and
# its manifest lists everything it installed, the command's link too.
source "$(dirname "$0")/lib.sh"

# A space, a quote, a percent sign and a dollar sign: each needs the Exec line's
# quoting or escaping.
prefix="$WORK/Program Files/it's 100% \$HOME"
cmake --install "$NUMORA_BUILD" --prefix "$prefix" >"$WORK/install.log" 2>&1 \
  || fail "cmake --install failed: $(tail -n 5 "$WORK/install.log")"
desktop="$prefix/share/applications/$APP_ID.desktop"
for f in lib/numora/numora lib/numora/numora-cues.so lib/numora/numora-progress.so lib/numora/start.rtf lib/numora/correct.wav lib/numora/wrong.wav \
         lib/numora/next.wav bin/numora share/man/man1/numora.1 share/applications/$APP_ID.desktop \
         share/metainfo/$APP_ID.metainfo.xml share/icons/hicolor/scalable/apps/$APP_ID.svg \
         lib/numora/numora_de.qm lib/numora/numora_fr.qm lib/numora/numora_es.qm lib/numora/numora_tr.qm \
         lib/numora/numora_ru.qm lib/numora/start.de.rtf lib/numora/start.ru.rtf; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
[ "$(readlink -f "$prefix/bin/numora")" = "$(readlink -f "$prefix/lib/numora/numora")" ] \
  || fail "the command does not lead to the program"
[ "$(readlink "$prefix/bin/numora")" = ../lib/numora/numora ] \
  || fail "the command is no relative link, so a moved prefix breaks it: $(readlink "$prefix/bin/numora")"

# The manifest, from which an installation is removed, lists every file and link
# that was installed, the command's link among them, and nothing else.
manifest="$NUMORA_BUILD/install_manifest.txt"
[ -f "$manifest" ] || fail "cmake --install wrote no install_manifest.txt"
grep -qxF "$prefix/bin/numora" "$manifest" || fail "the manifest does not list the command $prefix/bin/numora"
diff <(sort "$manifest") <(find "$prefix" ! -type d | sort) >"$WORK/manifest.diff" \
  || fail "the manifest and the installed files differ: $(cat "$WORK/manifest.diff")"

# A manual page in each language, where man looks for it, that man formats without
# a warning; the README and the changelog beside the other documentation.
# The languages are those whose translation is installed.
languages=$(cd "$prefix/lib/numora" && ls numora_*.qm | sed 's/^numora_\(.*\)\.qm$/\1/')
[ "$(wc -w <<<"$languages")" -ge 5 ] || fail "the translations installed are only: $languages"
for page in man/man1/numora.1 $(for l in $languages; do echo "man/$l/man1/numora.1"; done); do
  [ -f "$prefix/share/$page" ] || fail "share/$page is not installed"
  if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$prefix/share/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns about share/$page: $warnings"
  fi
done
for f in README.md changelog; do
  [ -s "$prefix/share/doc/numora/$f" ] || fail "share/doc/numora/$f is not installed"
done
grep -q "^## $VERSION " "$prefix/share/doc/numora/changelog" || fail "the changelog has no entry for version $VERSION"

# Icons: a PNG at every size, each as large as its folder says, and an SVG that
# draws the same picture.
for n in 16 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${n}x$n/apps/$APP_ID.png"
  [ -f "$png" ] || fail "no ${n}x$n icon"
  [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${n}x$n" ] || fail "the ${n}x$n icon is $(identify -format '%m %wx%h' "$png")"
done
svg="$prefix/share/icons/hicolor/scalable/apps/$APP_ID.svg"
rsvg-convert -w 64 -h 64 "$svg" -o "$WORK/svg-64.png" || fail "the SVG icon does not render"
# compare says how far apart, and exits 1 when the two differ at all.
difference=$( (compare -metric RMSE "$WORK/svg-64.png" "$prefix/share/icons/hicolor/64x64/apps/$APP_ID.png" null: 2>&1 || true) \
  | sed -n 's/.*(\(.*\)).*/\1/p')
awk -v d="$difference" 'BEGIN { exit !(d != "" && d < 0.02) }' \
  || fail "the SVG at 64 pixels differs from the 64-pixel icon (RMSE $difference)"

# The desktop entry: valid, with the icon of the build's application id, and its
# Exec line, read by the desktop entry format's rules, names the installed program.
desktop-file-validate "$desktop" || fail "desktop entry invalid"
grep -qxF "Icon=$APP_ID" "$desktop" || fail "the desktop entry's icon is not $APP_ID: $(grep ^Icon= "$desktop")"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
grep -q '^"' <<<"$exec_line" || fail "the Exec line of a prefix with a space is not quoted: $exec_line"
# Prints the arguments of an Exec value one a line: the string escapes first, then
# the quoting, then %% for a percent sign.
exec_arguments() {
  python3 - "$1" <<'EOF'
import sys
value = sys.argv[1]
unescaped, i = '', 0
while i < len(value):
    if value[i] == '\\' and i + 1 < len(value):
        unescaped += {'s': ' ', 'n': '\n', 't': '\t', 'r': '\r', '\\': '\\'}.get(value[i + 1], '\\' + value[i + 1])
        i += 2
    else:
        unescaped += value[i]
        i += 1
args, current, quoted, started, i = [], '', False, False, 0
while i < len(unescaped):
    c = unescaped[i]
    if quoted:
        if c == '\\' and i + 1 < len(unescaped) and unescaped[i + 1] in '"`$\\':
            current += unescaped[i + 1]
            i += 1
        elif c == '"':
            quoted = False
        else:
            current += c
    elif c == '"':
        quoted, started = True, True
    elif c == ' ':
        if started or current:
            args.append(current)
        current, started = '', False
    else:
        if c in '\t\n\'\\><~|&;$*?#()`':
            sys.exit(f'reserved character {c!r} outside quotes')
        current += c
    i += 1
if quoted:
    sys.exit('unterminated quote')
if started or current:
    args.append(current)
for a in args:
    if '%' in a.replace('%%', ''):
        sys.exit(f'field code in {a!r}')
    print(a.replace('%%', '%'))
EOF
}
program=$(exec_arguments "$exec_line") || fail "the Exec line cannot be read: $exec_line"
[ "$program" = "$prefix/lib/numora/numora" ] || fail "the Exec line names '$program', not the installed program"

# The AppStream metainfo: valid, with nothing to note but the capitals in the
# component id, which the desktop entry's name and the icons share.
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$APP_ID.metainfo.xml" >"$WORK/validate.log" 2>&1 \
  || fail "metainfo invalid: $(cat "$WORK/validate.log")"
if grep -E '^[EWIP]: ' "$WORK/validate.log" | grep -v 'cid-contains-uppercase-letter'; then
  fail "new notes from appstreamcli validate --pedantic"
fi
# Its id, the desktop entry it launches and its newest release are the build's.
metainfo="$prefix/share/metainfo/$APP_ID.metainfo.xml"
grep -qF "<id>$APP_ID</id>" "$metainfo" || fail "the metainfo's id is not $APP_ID"
grep -qF "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" || fail "the metainfo launches another desktop entry"
[ "$(grep -m 1 -o '<release version="[^"]*"' "$metainfo")" = "<release version=\"$VERSION\"" ] \
  || fail "the metainfo's newest release is not $VERSION: $(grep -m 1 '<release ' "$metainfo")"
grep -q "^\.TH NUMORA 1 .* \"Numora $VERSION\"" "$prefix/share/man/man1/numora.1" || fail "the manual page is not of version $VERSION"

# A staged /usr install, as a package builds it: the Exec line needs no quotes
# there, and appstreamcli compose takes the component with its icons.
stage="$WORK/stage"
DESTDIR="$stage" cmake --install "$NUMORA_BUILD" --prefix /usr >/dev/null || fail "staged install failed"
grep -qx 'Exec=/usr/lib/numora/numora' "$stage/usr/share/applications/$APP_ID.desktop" \
  || fail "the staged desktop entry does not name /usr/lib/numora/numora: $(grep ^Exec= "$stage/usr/share/applications/$APP_ID.desktop")"
(cd "$WORK" && appstreamcli compose --no-net --print-report=full --prefix=/usr --origin=numora \
   --result-root="$WORK/compose" "$stage") >"$WORK/compose.log" 2>&1 \
  || fail "appstreamcli compose rejects the component: $(cat "$WORK/compose.log")"
grep -qE '^(E|W): ' "$WORK/compose.log" && fail "appstreamcli compose has complaints: $(cat "$WORK/compose.log")"
catalogue=$(zcat "$WORK/compose/usr/share/swcatalog/xml/numora.xml.gz")
grep -q "<id>$APP_ID</id>" <<<"$catalogue" || fail "the composed catalogue lacks the component"
for n in 64 128; do
  grep -q "<icon type=\"cached\" width=\"$n\" height=\"$n\">" <<<"$catalogue" || fail "no cached ${n}x$n icon in the catalogue"
  [ -f "$WORK/compose/usr/share/swcatalog/icons/numora/${n}x$n/$APP_ID.png" ] || fail "compose did not export the ${n}x$n icon"
done

start_x
# The program the menu entry starts, from the folder with the odd name.
"$program" >"$WORK/numora-prefix.log" 2>&1 &
NUMORA_PID=$!
win=$(wait_window "$MAIN_TITLE" 20)
# X11 shells match the window to its menu entry by the window's class.
wm_class=$(xprop -id "$win" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
[ "$wm_class" = "$(sed -n 's/^StartupWMClass=//p' "$desktop")" ] \
  || fail "the window's class '$wm_class' is not the desktop entry's StartupWMClass"
# My Progress, from the module installed beside the program.
open_my_progress "$win"
progress=$(wait_window "My Progress" 10)
grep -qF "$prefix/lib/numora/numora-progress.so" "/proc/$NUMORA_PID/maps" \
  || fail "My Progress is up, but not from the installed module"
focus_window "$progress"
keys Escape
wait_gone "My Progress"
focus_window "$win"
keys alt+F4
expect_exit 0

# The program folder, moved elsewhere, runs and keeps quiz.ini beside itself.
mv "$prefix/lib/numora" "$WORK/elsewhere"
APPDIR="$WORK/elsewhere"
start_numora
win=$(wait_window "$MAIN_TITLE")
focus_window "$win"
keys alt+q Return
wait_window "Enter Question Pieces" >/dev/null
keys Escape
wait_gone "Enter Question Pieces"
wait_for "quiz.ini written beside the moved program" 3 test -e "$APPDIR/quiz.ini"
focus_window "$win"
keys alt+F4
expect_exit 0

# It speaks the system's language with the translations installed beside it.
LANGUAGE=de LANG=de_DE.UTF-8 start_numora
win=$(wait_window "$MAIN_TITLE")
focus_window "$win"
keys alt+q Return
wait_window "Anzahl der Aufgaben" >/dev/null
keys Escape
wait_gone "Anzahl der Aufgaben"
focus_window "$win"
keys alt+F4
expect_exit 0
note "ok"
