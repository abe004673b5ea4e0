#!/usr/bin/env python3
"""Lists which folder includes which, and fails on a pair that includes each other.

    scripts/check_folders.py          the pairs, then any two-way pair; exit 1 on one
    scripts/check_folders.py --quiet  only the two-way pairs

A folder is a module: the nearest folder holding a CMakeLists.txt above a source
file (so a module's tests/, fuzz/ and demo/ count as the module itself, and its
tests are held to the same order as its code). Every quoted #include of a file
in the repository counts; system headers (<...>) do not. The order of the game's
folders is written in docs/folders.md.
"""

import collections
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = re.compile(r"\.(cpp|cc|h|hpp)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def tracked_sources():
    return sorted(f for f in repository_files() if SOURCE.search(f))


def repository_files():
    """The files git tracks; without git (an unpacked archive), every file but build trees."""
    try:
        out = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, check=True,
                             capture_output=True, text=True).stdout
        return out.split("\0")
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, dirs, names in os.walk(ROOT):
            dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
            files += [os.path.relpath(os.path.join(folder, n), ROOT) for n in names]
        return files


def module_of(path, cache={}):
    folder = os.path.dirname(path)
    if folder not in cache:
        d = folder
        while d and not os.path.exists(os.path.join(ROOT, d, "CMakeLists.txt")):
            d = os.path.dirname(d)
        cache[folder] = d or "."
    return cache[folder]


def resolve(source, name):
    """The repository path an include names, or None for a file outside it."""
    for candidate in (name, os.path.normpath(os.path.join(os.path.dirname(source), name))):
        if os.path.isfile(os.path.join(ROOT, candidate)):
            return candidate
    return None


def include_edges(sources):
    edges = collections.defaultdict(list)  # (from, to) -> ["file:line -> included"]
    for source in sources:
        with open(os.path.join(ROOT, source), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(source, m.group(1))
                if target is None:
                    continue
                a, b = module_of(source), module_of(target)
                if a != b:
                    edges[(a, b)].append(f"{source}:{number} -> {target}")
    return edges


def main():
    quiet = "--quiet" in sys.argv[1:]
    edges = include_edges(tracked_sources())
    if not quiet:
        print("folder -> folder it includes (number of includes)")
        for (a, b), where in sorted(edges.items()):
            print(f"  {a} -> {b} ({len(where)})")
    two_way = sorted((a, b) for (a, b) in edges if a < b and (b, a) in edges)
    for a, b in two_way:
        print(f"two-way: {a} <-> {b}", file=sys.stderr)
        for line in edges[(a, b)] + edges[(b, a)]:
            print(f"    {line}", file=sys.stderr)
    if two_way:
        print(f"check_folders: {len(two_way)} pair(s) of folders include each other; move the "
              "shared piece into the lower folder (docs/folders.md)", file=sys.stderr)
        return 1
    print(f"check_folders: {len(edges)} folder pairs, all one way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
