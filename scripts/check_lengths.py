#!/usr/bin/env python3
"""Fails on a source file over 600 lines that does not say at its top why it is long.

    scripts/check_lengths.py

A file holds one idea; past 600 lines it usually holds several and should be
split along them. A file that is long and rightly one file says so in one line
among its first five:

    // Long file: <why it stays one file>       (C++)
    # Long file: <why it stays one file>        (Python, shell)

Sources are the tracked C++ (.cpp, .h), Python and shell files.
"""

import os
import re
import sys

import check_folders

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIMIT = 600
SOURCE = re.compile(r"\.(cpp|cc|h|hpp|py|sh)$")
REASON = re.compile(r"^\s*(//|#)\s*Long file: \S")


def main():
    long_files = []
    for path in sorted(f for f in check_folders.repository_files() if SOURCE.search(f)):
        full = os.path.join(ROOT, path)
        if not os.path.isfile(full):
            continue
        with open(full, encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        if len(lines) <= LIMIT:
            continue
        if any(REASON.match(line) for line in lines[:5]):
            continue
        long_files.append((path, len(lines)))
    for path, count in long_files:
        print(f"{path}: {count} lines, over {LIMIT} with no \"Long file:\" reason at its top",
              file=sys.stderr)
    if long_files:
        print("check_lengths: split these along their concepts, or say in one line at the top "
              "why each stays one file", file=sys.stderr)
        return 1
    print(f"check_lengths: no source file over {LIMIT} lines without a reason")
    return 0


if __name__ == "__main__":
    sys.exit(main())
