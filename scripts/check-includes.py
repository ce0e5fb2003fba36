#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that every folder includes only the folders its layer may use.

The library's layers call down, never up. A folder's own files may always
include each other; any other project include must name a folder of its row
below. Library code above platform/ includes no operating-system header.
A folder that has no row fails the check, so a new one states its edges.

  check-includes.py [--root DIR]    exit 1 and list every include that breaks a rule
"""
import argparse
import pathlib
import re
import sys

# The folders each folder's files may include (beside their own folder).
ALLOWED = {
    "api": {"detect", "script", "cards", "session", "state", "util"},
    "detect": {"cards", "session", "link", "state", "util"},
    # The runner opens its files through platform/ (regular files only,
    # its own never through a link).
    "script": {"detect", "cards", "session", "link", "platform", "state", "util"},
    "cards": {"link", "state", "util"},
    "session": {"link", "state", "util"},
    "link": {"platform", "state", "util"},
    "state": {"util"},
    "util": set(),
    "platform": set(),
    # The PC/SC driver sits on the library's internals; nothing includes it.
    "pcsc": {"detect", "cards", "session", "link", "util"},
    # Beside the library: the virtual reader is a peer on the far side of
    # the seam; tools, tests, benchmarks and fuzz targets use whatever they
    # exercise.
    "sim": {"api", "platform", "link", "state", "util"},
    "tools": {"api", "sim", "detect", "script", "cards", "session", "platform", "link", "state", "util"},
    "tests": None,
    "bench": None,
    "fuzz": None,
}
# Library folders: nothing in them may include the operating system.
LIBRARY = {"api", "detect", "script", "cards", "session", "link", "state", "util", "pcsc"}
OS_HEADER = re.compile(r"^(windows|winbase|winreg|setupapi|hidsdi|hidpi|unistd|fcntl|termios|poll|dirent|"
                       r"dlfcn|pthread|signal|pty|errno)\.h$|^(sys|linux|asm|arpa|netinet)/")
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cpp", ".cc"}
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s+<([^>]+)>", re.M)
# The public header sits on the include path by its bare name.
PUBLIC_HEADER = "yurn_32.h"


def folder_of(path, root):
    return path.relative_to(root).parts[0]


def included_folder(name):
    if name == PUBLIC_HEADER:
        return "api"
    return name.split("/", 1)[0] if "/" in name else None


def violations(root):
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(root)
        if relative.parts[0].startswith(("build", ".")) or len(relative.parts) < 2:
            continue
        folder = folder_of(path, root)
        if folder not in ALLOWED:
            yield f"{relative}: folder {folder}/ has no row in the list of allowed includes"
            continue
        allowed = ALLOWED[folder]
        text = path.read_text(errors="replace")
        for name in PROJECT_INCLUDE.findall(text):
            target = included_folder(name)
            if allowed is None or target is None or target == folder:
                continue
            if target not in allowed:
                yield f"{relative}: includes \"{name}\" ({folder}/ may include {', '.join(sorted(allowed)) or 'nothing else'})"
        if folder in LIBRARY:
            for name in SYSTEM_INCLUDE.findall(text):
                if OS_HEADER.search(name):
                    yield f"{relative}: includes the system header <{name}> (only platform/ may)"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=str(pathlib.Path(__file__).resolve().parent.parent))
    args = parser.parse_args()
    found = list(violations(pathlib.Path(args.root)))
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
