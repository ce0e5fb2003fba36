#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The Python and C# declarations of every export, made from api/yurn_32.h.

The header is read by scripts/gen-def.py (declarations() and constants()),
the same reader that makes the .def files, so an export added to the header
reaches both bindings when this script runs again. A C type without a
mapping below stops the script: a new kind of argument needs its row here,
never a guess.

  gen-bindings.py [--header H] [--only python|csharp]           write the files
  gen-bindings.py [--header H] [--only python|csharp] --check   exit 1 if one is not current
  gen-bindings.py ... --python FILE --csharp FILE               other output paths
"""
import argparse
import importlib.util
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
GENERATED_NOTE = "Generated from api/yurn_32.h by scripts/gen-bindings.py: do not edit."
SPDX_LINE = "SPDX-License-Identifier: MIT"


def load_header_reader():
    found = importlib.util.spec_from_file_location("gen_def", ROOT / "scripts" / "gen-def.py")
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def c_declaration(result, name, parameters):
    arguments = ", ".join(f"{kind} {parameter}" for kind, parameter in parameters) or "void"
    return f"{result} {name}({arguments})".replace("* ", "*")


def mapped(table, kind, language, where):
    if kind not in table:
        sys.exit(f"gen-bindings: no {language} type for '{kind}' ({where}); add it to scripts/gen-bindings.py")
    return table[kind]


# ---- Python: ctypes ----

CTYPES_SCALARS = {
    "int16_t": "ctypes.c_int16",
    "int32_t": "ctypes.c_int32",
    "uint8_t": "ctypes.c_uint8",
    "uint32_t": "ctypes.c_uint32",
    "float": "ctypes.c_float",
}
# A text the library only reads is bytes (c_char_p); one it writes is a
# buffer (create_string_buffer): c_char_p and POINTER(c_char) would both
# hand it a bytes object, immutable and perhaps shared, to write into. Every
# other pointer points to its scalar type, so a buffer is a ctypes array.
WRITABLE_TEXT = "WritableText"
CTYPES = {
    **CTYPES_SCALARS,
    **{f"{kind} *": f"ctypes.POINTER({ctype})" for kind, ctype in CTYPES_SCALARS.items()},
    **{f"const {kind} *": f"ctypes.POINTER({ctype})" for kind, ctype in CTYPES_SCALARS.items()},
    "char *": WRITABLE_TEXT,
    "const char *": "ctypes.c_char_p",
    "void": "None",
}
WRITABLE_TEXT_CLASS = f"""

class {WRITABLE_TEXT}:
    \"\"\"A char * the library writes into: a ctypes buffer (create_string_buffer), never bytes.\"\"\"

    @classmethod
    def from_param(cls, value):
        if isinstance(value, (bytes, str)):
            raise TypeError("the library writes into this text: pass ctypes.create_string_buffer(size)")
        return ctypes.POINTER(ctypes.c_char).from_param(value)
"""


def python_module(declarations, constants):
    lines = [f"# {SPDX_LINE}", f"# {GENERATED_NOTE}",
             '"""Every export of the library with its ctypes types, and the header\'s constants."""',
             "import ctypes", ""]
    lines += [f"{name} = {value}" for name, value in constants]
    lines += [WRITABLE_TEXT_CLASS]
    lines += ["", "# name: (result type, (argument types, ...)), in the header's order.", "SIGNATURES = {"]
    for result, name, parameters in declarations:
        where = f"export {name}"
        restype = mapped(CTYPES, result, "Python", where)
        argtypes = ", ".join(mapped(CTYPES, kind, "Python", where) for kind, _ in parameters)
        one_tuple = "," if len(parameters) == 1 else ""
        lines.append(f"    # {c_declaration(result, name, parameters)}")
        lines.append(f'    "{name}": ({restype}, ({argtypes}{one_tuple})),')
    lines += ["}", "", "",
              "def bind(library):",
              '    """Gives every export of a loaded library its result and argument types."""',
              "    for name, (restype, argtypes) in SIGNATURES.items():",
              "        function = getattr(library, name)",
              "        function.restype = restype",
              "        function.argtypes = argtypes",
              "    return library", ""]
    return "\n".join(lines)


# ---- C#: P/Invoke ----

