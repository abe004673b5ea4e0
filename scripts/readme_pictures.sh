#!/usr/bin/env bash
# Makes the README's pictures of the town: docs/images/start.png (the first
# view), tutorial.png (part-way through the tutorial) and town.png (the
# finished town), each the last frame of an autoplay run in a window under a
# virtual display (Xvfb), so they show what a player sees.
#
#     scripts/readme_pictures.sh [path/to/gatherton]     (default: build/release/app/gatherton)
#
# A headless autoplay run first finds how many frames the tutorial takes; the
# three windowed runs then stop at the start, at MID_SHARE of the way and a
# little after the end. The frame time is fixed, so every run plays the same
# game. Needs xvfb-run; takes a few minutes with a Release build.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
# One windowed run, under the virtual display this script starts for it:
#     readme_pictures.sh --shoot PROGRAM WORK NAME FRAMES DT
if [ "${1:-}" = "--shoot" ]; then
    "$2" --assets "$root/assets" --data-dir "$3/$4" --autoplay --dt "$6" --frames "$5" \
        --screenshot "$3/$4.png" > "$3/$4.log" 2>&1
    exit
fi
program="${1:-$root/build/release/app/gatherton}"
out="$root/docs/images"
DT=0.1           # seconds per frame: the autopilot plays as it does at 1/60 s, in fewer frames
START_FRAMES=40  # the first view, once the camera has settled
MID_SHARE=35     # percent of the tutorial's frames for the picture part-way through
END_EXTRA=40     # frames after the tutorial's end: the last purchase has grown in
SCREEN="-screen 0 1280x1400x24"

[ -x "$program" ] || { echo "readme_pictures: no program at $program (build it first)" >&2; exit 1; }
command -v xvfb-run > /dev/null || { echo "readme_pictures: xvfb-run is not installed" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# How long the tutorial takes at this frame time.
line="$("$program" --assets "$root/assets" --data-dir "$work/probe" --headless --autoplay \
    --dt "$DT" 2>&1 | grep '^autoplay: tutorial finished at' || true)"
[ -n "$line" ] || { echo "readme_pictures: the headless autoplay run did not finish" >&2; exit 1; }
seconds="$(echo "$line" | sed -E 's/^autoplay: tutorial finished at ([0-9.]+) game s.*/\1/')"
frames="$(awk -v s="$seconds" -v dt="$DT" 'BEGIN { printf "%d", s / dt + 0.5 }')"
echo "readme_pictures: the tutorial takes $frames frames of $DT s"

shoot() { # name frames
    xvfb-run -a -s "$SCREEN" "$0" --shoot "$program" "$work" "$1" "$2" "$DT"
}
shoot start "$START_FRAMES" &
shoot tutorial "$((frames * MID_SHARE / 100))" &
shoot town "$((frames + END_EXTRA))" &
status=0
for job in $(jobs -p); do wait "$job" || status=1; done
if [ "$status" -ne 0 ]; then
    tail -n 3 "$work"/*.log >&2
    echo "readme_pictures: a windowed run failed" >&2
    exit 1
fi
for name in start tutorial town; do
    cp "$work/$name.png" "$out/$name.png"
done
ls -l "$out"
