#!/usr/bin/env bash
# cmake --install gives a program folder that runs from any place, with a valid
# desktop entry and AppStream metainfo.
source "$(dirname "$0")/lib.sh"

prefix="$WORK/prefix"
cmake --install "$NUMORA_BUILD" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for f in lib/numora/numora lib/numora/start.rtf lib/numora/correct.wav lib/numora/wrong.wav \
         lib/numora/next.wav bin/numora share/applications/org.example.Numora.desktop \
         share/metainfo/org.example.Numora.metainfo.xml share/icons/hicolor/32x32/apps/org.example.Numora.png; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
grep -qx "Exec=$prefix/lib/numora/numora" "$prefix/share/applications/org.example.Numora.desktop" \
  || fail "the desktop entry does not name the installed program"
desktop-file-validate "$prefix/share/applications/org.example.Numora.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.Numora.metainfo.xml" || fail "metainfo invalid"

# The program folder, moved elsewhere, runs and keeps quiz.ini beside itself.
mv "$prefix/lib/numora" "$WORK/elsewhere"
APPDIR="$WORK/elsewhere"
start_x
start_numora
win=$(wait_window "Numora 1.2")
focus_window "$win"
keys alt+q Return
wait_window "Enter Question Pieces" >/dev/null
keys Escape
wait_gone "Enter Question Pieces"
for i in $(seq 1 30); do [ -e "$APPDIR/quiz.ini" ] && break; sleep 0.1; done
[ -e "$APPDIR/quiz.ini" ] || fail "quiz.ini was not written beside the moved program"
focus_window "$win"
keys alt+F4
expect_exit 0
note "ok"
