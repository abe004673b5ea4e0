#!/usr/bin/env bash
# The gatherton program from outside: exit codes, the driver over standard input.
# Usage: program_test.sh GATHERTON ASSETS_DIR
set -uo pipefail
bin="$1"
assets="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export GATHERTON_DATA_DIR="$work/data" # the preference store stays in the scratch folder
fail() { echo "FAIL: $*" >&2; exit 1; }

# A plain headless run: information lines go to the data folder's log file, not
# to the terminal; --verbose prints them on standard error instead.
"$bin" --headless --scene engine-demo --frames 600 --dt 0.0166667 --data-dir "$work/data" >"$work/out" 2>"$work/err" ||
    fail "engine-demo run exited $?: $(cat "$work/err")"
[ ! -s "$work/out" ] && [ ! -s "$work/err" ] ||
    fail "a quiet run printed: $(cat "$work/out" "$work/err")"
grep -q 'ran 600 frames of scene "engine-demo"' "$work/data/gatherton.log" ||
    fail "the log file lacks the run's lines: $(cat "$work/data/gatherton.log")"
"$bin" --headless --scene engine-demo --frames 10 --data-dir "$work/data" --verbose 2>"$work/err" ||
    fail "a verbose run exited $?"
grep -q 'ran 10 frames of scene "engine-demo"' "$work/err" ||
    fail "--verbose should print the information lines: $(cat "$work/err")"
# Errors still show on the terminal (and in the log file).
"$bin" --scene engine-demo --frames 1 --script "$work/no-such-script" 2>"$work/err"; [ $? -eq 2 ] ||
    fail "a missing script should exit 2"
grep -q 'cannot open script' "$work/err" || fail "the error should show: $(cat "$work/err")"

# The first run as ./play makes it without a display: the town played by the
# autopilot prints the autopilot's lines alone.
"$bin" --autoplay --headless --frames 300 --data-dir "$work/play" >"$work/out" 2>"$work/err" ||
    fail "the autoplay run exited $?: $(cat "$work/err")"
grep -q '^autoplay: step 1/' "$work/out" || fail "no step line: $(head -5 "$work/out")"
! grep -qv '^autoplay: ' "$work/out" || fail "lines besides the autopilot's: $(grep -v '^autoplay: ' "$work/out" | head -5)"
[ ! -s "$work/err" ] || fail "the autoplay run printed on stderr: $(head -5 "$work/err")"
grep -q 'PellmarkSDK' "$work/play/gatherton.log" || fail "the publisher's lines should be in the log file"
# ./play builds in a folder of its own, so the presets' folders keep their options.
play="$(dirname "$0")/../../play"
grep -q 'build/play' "$play" && ! grep -q 'build/release' "$play" ||
    fail "./play should build in build/play, not in a preset's folder"

# The README tells a newcomer how a purchase is made: the ring, then Buy.
readme="$(dirname "$0")/../../README.md"
grep -q 'stand there until the ring fills' "$readme" && grep -q 'click on its \*\*Buy\*\* button' "$readme" ||
    fail "the README should say: stand in the ring, then press Buy"

# Bad command lines exit 2, and say what a value must be.
for value in -3 abc 1.5 ""; do
    "$bin" --frames "$value" 2>"$work/err"; [ $? -eq 2 ] || fail "--frames '$value' should exit 2"
    grep -q -- '--frames: must be a whole number of 0 or more' "$work/err" ||
        fail "--frames '$value' should say what it takes: $(cat "$work/err")"
done
"$bin" --seed 4294967296 2>"$work/err"; [ $? -eq 2 ] || fail "--seed past 32 bits should exit 2"
grep -q 'must be a whole number from 0 to 4294967295' "$work/err" || fail "--seed: $(cat "$work/err")"
"$bin" --dt 0 2>"$work/err"; [ $? -eq 2 ] || fail "--dt 0 should exit 2"
grep -q 'must be a number from 0.0001 to 1' "$work/err" || fail "--dt: $(cat "$work/err")"
"$bin" --no-such-flag 2>/dev/null; [ $? -eq 2 ] || fail "an unknown flag should exit 2"
"$bin" --help >/dev/null; [ $? -eq 0 ] || fail "--help should exit 0"

# A --data-dir that cannot be used stops the run before anything is played.
touch "$work/a-file"
for dir in "$work/a-file" /proc "$work/a-file/below" ""; do
    "$bin" --headless --scene engine-demo --frames 1 --data-dir "$dir" 2>"$work/err"; code=$?
    [ $code -eq 2 ] || fail "--data-dir '$dir' should exit 2, got $code"
    grep -q -- "--data-dir \"$dir\" cannot be used: " "$work/err" ||
        fail "--data-dir '$dir' should say why: $(cat "$work/err")"
done
"$bin" --headless --scene engine-demo --frames 1 --data-dir "$work/new/folder" 2>"$work/err" ||
    fail "a missing --data-dir should be made: $(cat "$work/err")"

