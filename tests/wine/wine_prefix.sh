#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the private Wine prefix the scenarios share (once).
source "$(dirname "$0")/wine_lib.sh"
mkdir -p "$YURN_WINE_WORK"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  rm -rf "$WINEPREFIX"
  timeout 300 "$WINE" wineboot -i >"$YURN_WINE_WORK/wineboot.log" 2>&1 || die "wineboot failed: $(tail -5 "$YURN_WINE_WORK/wineboot.log")"
  timeout 120 "$WINESERVER" -w || true
fi
[ -d "$WINEPREFIX/dosdevices" ] || die "no dosdevices in $WINEPREFIX"
echo "Wine prefix ready: $WINEPREFIX"
