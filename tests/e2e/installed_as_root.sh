#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A copy installed under /usr never writes into /usr, also when root runs it.
# cmake --install lays the program out for the prefix /usr in a staging folder;
# in a mount namespace of its own, so that nothing on this machine changes, the
# staged tree is laid over the real /usr with a writable layer on top, which
# catches whatever is written under /usr. Root starts the installed command
# there, opens the quiz dialog, changes a count and closes it: quiz.ini goes to
# root's config folder ($XDG_CONFIG_HOME/Numora), and the layer stays empty. So
# the program folder holds only what the package puts there, and purging the
# package leaves no folder behind.
# Skipped when not run as root, or where a mount namespace or an overlay cannot
# be made (a container without the right to mount).
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" -eq 0 ] || skip "only root can lay an installed tree over /usr in a mount namespace; this runs as $(id -un)"
for tool in unshare nsenter mount; do
  command -v "$tool" >/dev/null || skip "$tool is missing (package util-linux, mount)"
done

stage="$WORK/stage"
DESTDIR="$stage" cmake --install "$NUMORA_BUILD" --prefix /usr >"$WORK/install.log" 2>&1 \
  || fail "cmake --install failed: $(tail -n 5 "$WORK/install.log")"
program_dir=/usr/$(build_setting NUMORA_PROGRAM_DIR)
[ -x "$stage$program_dir/numora" ] && [ -L "$stage/usr/bin/numora" ] \
  || fail "the staged install lacks $program_dir/numora or /usr/bin/numora"

unshare --mount --propagation private true 2>"$WORK/unshare.log" \
  || skip "no mount namespace can be made here: $(cat "$WORK/unshare.log")"
# A process that holds the namespace while the test enters it with nsenter; it
# ends with the test, before the test waits for its children.
unshare --mount --propagation private -- sleep 600 &
holder=$!
_pids+=("$holder")
in_namespace() { nsenter --target "$holder" --mount -- "$@"; }
own_namespace() { [ "$(readlink "/proc/$holder/ns/mnt")" != "$(readlink /proc/self/ns/mnt)" ]; }
wait_for "the mount namespace of the holding process" 5 own_namespace

# The layer lives on a file system of the namespace's own, which an overlay
# accepts as its upper layer wherever this test's folder lies.
layer="$WORK/layer"
mkdir -p "$layer"
in_namespace mount -t tmpfs numora-layer "$layer" 2>"$WORK/mount.log" \
  || skip "no file system can be mounted here: $(cat "$WORK/mount.log")"
in_namespace mkdir "$layer/written" "$layer/work"
in_namespace mount -t overlay numora-usr -o "lowerdir=$stage/usr:/usr,upperdir=$layer/written,workdir=$layer/work" /usr \
  2>"$WORK/mount.log" || skip "no overlay can be laid over /usr here: $(cat "$WORK/mount.log")"
in_namespace test -x /usr/bin/numora || fail "the installed command is not in the namespace's /usr"
[ ! -e /usr/bin/numora ] || [ "$(readlink /usr/bin/numora)" != "$(readlink "$stage/usr/bin/numora")" ] \
  || note "this machine has numora installed; the namespace's copy is the staged one"

home="$WORK/home"
mkdir -p "$home/config" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"
ini="$home/config/Numora/quiz.ini"

# A sanitizer build's program keeps the options the test run gives it.
sanitizer_options=()
for option in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [ -z "${!option:-}" ] || sanitizer_options+=("$option=${!option}")
done

start_x
env -i PATH=/usr/bin:/bin LANG=C.UTF-8 LANGUAGE=en DISPLAY="$DISPLAY" HOME="$home" \
  XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
  "${sanitizer_options[@]}" nsenter --target "$holder" --mount -- /usr/bin/numora >"$WORK/numora.log" 2>&1 &
NUMORA_PID=$!
win=$(wait_window "$MAIN_TITLE" 20)
# The program that runs is the installed one, in its folder under /usr.
[ "$(readlink "/proc/$NUMORA_PID/exe")" = "$program_dir/numora" ] \
  || fail "the program runs from $(readlink "/proc/$NUMORA_PID/exe"), not $program_dir/numora"
focus_window "$win"

# Level 1 addition from 0 to 2 with the arrow key, then Esc from the button: the
# dialog saves its counts as it closes.
keys alt+q Return
dialog=$(wait_window "Enter Question Pieces" 10)
focus_window "$dialog"
keys Tab Up Up shift+Tab Escape
wait_dialog_closed "Enter Question Pieces" root-quiz-closed
# What was written under /usr, as paths under /usr.
written_under_usr() { in_namespace find "$layer/written" -mindepth 1 | sed "s|^$layer/written|/usr|"; }
saved() { [ -f "$ini" ] || [ -n "$(written_under_usr)" ]; }
wait_for "quiz.ini saved as the dialog closed" 3 saved
focus_window "$win"
keys alt+F4
expect_exit 0

# Nothing was written under /usr: not quiz.ini beside the program, nor anything else.
written=$(written_under_usr)
[ -z "$written" ] || fail "the installed program wrote under /usr: $(echo $written)"
[ -f "$ini" ] || fail "no quiz.ini in root's config folder ($ini)"
level1_addition=$(awk -F= '/^\[/ { s = $0 } s ~ /^\[Level1\]/ && $1 == "Addition" { print $2; exit }' "$ini" | tr -d '\r')
[ "$level1_addition" = 2 ] || fail "root's quiz.ini holds level 1 addition '$level1_addition', not 2"
[ ! -e "$stage$program_dir/quiz.ini" ] || fail "quiz.ini was written into the staged program folder"
note "ok"