# A scene that does not load exits 3 and says why on stderr.
cat >"$work/bad.json" <<'JSON'
{"objects": [{"name": "Agent", "components": [
  {"type": "NavAgent", "fields": {"speed": "fast"}}]}]}
JSON
"$bin" --scene "$work/bad.json" --frames 1 2>"$work/err"; code=$?
[ $code -eq 3 ] || fail "a malformed value should exit 3, got $code"
grep -q 'bad.json:2: object "Agent", component "NavAgent", field "speed": expected a number' "$work/err" ||
    fail "the message should name file, object and field: $(cat "$work/err")"
printf '{"objects": [\n  {"name": "A",}\n]}\n' >"$work/syntax.json"
"$bin" --scene "$work/syntax.json" 2>"$work/err"; [ $? -eq 3 ] || fail "malformed JSON should exit 3"
grep -q 'syntax.json:2:' "$work/err" || fail "the message should give the line: $(cat "$work/err")"
"$bin" --scene no-such-scene 2>"$work/err"; [ $? -eq 3 ] || fail "a missing scene should exit 3"

# The driver answers every line, refuses bad ones and reads on; the agent moves.
printf '%s\n' \
    '{"cmd":"object","path":"Agent"}' \
    'this is not json' \
    '{"cmd":"step","frames":30}' \
    '{"cmd":"object","path":"Nobody"}' \
    '{"cmd":"object","path":"Agent"}' \
    '{"cmd":"quit"}' \
    '{"cmd":"step","frames":1}' |
    "$bin" --headless --scene engine-demo --dt 0.0166667 --data-dir "$work/data" --script - >"$work/out" 2>"$work/err" ||
    fail "driver run exited $?: $(cat "$work/err")"
[ "$(wc -l <"$work/out")" -eq 6 ] || fail "expected 6 replies (none after quit): $(cat "$work/out")"
sed -n 2p "$work/out" | grep -q '"ok":false' || fail "non-JSON line should be refused"
sed -n 3p "$work/out" | grep -q '"frame":30' || fail "step should report frame 30: $(sed -n 3p "$work/out")"
sed -n 4p "$work/out" | grep -q '"ok":false' || fail "a missing object should be refused"
first="$(sed -n 1p "$work/out" | grep -o '"position":\[[^]]*\]')"
second="$(sed -n 5p "$work/out" | grep -o '"position":\[[^]]*\]')"
[ -n "$first" ] && [ "$first" != "$second" ] || fail "the agent should move: $first vs $second"

# engine-demo at work: the pushed ball passes through the gate, the beacon pulses,
# the lamp's routine switches its light off after half a second.
printf '%s\n' '{"cmd":"object","path":"Beacon"}' '{"cmd":"step","frames":300}' \
    '{"cmd":"object","path":"Beacon"}' '{"cmd":"log","since":0}' \
    '{"cmd":"object","path":"Lamp/Light"}' '{"cmd":"step","frames":16}' '{"cmd":"object","path":"Lamp/Light"}' \
    '{"cmd":"step","frames":16}' '{"cmd":"object","path":"Lamp/Light"}' |
    "$bin" --scene engine-demo --dt 0.0166667 --script - >"$work/demo" 2>/dev/null
grep -q 'TriggerCounter: \\"Ball\\" entered \\"Gate\\"' "$work/demo" || fail "the ball should enter the gate"
grep -q 'TriggerCounter: \\"Ball\\" left \\"Gate\\"' "$work/demo" || fail "the ball should leave the gate"
[ "$(sed -n 1p "$work/demo" | grep -o '"scale":\[[^]]*\]')" != "$(sed -n 3p "$work/demo" | grep -o '"scale":\[[^]]*\]')" ] ||
    fail "the beacon's scale should change"
# Toggled every half second: over 32 frames it changes at least once.
[ "$(sed -n '5p;7p;9p' "$work/demo" | grep -o '"active":[a-z]*' | sort -u | wc -l)" -eq 2 ] ||
    fail "the lamp's light should blink: $(sed -n '5p;7p;9p' "$work/demo")"

# The same inputs give the same run.
for i in 1 2; do
    printf '%s\n' '{"cmd":"step","frames":100}' '{"cmd":"object","path":"Agent"}' |
        "$bin" --scene engine-demo --seed 7 --dt 0.02 --data-dir "$work/data" --script - >"$work/run$i" 2>/dev/null
done
cmp -s "$work/run1" "$work/run2" || fail "two runs with the same inputs differ"
# The complete example of docs/scene-format.md loads and runs.
docs="$(dirname "$0")/../../docs/scene-format.md"
awk '/^## A complete small scene/{f=1} f&&/^```json/{g=1; next} g&&/^```/{exit} g{print}' "$docs" >"$work/example.json"
"$bin" --scene "$work/example.json" --frames 10 2>"$work/err" ||
    fail "the documented example does not load: $(cat "$work/err")"

echo "ok"
