#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that every source file names its licence in an SPDX line.

  check-spdx.py [--root DIR]    exit 1 and list the source files without one
"""
import argparse
import pathlib
import sys

TAG = "SPDX-License-Identifier: MIT"
SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".c", ".in", ".py", ".sh", ".cmake", ".rules")
SOURCE_NAMES = ("CMakeLists.txt",)
# Near the top: after a shebang and, at most, one more line.
LINES_LOOKED_AT = 3


def sources(root):
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root)
        if relative.parts[0].startswith(("build", ".git", ".cache")) or not path.is_file():
            continue
        if path.name in SOURCE_NAMES or path.name.endswith(SOURCE_SUFFIXES) or relative.as_posix() == ".ci/run":
            yield path, relative


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=str(pathlib.Path(__file__).resolve().parent.parent))
    args = parser.parse_args()
    missing = []
    for path, relative in sources(pathlib.Path(args.root)):
        head = path.read_text(errors="replace").split("\n")[:LINES_LOOKED_AT]
        if not any(TAG in line for line in head):
            missing.append(str(relative))
    for name in missing:
        print(f"{name}: no '{TAG}' line at the top", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
