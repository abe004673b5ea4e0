#!/usr/bin/env bash
# Configures the sanitized tree (build/asan): clang, Debug, the address and
# undefined-behaviour sanitizers, the libFuzzer targets, no benchmarks. One tree
# serves the sanitized test suite (./test --sanitize) and the fuzz targets
# (scripts/fuzz.sh). Line tables are all the debug information a sanitizer's
# report needs (file and line of every frame), and they compile much faster
# than full debug information. The game's libraries at -O1, as the sanitizers'
# own documentation advises (GATHERTON_DEBUG_CODE_FLAGS): unoptimised sanitized
# code runs the whole-town tests ten times slower, and the line tables keep
# inlined calls, so a report still shows every frame. The test programs stay at
# -O0: they run briefly, and optimising GoogleTest's code doubles their compile.
# Prints the tree's folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=build/asan
# Only targets that exist now write their .corpus file at configure time.
rm -f "$tree"/fuzz/*.corpus
cmake -S . -B "$tree" $(scripts/generator.sh "$tree") -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DGATHERTON_WERROR=ON -DGATHERTON_SANITIZE=ON \
    -DGATHERTON_FUZZ=ON -DGATHERTON_BENCH=OFF \
    -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
    -DGATHERTON_DEBUG_CODE_FLAGS=-O1 >/dev/null
echo "$tree"
