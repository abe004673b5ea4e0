#!/usr/bin/env bash
# The items demo scene played through the program's driver: gathering, the craft
# button, the inventory across a restart, and a stored inventory that cannot be read.
# Usage: demo_program_test.sh GATHERTON
set -uo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
click() { printf '{"cmd":"click","path":"Demo/Buttons/%s"}\n' "$1"; }
# --verbose: the information lines are read from standard error below.
run() { "$bin" --headless --verbose --scene items-demo --data-dir "$work/data" --script - 2>>"$work/err"; }

# First run: three stones and two woods make the craft possible, one craft is made.
{
    echo '{"cmd":"step","frames":2}'
    echo '{"cmd":"inventory"}'
    click GetStone; click GetStone; click GetWood; click GetWood
    echo '{"cmd":"step","frames":1}'
    echo '{"cmd":"inventory"}'
    click GetStone
    echo '{"cmd":"step","frames":1}'
    echo '{"cmd":"inventory"}'
    click CraftPickaxe
    echo '{"cmd":"step","frames":1}'
    echo '{"cmd":"inventory"}'
    echo '{"cmd":"field","path":"Demo/Counts/Pickaxe/Count","component":"Text","field":"text"}'
    echo '{"cmd":"quit"}'
} | run >"$work/first" || fail "first run exited $?: $(cat "$work/err")"
line() { sed -n "$1p" "$work/$2"; }
line 2 first | grep -q '"ready":true,"craftable":false,"stacks":\[{"id":"Stone","count":0.0},{"id":"Wood","count":0.0},{"id":"Pickaxe","count":0.0}\]' ||
    fail "a new demo starts with three empty stacks: $(line 2 first)"
line 8 first | grep -q '"craftable":false,"stacks":\[{"id":"Stone","count":2.0},{"id":"Wood","count":2.0}' ||
    fail "two stones are not enough: $(line 8 first)"
line 11 first | grep -q '"craftable":true' || fail "three stones and two woods are: $(line 11 first)"
line 14 first | grep -q '"craftable":false,"stacks":\[{"id":"Stone","count":0.0},{"id":"Wood","count":0.0},{"id":"Pickaxe","count":1.0}\]' ||
    fail "a craft takes the recipe and gives a pickaxe: $(line 14 first)"
line 15 first | grep -q '"value":"Pickaxes: 1"' || fail "the label shows the pickaxe: $(line 15 first)"
grep -q 'ItemLoadingSystem: 3 item configs under "ItemsDemo"' "$work/err" ||
    fail "the loading system finds the demo's configs: $(cat "$work/err")"

# Second run: the inventory is back.
printf '%s\n' '{"cmd":"step","frames":2}' '{"cmd":"inventory"}' '{"cmd":"pref","key":"items.demo"}' |
    run >"$work/second" || fail "second run exited $?"
line 2 second | grep -q '{"id":"Pickaxe","count":1.0}' || fail "the pickaxe should come back: $(line 2 second)"

# A damaged record: a new inventory, the text kept aside, one error naming the key.
sqlite3 "$work/data/preferences.sqlite3" \
    "update preferences set value = 'not an inventory' where key = 'items.demo'" ||
    fail "cannot damage the record"
: >"$work/err"
printf '%s\n' '{"cmd":"step","frames":2}' '{"cmd":"inventory"}' '{"cmd":"pref","key":"items.demo.unreadable"}' |
    run >"$work/third" || fail "third run exited $?"
line 2 third | grep -q '{"id":"Pickaxe","count":0.0}' || fail "a damaged record gives a new inventory: $(line 2 third)"
line 3 third | grep -q '"value":"not an inventory"' || fail "the damaged text is kept aside: $(line 3 third)"
grep -q 'the record under "items.demo" cannot be read' "$work/err" || fail "the error names the key: $(cat "$work/err")"
echo ok
