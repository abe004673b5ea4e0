#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitized clang tree (build/asan, the tree of
# ./test --sanitize; scripts/sanitized_tree.sh) and runs every one.
#
#   scripts/fuzz.sh [SECONDS]   fuzz each target for SECONDS (default 60) on a scratch
#                               corpus that starts from the target's seed folder
#   scripts/fuzz.sh --seeds     run every seed file of every target exactly once
#
# Targets are found through build/asan/fuzz/<target>.corpus (each names its seed
# folder), so a new gatherton_fuzz target is picked up without touching this script.
# New inputs go to a scratch folder, never into the repository. Any crash, leak,
# timeout or out-of-memory fails the run and prints the input that caused it (kept
# in the scratch folder). GATHERTON_JOBS sets the build's parallelism (default 8).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/fuzz.sh [SECONDS | --seeds]" >&2
    exit 2
}
mode=fuzz
seconds=60
case "${1:-}" in
"") ;;
--seeds) mode=seeds ;;
*) [[ "$1" =~ ^[1-9][0-9]*$ ]] || usage; seconds="$1" ;;
esac
[ $# -le 1 ] || usage

tree="$(scripts/sanitized_tree.sh)"
shopt -s nullglob
corpora=("$tree"/fuzz/*.corpus)
if [ ${#corpora[@]} -eq 0 ]; then
    echo "fuzz: no fuzz targets"
    exit 0
fi
cmake --build "$tree" -j"${GATHERTON_JOBS:-8}" --target fuzzers

scratch="$(mktemp -d "${TMPDIR:-/tmp}/gatherton-fuzz-XXXXXX")"
failed=0
# Hangs count as failures well before libFuzzer's default of 20 minutes.
options=(-timeout=30 -rss_limit_mb=2048 -print_final_stats=1)

# The input that failed: the seed being run, or the file libFuzzer wrote it to.
culprit() {
    if [ "$mode" = seeds ]; then
        sed -n 's/^Running: //p' "$1" | tail -n 1
    else
        sed -n 's/.*Test unit written to //p' "$1" | tail -n 1
    fi
}

for corpus in "${corpora[@]}"; do
    target="$(basename "$corpus" .corpus)"
    program="$tree/fuzz/$target"
    seeds="$(head -n 1 "$corpus")"
    log="$scratch/$target.log"
    mkdir -p "$scratch/$target/corpus" "$scratch/$target/artifacts"
    if [ "$mode" = seeds ]; then
        files=("$seeds"/*)
        if [ ${#files[@]} -eq 0 ]; then
            echo "fuzz: $target has no seeds in $seeds"
            continue
        fi
        if "$program" "${options[@]}" -artifact_prefix="$scratch/$target/artifacts/" \
            "${files[@]}" >"$log" 2>&1; then
            echo "fuzz: $target ran ${#files[@]} seeds once each"
            continue
        fi
    else
        if "$program" "${options[@]}" -max_total_time="$seconds" \
            -artifact_prefix="$scratch/$target/artifacts/" \
            "$scratch/$target/corpus" "$seeds" >"$log" 2>&1; then
            runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
            rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
            echo "fuzz: $target ran ${runs:-?} inputs in ${seconds} s (${rate:-?}/s), clean"
            continue
        fi
    fi
    failed=1
    echo "fuzz: FAIL $target: $(grep -m1 -E 'ERROR|deadly signal|timeout' "$log" || echo "exited non-zero")" >&2
    echo "fuzz: the input: $(culprit "$log")" >&2
    tail -n 40 "$log" >&2
done

if [ $failed -ne 0 ]; then
    echo "fuzz: logs and inputs kept in $scratch" >&2
    exit 1
fi
rm -rf "$scratch"
