#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The API reference's two guards on scratch copies of the header: doxygen
# fails on an export without documentation, and check-api-docs.py on a
# documented function that is not an export.
#
#   check_api_docs_catches.sh DOXYGEN PYTHON SOURCE_DIR
set -euo pipefail
doxygen=$1 python=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# Builds the reference of a header in $work/$1; doxygen's exit status is returned.
reference() {
  local case_dir=$work/$1
  mkdir -p "$case_dir/api" "$case_dir/out"
  cp "$2" "$case_dir/api/yurn_32.h"
  sed -e "s|@PROJECT_VERSION@|0|" -e "s|@YURN_DOCS_OUT@|$case_dir/out|g" \
      -e "s|@PROJECT_SOURCE_DIR@|$case_dir|g" "$source/docs/api/Doxyfile.in" >"$case_dir/Doxyfile"
  "$doxygen" "$case_dir/Doxyfile" >/dev/null 2>&1
}

# An export without a documentation block.
sed 's|^YURN_EXPORT int16_t YURN_API ic_exit(int32_t icdev);|&\nYURN_EXPORT int16_t YURN_API ic_undocumented(int32_t icdev);|' \
  "$source/api/yurn_32.h" >"$work/undocumented.h"
grep -q ic_undocumented "$work/undocumented.h" || { echo "FAIL: could not plant the export"; exit 1; }
if reference undocumented "$work/undocumented.h"; then
  echo "FAIL: doxygen accepts an export without documentation"; fail=1
fi
grep -q "ic_undocumented" "$work/undocumented/out/warnings.log" || { echo "FAIL: the warning does not name it"; fail=1; }

# A documented function that the library does not export.
sed 's|^YURN_EXPORT int16_t YURN_API ic_exit(int32_t icdev);|&\n/** Documented, not exported. @param icdev a handle @return 0 */\nint16_t not_an_export(int32_t icdev);|' \
  "$source/api/yurn_32.h" >"$work/stray.h"
reference stray "$work/stray.h" || { echo "FAIL: doxygen fails on the stray declaration"; fail=1; }
if "$python" "$source/scripts/check-api-docs.py" --docs "$work/stray/out" --header "$work/stray.h" 2>"$work/stray.err"; then
  echo "FAIL: the check accepts a documented function that is no export"; fail=1
fi
grep -q "not_an_export: documented, but not an export" "$work/stray.err" || { echo "FAIL: the check does not name it"; fail=1; }
exit $fail
