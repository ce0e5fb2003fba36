#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Module-definition (.def) files for YURN_32.dll, made from api/yurn_32.h.

Every function the header declares with YURN_API is an export. This script
is the one reader of the header's export names: the build asks it for the
.def files, the Linux version script and the import check's name list.
Its forms:

  plain      the export names as the DLL carries them (the linker resolves
             each to its __stdcall symbol); this is api/yurn_32.def
  stdcall    the same names with their __stdcall argument size (name@N), the
             input for import libraries: a program compiled with the header
             calls _name@N, the DLL exports name
  names      one export name a line, in header order (the version script and
             the import check are made from it)

The bindings' generator (scripts/gen-bindings.py) reads the header through
declarations() and constants() here, so every export reaches it as it
reaches the .def files.

A name that is an alternative token in C++ (xor) is exported from the
function yurn_<name>, which the header also declares.

  gen-def.py [--header H] [--form plain|stdcall|names] [--out FILE|-]
  gen-def.py [--header H] --check FILE    exit 1 if FILE is not the plain form
"""
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DLL_NAME = "YURN_32.dll"
CPP_ALTERNATIVE_TOKENS = {"and", "and_eq", "bitand", "bitor", "compl", "not", "not_eq", "or", "or_eq",
                          "xor", "xor_eq"}
# The result type is what stands before YURN_API since the last statement,
# brace or preprocessor line (YURN_EXPORT aside), on one line or more.
DECLARATION = re.compile(r"(?:^|(?<=[;{}]))([^;{}()#]*?)\bYURN_API\s+([A-Za-z_]\w*)\s*\(([^)]*)\)", re.M)
EXPORT_MARK = re.compile(r"\bYURN_EXPORT\b")
PARAMETER_NAME = re.compile(r"^(.*?)\b([A-Za-z_]\w*)\s*$", re.S)
# Numeric macros of the header: the status codes and the sizes it names.
CONSTANT = re.compile(r"^#define\s+(YURN_\w+)\s+\(?(-?\d+)\)?\s*$", re.M)
EIGHT_BYTE_TYPES = re.compile(r"\b(double|int64_t|uint64_t|long\s+long)\b")
STACK_SLOT = 4


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def argument_bytes(parameters):
    """Bytes a __stdcall callee pops on 32-bit x86: each argument takes a
    4-byte slot, 8-byte scalars two."""
    parameters = " ".join(parameters.split())
    if parameters in ("", "void"):
        return 0
    total = 0
    for parameter in parameters.split(","):
        is_pointer = "*" in parameter or "[" in parameter
        total += 2 * STACK_SLOT if not is_pointer and EIGHT_BYTE_TYPES.search(parameter) else STACK_SLOT
    return total


def c_type(text):
    """A C type written one way: "const uint8_t *" for "const uint8_t*"."""
    return " ".join(text.replace("*", " * ").split())


def split_parameters(parameters):
    """(type, name) of each parameter; () for none or void."""
    parameters = " ".join(parameters.split())
    if parameters in ("", "void"):
        return ()
    split = []
    for parameter in parameters.split(","):
        match = PARAMETER_NAME.match(parameter.strip())
        if not match or not match.group(1).strip():
            sys.exit(f"gen-def: a parameter without a name: '{parameter.strip()}'")
        split.append((c_type(match.group(1)), match.group(2)))
    return tuple(split)


def declarations(header_text):
    """(result type, name, ((type, name), ...)) of every declared export, in
    header order, the first declaration of a name."""
    found = {}
    for result, name, parameters in DECLARATION.findall(strip_comments(header_text)):
        result = c_type(EXPORT_MARK.sub(" ", result))
        found.setdefault(name, (result, name, split_parameters(parameters)))
    return list(found.values())


def constants(header_text):
    """(name, value) of every numeric YURN_ macro, in header order."""
    return [(name, int(value)) for name, value in CONSTANT.findall(strip_comments(header_text))]


def exports(header_text):
    """(name, argument bytes) of every declared export, in header order."""
    seen = {}
    for _, name, parameters in DECLARATION.findall(strip_comments(header_text)):
        size = argument_bytes(parameters)
        if name in seen and seen[name] != size:
            sys.exit(f"gen-def: {name} is declared twice with different arguments")
        seen.setdefault(name, size)
    return list(seen.items())


def definition(names_and_sizes, form):
    def symbol(name, size):
        return f"{name}@{size}" if form == "stdcall" else name

    lines = [f"; {DLL_NAME} exports, generated from api/yurn_32.h by scripts/gen-def.py ({form} form).",
             f"LIBRARY {DLL_NAME}", "EXPORTS"]
    for name, size in names_and_sizes:
        if name in CPP_ALTERNATIVE_TOKENS:
            lines.append(f"  {symbol(name, size)} = {symbol('yurn_' + name, size)}")
        else:
            lines.append(f"  {symbol(name, size)}")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--header", default=str(ROOT / "api" / "yurn_32.h"))
    parser.add_argument("--form", choices=("plain", "stdcall", "names"), default="plain")
    parser.add_argument("--out", default=str(ROOT / "api" / "yurn_32.def"))
    parser.add_argument("--check", metavar="FILE")
    args = parser.parse_args()

    found = exports(pathlib.Path(args.header).read_text())
    if not found:
        sys.exit(f"gen-def: no YURN_API declaration in {args.header}")
    for name, _ in found:
        if name in CPP_ALTERNATIVE_TOKENS and ("yurn_" + name) not in dict(found):
            sys.exit(f"gen-def: {name} needs yurn_{name} declared in the header")

    if args.check:
        wanted = definition(found, "plain")
        path = pathlib.Path(args.check)
        have = path.read_text() if path.exists() else ""
        if have != wanted:
            print(f"{path} does not match {args.header}; regenerate it with: python3 scripts/gen-def.py",
                  file=sys.stderr)
            return 1
        return 0

    text = "".join(f"{name}\n" for name, _ in found) if args.form == "names" else definition(found, args.form)
    if args.out == "-":
        sys.stdout.write(text)
        return 0
    out = pathlib.Path(args.out)
    if not out.exists() or out.read_text() != text:
        out.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
