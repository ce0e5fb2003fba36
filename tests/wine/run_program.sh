#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine next to a copy of YURN_32.dll.
#
#   run_program.sh PROGRAM.exe [ARGUMENTS...]
source "$(dirname "$0")/wine_lib.sh"
: "${YURN_DLL:?}"
program=${1:?program}
shift
bin="$YURN_WINE_WORK/bin"
mkdir -p "$bin"
cp -f "$YURN_DLL" "$program" "$bin/"
wine_run "$bin/$(basename "$program")" "$@" || die "$(basename "$program") exited with $?"
