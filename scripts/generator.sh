#!/usr/bin/env bash
# Prints the cmake generator option for a tree about to be configured: Ninja
# when it is installed (it starts every compile and link itself, where make
# spends a process and a scan of the dependency files per target), nothing for
# a tree that exists already, which keeps the generator it was made with.
#
#   cmake -S . -B TREE $(scripts/generator.sh TREE) ...
set -euo pipefail
tree="$1"
if [ ! -f "$tree/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    echo "-GNinja"
fi
