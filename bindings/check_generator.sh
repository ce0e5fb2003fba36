#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/gen-bindings.py on scratch copies of the header:
# - an export added to the header makes the checked-in bindings stale, and
#   both bindings declare it once generated again, with no other change;
# - an argument type without a mapping stops the generator, naming it.
#
#   check_generator.sh PYTHON GEN_BINDINGS HEADER
set -euo pipefail
python=$1 generator=$2 header=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

cp "$header" "$work/added.h"
cat >>"$work/added.h" <<'DECLARED'
YURN_EXPORT int16_t YURN_API chk_new_card(int32_t icdev, int16_t *card_type, const char *name);
/* Wrapped as a formatter may wrap it. */
YURN_EXPORT uint32_t
    YURN_API new_dump(int32_t icdev,
                      uint8_t *data);
DECLARED
if "$python" "$generator" --header "$work/added.h" --check 2>"$work/stale"; then
  problem "the checked-in bindings pass the check against a header with a new export"
fi
for file in _api.py Yurn32.cs; do
  grep -q "$file does not match" "$work/stale" || problem "the check does not name $file as stale"
done

"$python" "$generator" --header "$work/added.h" --python "$work/_api.py" --csharp "$work/Yurn32.cs"
grep -qxF '    "chk_new_card": (ctypes.c_int16, (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16), ctypes.c_char_p)),' \
  "$work/_api.py" || problem "the Python binding lacks chk_new_card with its types"
grep -qxF '    public static extern short chk_new_card(int icdev, ref short card_type, [MarshalAs(UnmanagedType.LPStr)] string name);' \
  "$work/Yurn32.cs" || problem "the C# binding lacks chk_new_card with its types"
grep -qxF '    "new_dump": (ctypes.c_uint32, (ctypes.c_int32, ctypes.POINTER(ctypes.c_uint8))),' "$work/_api.py" ||
  problem "the Python binding lacks the wrapped declaration new_dump"
grep -qxF '    public static extern uint new_dump(int icdev, byte[] data);' "$work/Yurn32.cs" ||
  problem "the C# binding lacks the wrapped declaration new_dump"
"$python" -c "import ast, sys; ast.parse(open(sys.argv[1]).read())" "$work/_api.py" || problem "the Python binding does not parse"

cp "$header" "$work/unknown.h"
echo 'YURN_EXPORT int16_t YURN_API set_rate(int32_t icdev, double rate);' >>"$work/unknown.h"
if "$python" "$generator" --header "$work/unknown.h" --python "$work/u.py" --csharp "$work/u.cs" 2>"$work/refused"; then
  problem "a double argument was given a type"
fi
grep -q "no C# type for 'double' (export set_rate)\|no Python type for 'double' (export set_rate)" "$work/refused" ||
  problem "the refusal does not name the type and the export: $(cat "$work/refused")"

exit $fail
