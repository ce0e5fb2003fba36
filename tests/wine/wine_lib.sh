# SPDX-License-Identifier: MIT
# Shared by the Wine test scripts: a private Wine prefix, virtual readers on
# pseudo-terminals behind COM ports of that prefix, registry keys, and a
# cleanup that stops every process the test started.
#
# Expects: WINE, WINESERVER, YURN_WINE_WORK (work directory), YURN_SIM.

set -euo pipefail

: "${WINE:?}" "${WINESERVER:?}" "${YURN_WINE_WORK:?}" "${YURN_SIM:?}"
export WINEPREFIX="$YURN_WINE_WORK/prefix"
export WINEDEBUG=-all
# No installer dialogs for components the tests do not use.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32

WINE_TIMEOUT=60
SIM_PIDS=()

die() {
  echo "FAIL: $*" >&2
  exit 1
}

stop_wineserver() { timeout 30 "$WINESERVER" -k >/dev/null 2>&1 || true; }

cleanup() {
  local pid
  for pid in "${SIM_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${SIM_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  stop_wineserver
}
trap cleanup EXIT

# Starts yurn-sim with the given options; SIM_PTY is its pseudo-terminal.
start_sim() {
  local out
  out=$(mktemp "$YURN_WINE_WORK/sim.XXXXXX")
  "$YURN_SIM" "$@" >"$out" 2>&1 &
  SIM_PIDS+=("$!")
  local tries=0
  until [ -s "$out" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || die "yurn-sim did not start: $(cat "$out")"
    sleep 0.05
  done
  SIM_PTY=$(head -n 1 "$out")
  rm -f "$out"
  [ -c "$SIM_PTY" ] || die "yurn-sim printed no pseudo-terminal: $SIM_PTY"
}

# COM n of the prefix leads to a device (Wine maps com1 to a /dev/ttyS* of
# its own; the tests use ports it leaves alone).
link_com() { ln -sfn "$2" "$WINEPREFIX/dosdevices/com$1"; }

wine_run() { timeout "$WINE_TIMEOUT" "$WINE" "$@"; }

reg_add() { wine_run reg add "$@" /f >/dev/null || die "wine reg add $*"; }

readonly NT_BRIDGE_KEY='HKLM\SYSTEM\CurrentControlSet\Enum\USB\Vid_058f&Pid_9720'
readonly W9X_BRIDGE_KEY='HKLM\Enum\USB\AU9720'

# Every scenario starts from the same prefix: no bridge keys, the NT
# family, none of the test's COM ports.
reset_prefix() {
  stop_wineserver
  local n
  for n in 5 6 7 12; do rm -f "$WINEPREFIX/dosdevices/com$n"; done
  wine_run reg delete "$NT_BRIDGE_KEY" /f >/dev/null 2>&1 || true
  wine_run reg delete 'HKLM\Enum' /f >/dev/null 2>&1 || true
  wine_run reg delete 'HKCU\Software\Wine' /v Version /f >/dev/null 2>&1 || true
}
