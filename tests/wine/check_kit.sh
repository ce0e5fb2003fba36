#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows kit as a user unpacks it: the zip holds exactly its files,
# and its yurn.exe runs under Wine against yurn-sim behind COM5 (info, a
# write with the card's code and the read that shows it) and against the
# virtual reader inside the program.
#
#   check_kit.sh KIT.zip VERSION
#
# Expects WINE, WINESERVER, YURN_WINE_WORK, YURN_SIM (wine_lib.sh).
source "$(dirname "$0")/wine_lib.sh"
kit=${1:?kit zip}
version=${2:?version}

[ "$(basename "$kit")" = "yurn_32-$version-win32.zip" ] || die "the kit is named $(basename "$kit")"
listing=$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$kit")
expected=$(printf '%s\n' LICENSE README-windows.txt YURN_32.dll YURN_32.lib Yurn32.cs libYURN_32.dll.a \
                         yurn.exe yurn_32.def yurn_32.h | LC_ALL=C sort)
[ "$(echo "$listing" | LC_ALL=C sort)" = "$expected" ] || die "the kit holds: $listing"

unpacked="$YURN_WINE_WORK/kit"
rm -rf "$unpacked"
mkdir -p "$unpacked"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$kit" "$unpacked"
# Its output without the text mode's carriage returns.
yurn() {
  local status=0
  wine_run "$unpacked/yurn.exe" "$@" > "$YURN_WINE_WORK/kit.raw" 2>&1 || status=$?
  tr -d '\r' < "$YURN_WINE_WORK/kit.raw"
  return $status
}

reset_prefix
yurn --version > "$YURN_WINE_WORK/kit.out" || die "yurn.exe --version"
grep -qx "yurn $version" "$YURN_WINE_WORK/kit.out" || die "yurn.exe --version: $(cat "$YURN_WINE_WORK/kit.out")"

# The virtual reader inside yurn.exe.
yurn --sim sle4442 read sle4442 0 8 > "$YURN_WINE_WORK/kit.out" || die "yurn.exe --sim read"
grep -q '^00000000: a213 1091 ffff 8115' "$YURN_WINE_WORK/kit.out" || die "--sim read: $(cat "$YURN_WINE_WORK/kit.out")"

# A reader on COM5: yurn-sim on a pseudo-terminal.
start_sim --card sle4442
link_com 5 "$SIM_PTY"
yurn --port 4 info > "$YURN_WINE_WORK/kit.out" || die "yurn.exe --port 4 info: $(cat "$YURN_WINE_WORK/kit.out")"
grep -q '^link: *serial$' "$YURN_WINE_WORK/kit.out" || die "info: $(cat "$YURN_WINE_WORK/kit.out")"
grep -q '^reader version: *RDV-SIM' "$YURN_WINE_WORK/kit.out" || die "info: no virtual reader: $(cat "$YURN_WINE_WORK/kit.out")"
grep -q '^card state: *1 (card present)' "$YURN_WINE_WORK/kit.out" || die "info: no card: $(cat "$YURN_WINE_WORK/kit.out")"
yurn --port 4 write sle4442 32 "CA FE" --code FFFFFF > "$YURN_WINE_WORK/kit.out" ||
  die "yurn.exe write: $(cat "$YURN_WINE_WORK/kit.out")"
yurn --port 4 read sle4442 32 2 > "$YURN_WINE_WORK/kit.out" || die "yurn.exe read"
grep -q '^00000020: cafe' "$YURN_WINE_WORK/kit.out" || die "read after write: $(cat "$YURN_WINE_WORK/kit.out")"
echo "kit ok"
