#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The DLL's export and import tables, read with objdump:
# - it exports exactly the functions api/yurn_32.h declares (ic_init_dev,
#   ic_send_mode, yurn_status_text and yurn_xor, the C++ name of xor, among
#   them), undecorated;
# - every export is a name of the reference list, when one is given
#   (names of that list not exported yet are only reported);
# - it imports from system DLLs only.
#
#   check_exports.sh OBJDUMP DLL HEADER [REFERENCE_LIST]
set -euo pipefail
objdump=$1 dll=$2 header=$3 reference=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

"$objdump" -p "$dll" >"$work/dump"
sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' "$work/dump" | grep -E '^\s*\[ *[0-9]+\]' | awk '{print $NF}' | sort >"$work/exported"
python3 "$(dirname "$0")/../../scripts/gen-def.py" --header "$header" --form names --out - | sort -u >"$work/declared"

[ -s "$work/exported" ] || problem "no export table in $dll"
if grep -q '@' "$work/exported"; then problem "decorated exports: $(grep '@' "$work/exported" | tr '\n' ' ')"; fi
missing=$(comm -13 "$work/exported" "$work/declared")
extra=$(comm -23 "$work/exported" "$work/declared")
[ -z "$missing" ] || problem "declared but not exported: $(echo $missing)"
[ -z "$extra" ] || problem "exported but not declared: $(echo $extra)"
for name in ic_init ic_init_dev ic_send_mode xor yurn_xor yurn_status_text; do
  grep -qx "$name" "$work/exported" || problem "$name is not exported"
done

if [ -n "$reference" ] && [ -f "$reference" ]; then
  { tr -d '\r' <"$reference" | grep -vE '^\s*(#|$)' | awk '{print $1}'; printf '%s\n' ic_init_dev ic_send_mode yurn_xor yurn_status_text; } | sort -u >"$work/reference"
  unknown=$(comm -23 "$work/exported" "$work/reference")
  [ -z "$unknown" ] || problem "exports that the reference list does not name: $(echo $unknown)"
  echo "reference list: $(comm -12 "$work/exported" "$work/reference" | wc -l) of $(wc -l <"$work/reference") names exported"
fi

grep -E '^\s*DLL Name:' "$work/dump" | awk '{print toupper($3)}' | sort -u >"$work/imports"
while read -r imported; do
  case "$imported" in
    KERNEL32.DLL | ADVAPI32.DLL | SETUPAPI.DLL | HID.DLL | MSVCRT.DLL | UCRTBASE.DLL | API-MS-WIN-CRT-*.DLL) ;;
    *) problem "imports $imported, not a system DLL" ;;
  esac
done <"$work/imports"

echo "$(wc -l <"$work/exported") exports; imports: $(tr '\n' ' ' <"$work/imports")"
exit $fail
