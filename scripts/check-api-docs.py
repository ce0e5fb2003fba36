#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the API reference against the exports.

Reads the export names the way the .def files get them (gen-def.py) and
the functions doxygen documented (its XML output), and fails when an export
has no documentation, when a documented function is not an export, or when
an export has no section-3 page.

  check-api-docs.py --docs BUILD/api-docs [--header api/yurn_32.h]
"""
import argparse
import pathlib
import sys
import xml.etree.ElementTree as ElementTree

import importlib.util

_spec = importlib.util.spec_from_file_location("gen_def", pathlib.Path(__file__).resolve().parent / "gen-def.py")
gen_def = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(gen_def)


def text_of(element):
    return "".join(element.itertext()).strip() if element is not None else ""


def documented_functions(xml_dir):
    """Name -> True when doxygen holds a description for it."""
    functions = {}
    for path in sorted(xml_dir.glob("*.xml")):
        if path.name == "index.xml":
            continue
        for member in ElementTree.parse(path).getroot().iter("memberdef"):
            if member.get("kind") != "function":
                continue
            name = member.findtext("name")
            described = bool(text_of(member.find("briefdescription")) or text_of(member.find("detaileddescription")))
            functions[name] = functions.get(name, False) or described
    return functions


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--docs", required=True, type=pathlib.Path)
    parser.add_argument("--header", type=pathlib.Path, default=gen_def.ROOT / "api" / "yurn_32.h")
    args = parser.parse_args()

    exports = [name for name, _ in gen_def.exports(args.header.read_text())]
    functions = documented_functions(args.docs / "xml")
    problems = []
    for name in exports:
        if not functions.get(name):
            problems.append(f"{name}: an export without documentation")
        if not (args.docs / "man" / "man3" / f"{name}.3").is_file():
            problems.append(f"{name}: no section-3 page")
    for name in sorted(set(functions) - set(exports)):
        problems.append(f"{name}: documented, but not an export")
    if not (args.docs / "man" / "man3" / "yurn_32.3").is_file():
        problems.append("yurn_32: no overview page")
    for problem in problems:
        print(problem, file=sys.stderr)
    print(f"{len(exports)} exports, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
