#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The status macros of api/yurn_32.h, made from the codes of util/status.h.

The library's code names each status once, in util/status.h, and its text
once, in util/status.cpp; C callers see the same numbers as YURN_* macros
(kBadLength -> YURN_BAD_LENGTH), each documented by its text. This script
rewrites the block between the header's two status markers.

  gen-status-macros.py            rewrite the header's block
  gen-status-macros.py --check    exit 1 if the header's block is not current
"""
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CODE = re.compile(r"^inline constexpr StatusCode k(\w+) = (-?\d+);", re.M)
TEXT = re.compile(r"^\s*case k(\w+): return \"([^\"]*)\";", re.M)
BEGIN = "/* ---- status codes (generated from util/status.h by scripts/gen-status-macros.py) ---- */\n"
END = "/* ---- end of status codes ---- */\n"


def macro_name(camel):
    words = re.findall(r"[A-Z][a-z]*|\d+", camel)
    return "YURN_" + "_".join(word.upper() for word in words)


def block(status_text, texts_source):
    codes = CODE.findall(status_text)
    if not codes:
        sys.exit("gen-status-macros: no status code in util/status.h")
    texts = dict(TEXT.findall(texts_source))
    lines = []
    for name, value in codes:
        if name not in texts:
            sys.exit(f"gen-status-macros: k{name} has no text in util/status.cpp")
        number = value if not value.startswith("-") else f"({value})"
        lines.append(f"#define {macro_name(name)} {number} /**< yurn_status_text(): \"{texts[name]}\" */\n")
    return BEGIN + "".join(lines) + END


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--status", default=str(ROOT / "util" / "status.h"))
    parser.add_argument("--texts", default=str(ROOT / "util" / "status.cpp"))
    parser.add_argument("--header", default=str(ROOT / "api" / "yurn_32.h"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    header_path = pathlib.Path(args.header)
    header = header_path.read_text()
    start, stop = header.find(BEGIN), header.find(END)
    if start < 0 or stop < start:
        sys.exit(f"gen-status-macros: {header_path} lacks the status markers")
    wanted = header[:start] + block(pathlib.Path(args.status).read_text(), pathlib.Path(args.texts).read_text()) + header[stop + len(END):]
    if args.check:
        if wanted != header:
            print(f"{header_path} does not match {args.status}; regenerate it with: "
                  "python3 scripts/gen-status-macros.py", file=sys.stderr)
            return 1
        return 0
    if wanted != header:
        header_path.write_text(wanted)
    return 0


if __name__ == "__main__":
    sys.exit(main())
