#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Yurn32.cs compiled with mcs beside a small program, run under mono
# against the library at $YURN_LIBRARY (a dllmap maps YURN_32.dll to it)
# and yurn-sim at $YURN_SIM with an SLE4442; the reader must have received
# the program's read frame. Exit 77, skipped, without mcs or mono; under
# CI=true that fails instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${YURN_LIBRARY:?}" "${YURN_SIM:?}"

for tool in mcs mono; do
  if ! command -v "$tool" >/dev/null; then
    echo "no $tool: install mono-mcs and mono-runtime (scripts/install-deps.sh)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done

work=$(mktemp -d)
sim=""
cleanup() {
  [ -z "$sim" ] || { kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT

program="$work/ReadSle4442.exe"
mcs -nologo -warnaserror -out:"$program" "$here/Yurn32.cs" "$here/test/ReadSle4442.cs"
cat >"$program.config" <<CONFIG
<configuration>
  <dllmap dll="YURN_32.dll" target="$YURN_LIBRARY" />
</configuration>
CONFIG

# yurn-sim prints its pseudo-terminal's path on its first line.
mkfifo "$work/sim-output"
"$YURN_SIM" --card sle4442 --log "$work/frames.log" </dev/null >"$work/sim-output" &
sim=$!
exec 3<"$work/sim-output"
read -r device <&3

mono "$program" "$device"

# srd_4442 of 32 bytes from 0, as the reader received it.
grep -qF '> AA 61 00 07 79 00 00 00 00 00 20 95' "$work/frames.log" ||
  { echo "FAIL: the reader did not receive srd_4442(0, 32)"; cat "$work/frames.log"; exit 1; }
echo "PASS: Yurn32.cs under mono"
