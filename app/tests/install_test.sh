#!/usr/bin/env bash
# `cmake --install` into a scratch prefix, then the installed program on its own:
# run from another folder, with no --assets, it finds the installed assets and
# plays the sandbox headless.
# Usage: install_test.sh BUILD_DIR CMAKE
set -uo pipefail
build="$1"
cmake="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix="$work/prefix"

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "install failed: $(cat "$work/install.log")"
for f in bin/gatherton share/gatherton/scenes/scenes.json share/gatherton/scenes/sandbox.json \
    share/gatherton/config/sandbox.json share/gatherton/templates/Tree.json \
    share/applications/gatherton.desktop share/icons/hicolor/scalable/apps/gatherton.svg; do
    [ -e "$prefix/$f" ] || fail "$f was not installed"
done
[ -x "$prefix/bin/gatherton" ] || fail "the program is not executable"
[ ! -e "$prefix/share/gatherton/tools" ] || fail "the asset tools are not part of the game"
grep -q '^Exec=gatherton$' "$prefix/share/applications/gatherton.desktop" ||
    fail "the desktop entry should start gatherton"
grep -q '^Icon=gatherton$' "$prefix/share/applications/gatherton.desktop" ||
    fail "the desktop entry should name the icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/gatherton.desktop" || fail "desktop entry"
fi

# Moved away from the build: the installed program depends only on its prefix.
mv "$prefix" "$work/moved"
prefix="$work/moved"
mkdir "$work/elsewhere"
cd "$work/elsewhere" || fail "cd"
env -u DISPLAY -u WAYLAND_DISPLAY GATHERTON_DATA_DIR="$work/data" \
    "$prefix/bin/gatherton" --headless --scene sandbox --frames 120 >"$work/out" 2>"$work/err" ||
    fail "the installed program exited $?: $(cat "$work/err")"
# Its information lines are in the data folder's log file; the terminal stays quiet.
log="$work/data/gatherton.log"
[ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "a quiet run printed: $(cat "$work/out" "$work/err")"
grep -qF "gatherton: assets from $prefix/share/gatherton" "$log" ||
    fail "it should read the installed assets: $(cat "$log")"
grep -q 'ran 120 frames of scene "sandbox"' "$log" || fail "it should play the sandbox: $(cat "$log")"
[ -e "$work/data/preferences.sqlite3" ] || fail "the store should be in the data folder"
# Every listed scene loads from the installed assets.
for scene in $(sed 's/.*\[\(.*\)\].*/\1/; s/[",]/ /g' "$prefix/share/gatherton/scenes/scenes.json"); do
    GATHERTON_DATA_DIR="$work/data" "$prefix/bin/gatherton" --headless --scene "$scene" \
        --frames 5 2>"$work/err" || fail "scene $scene exited $?: $(cat "$work/err")"
done
echo ok
