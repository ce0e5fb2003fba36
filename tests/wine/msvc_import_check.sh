#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# YURN_32.lib as an MSVC-style program uses it: compiled for the MSVC ABI
# with the library's header (clang), linked with an MSVC-compatible linker
# (lld-link, /SAFESEH as link.exe defaults to), then run under Wine.
# Every declared export must resolve, and lib_ver must answer.
#
#   msvc_import_check.sh CLANG LLD_LINK IMPORT_LIB HEADER
# Expects the environment of run_program.sh.
set -euo pipefail
clang=$1 lld_link=$2 import_lib=$3 header=$4
work="${YURN_WINE_WORK:?}/msvc"
mkdir -p "$work"
{
  echo '#include "yurn_32.h"'
  echo 'typedef void (*any_function)(void);'
  echo 'static any_function volatile every_export[] = {'
  grep -oE 'YURN_API +[A-Za-z_][A-Za-z0-9_]* *\(' "$header" | sed -E 's/YURN_API +//; s/ *\($//' | sort -u |
    sed 's/.*/  (any_function)&,/'
  echo '};'
  cat <<'C'
static const char expected[] = "RDP###DRVSFT-V9.40B";
int __stdcall entry(void) {
  char version[32];
  unsigned i;
  for (i = 0; i < sizeof every_export / sizeof every_export[0]; ++i)
    if (every_export[i] == 0) return 2;
  if (lib_ver(version) != 0) return 3;
  for (i = 0; i < sizeof expected; ++i)
    if (version[i] != expected[i]) return 4;
  return 0;
}
C
} >"$work/msvc_import_check.c"
"$clang" --target=i686-pc-windows-msvc -ffreestanding -fno-stack-protector -O1 -I "$(dirname "$header")" \
  -c "$work/msvc_import_check.c" -o "$work/msvc_import_check.obj"
"$lld_link" /nologo /safeseh /entry:entry /subsystem:console /nodefaultlib \
  "$work/msvc_import_check.obj" "$import_lib" /out:"$work/msvc_import_check.exe"
exec "$(dirname "$0")/run_program.sh" "$work/msvc_import_check.exe"