CSHARP_SCALARS = {"int16_t": "short", "int32_t": "int", "uint8_t": "byte", "uint32_t": "uint", "float": "float"}
CSHARP_PARAMETERS = {
    **CSHARP_SCALARS,
    # A result pointer is the caller's variable, passed by reference.
    **{f"{kind} *": f"ref {cs}" for kind, cs in CSHARP_SCALARS.items() if kind != "uint8_t"},
    "uint8_t *": "byte[]",
    "const uint8_t *": "byte[]",
    "const char *": "[MarshalAs(UnmanagedType.LPStr)] string",
    "char *": "[MarshalAs(UnmanagedType.LPStr)] StringBuilder",
}
# A returned text stays the library's: the marshaller would free a string
# result, so it comes back as a pointer and a helper copies it.
CSHARP_RESULTS = {**CSHARP_SCALARS, "const char *": "IntPtr", "void": "void"}
CSHARP_KEYWORDS = set("""abstract as base bool break byte case catch char checked class const continue decimal
default delegate do double else enum event explicit extern false finally fixed float for foreach goto if implicit
in int interface internal is lock long namespace new null object operator out override params private protected
public readonly ref return sbyte sealed short sizeof stackalloc static string struct switch this throw true try
typeof uint ulong unchecked unsafe ushort using virtual void volatile while""".split())
DLL_IMPORT = '[DllImport("YURN_32.dll", CallingConvention = CallingConvention.StdCall)]'


def csharp_name(name):
    return f"@{name}" if name in CSHARP_KEYWORDS else name


def csharp_text_helper(name, parameters):
    """StatusText(short code) for yurn_status_text: the text as a string."""
    helper = "".join(word.capitalize() for word in name.removeprefix("yurn_").split("_"))
    typed = ", ".join(f"{CSHARP_PARAMETERS[kind]} {csharp_name(p)}" for kind, p in parameters)
    passed = ", ".join(csharp_name(p) for _, p in parameters)
    return [f"    public static string {helper}({typed})", "    {",
            f"        return Marshal.PtrToStringAnsi({name}({passed}));", "    }"]


def csharp_class(declarations, constants):
    lines = [f"// {SPDX_LINE}", f"// {GENERATED_NOTE}",
             "// The declarations of YURN_32.dll for a 32-bit (x86) Windows program; on",
             "// Linux, mono maps YURN_32.dll to libyurn_32.so with a dllmap.",
             "using System;", "using System.Runtime.InteropServices;", "using System.Text;", "",
             "public static class Yurn32", "{"]
    for name, value in constants:
        kind = "short" if -(1 << 15) <= value < (1 << 15) else "int"
        lines.append(f"    public const {kind} {name} = {value};")
    helpers = []
    for result, name, parameters in declarations:
        where = f"export {name}"
        result_type = mapped(CSHARP_RESULTS, result, "C#", where)
        arguments = ", ".join(f"{mapped(CSHARP_PARAMETERS, kind, 'C#', where)} {csharp_name(parameter)}"
                              for kind, parameter in parameters)
        lines += ["", f"    // {c_declaration(result, name, parameters)}", f"    {DLL_IMPORT}",
                  f"    public static extern {result_type} {name}({arguments});"]
        if result == "const char *":
            helpers += [""] + csharp_text_helper(name, parameters)
    lines += helpers + ["}", ""]
    return "\n".join(lines)


OUTPUTS = {
    "python": (python_module, ROOT / "bindings" / "python" / "yurn" / "_api.py"),
    "csharp": (csharp_class, ROOT / "bindings" / "csharp" / "Yurn32.cs"),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--header", default=str(ROOT / "api" / "yurn_32.h"))
    parser.add_argument("--only", choices=sorted(OUTPUTS))
    parser.add_argument("--python", default=str(OUTPUTS["python"][1]))
    parser.add_argument("--csharp", default=str(OUTPUTS["csharp"][1]))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    reader = load_header_reader()
    header = pathlib.Path(args.header).read_text()
    declarations, constants = reader.declarations(header), reader.constants(header)
    if not declarations:
        sys.exit(f"gen-bindings: no YURN_API declaration in {args.header}")

    stale = 0
    for language in [args.only] if args.only else sorted(OUTPUTS):
        make, _ = OUTPUTS[language]
        path = pathlib.Path(getattr(args, language))
        wanted = make(declarations, constants)
        have = path.read_text() if path.exists() else ""
        if have == wanted:
            continue
        if args.check:
            print(f"{path} does not match {args.header}; regenerate it with: python3 scripts/gen-bindings.py",
                  file=sys.stderr)
            stale = 1
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(wanted)
    return stale


if __name__ == "__main__":
    sys.exit(main())
