#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One scenario of the Windows DLL under Wine: a 32-bit Windows client that
# loads YURN_32.dll from its own directory, virtual readers behind COM
# ports, bridge keys in the registry.
#
#   run_scenario.sh SCENARIO
#
# Expects WINE, WINESERVER, YURN_WINE_WORK, YURN_SIM, YURN_DLL, YURN_CLIENT.
source "$(dirname "$0")/wine_lib.sh"
: "${YURN_DLL:?}" "${YURN_CLIENT:?}"

scenario=${1:?scenario}
bin="$YURN_WINE_WORK/bin"
mkdir -p "$bin"
cp -f "$YURN_DLL" "$YURN_CLIENT" "$bin/"
client="$bin/$(basename "$YURN_CLIENT")"

# The client exits 0 when every result was the expected one.
client() { wine_run "$client" YURN_32.dll "$@" || die "client $* (exit $?)"; }

# The request frames of a yurn-sim log (its lines: "TIME > frame", "TIME < reply").
requests_of() { sed -n 's/^[0-9:.]* > //p' "$1"; }

# Frames the reader received must appear in this order, one after another.
expect_frames_in_order() {
  local log
  log=$(mktemp "$YURN_WINE_WORK/requests.XXXXXX")
  requests_of "$1" >"$log"
  shift
  local first
  first=$(grep -nFx -e "$1" "$log" | head -n 1 | cut -d: -f1)
  [ -n "$first" ] || die "frame not received: $1"
  local line=$first frame
  for frame in "$@"; do
    [ "$(sed -n "${line}p" "$log")" = "$frame" ] || die "frame $line is '$(sed -n "${line}p" "$log")', wanted '$frame'"
    line=$((line + 1))
  done
}

expect_frame_prefixes_in_order() {
  local log
  log=$(mktemp "$YURN_WINE_WORK/requests.XXXXXX")
  requests_of "$1" >"$log"
  shift
  local prefix found=0
  for prefix in "$@"; do
    local line
    line=$(awk -v p="$prefix" -v after="$found" 'NR > after && index($0, p) == 1 {print NR; exit}' "$log")
    [ -n "$line" ] || die "no frame beginning '$prefix' after line $found"
    found=$line
  done
}

reset_prefix

case "$scenario" in
  session)
    # ic_init(4, 115200) opens COM5; the reader memory moves in pieces of
    # 144, 144 and 96 bytes.
    log="$YURN_WINE_WORK/session-frames.log"
    rm -f "$log"
    start_sim --log "$log"
    link_com 5 "$SIM_PTY"
    client session 4
    expect_frames_in_order "$log" "AA B0 00 07 80 00 00 00 00 00 12 8F"
    expect_frame_prefixes_in_order "$log" "AA B6 00 95 80 00 00 00 00 " "AA B6 00 95 80 00 00 00 90 " \
      "AA B6 00 65 80 00 00 01 20 "
    expect_frames_in_order "$log" \
      "AA B7 00 07 80 00 00 00 00 00 90 0A" \
      "AA B7 00 07 80 00 00 00 90 00 90 9A" \
      "AA B7 00 07 80 00 00 01 20 00 60 DB"
    expect_frames_in_order "$log" "AA B6 00 09 80 00 00 01 85 78 56 34 12 19"
    ;;
  sle4442)
    # srd_4442 of 200 bytes from 0: two frames, 144 bytes at 0, 56 at 144.
    log="$YURN_WINE_WORK/sle4442-frames.log"
    rm -f "$log"
    start_sim --card sle4442 --log "$log"
    link_com 5 "$SIM_PTY"
    client sle4442 4
    expect_frames_in_order "$log" \
      "AA 61 00 07 79 00 00 00 00 00 90 25" \
      "AA 61 00 07 79 00 00 00 90 00 38 1D"
    reads=$(requests_of "$log" | grep -c '^AA 61 ')
    [ "$reads" -eq 2 ] || die "srd_4442 sent $reads read frames, wanted 2"
    ;;
  whole-request)
    # The same frames as byte by byte, each request in one write, to a
    # reader that takes request bytes at the line's pace.
    log="$YURN_WINE_WORK/whole-request-frames.log"
    rm -f "$log"
    start_sim --card sle4442 --pace --log "$log"
    link_com 5 "$SIM_PTY"
    client whole-request 4
    expect_frames_in_order "$log" \
      "AA 61 00 07 79 00 00 00 00 00 90 25" \
      "AA 61 00 07 79 00 00 00 90 00 38 1D"
    expect_frame_prefixes_in_order "$log" "AA B6 00 95 80 00 00 00 00 " "AA B6 00 95 80 00 00 00 90 " \
      "AA B6 00 65 80 00 00 01 20 "
    expect_frames_in_order "$log" \
      "AA B7 00 07 80 00 00 00 00 00 90 0A" \
      "AA B7 00 07 80 00 00 00 90 00 90 9A" \
      "AA B7 00 07 80 00 00 01 20 00 60 DB" \
      "AA B0 00 07 80 00 00 00 00 00 12 8F"
    ;;
  script)
    # The script's write and its two reads of the same four bytes.
    log="$YURN_WINE_WORK/script-frames.log"
    rm -f "$log"
    start_sim --card sle4442 --log "$log"
    link_com 5 "$SIM_PTY"
    client script 4
    expect_frames_in_order "$log" "AA 60 00 09 79 00 00 00 20 41 0A 42 0A 99" \
      "AA 61 00 07 79 00 00 00 20 00 04 91" "AA 61 00 07 79 00 00 00 20 00 04 91"
    reads=$(requests_of "$log" | grep -c '^AA 61 ')
    [ "$reads" -eq 2 ] || die "the script sent $reads read frames, wanted 2 (the bad mode and the runner's own output send none)"
    ;;
  script-dump)
    start_sim --card at24c02
    link_com 5 "$SIM_PTY"
    client script-dump 4
    ;;
  at88sc102)
    # A code presented, its counter read, zone 1 read (absolute 22 in byte 8,
    # zone 1 in byte 6), and the identification bytes.
    log="$YURN_WINE_WORK/at88sc102-frames.log"
    rm -f "$log"
    start_sim --card at88sc102 --log "$log"
    link_com 5 "$SIM_PTY"
    client at88sc102 4
    expect_frames_in_order "$log" \
      "AA 64 00 07 72 00 00 00 0A FF FF B1" \
      "AA 61 00 07 72 00 00 00 0C 00 01 B3" \
      "AA 61 00 07 72 00 01 00 16 00 46 EF" \
      "AA 61 00 07 72 00 00 00 00 00 02 BC"
    ;;
  at45d041)
    # The probe's four status requests, then a piecewise write and read at
    # page 5, offset 200 (page in bytes 5 and 6, offset in bytes 7 and 8).
    log="$YURN_WINE_WORK/at45d041-frames.log"
    rm -f "$log"
    start_sim --card at45d041 --log "$log"
    link_com 5 "$SIM_PTY"
    client at45d041 4
    expect_frames_in_order "$log" "AA 77 00 05 6E 00 00 00 00 B6"
    expect_frames_in_order "$log" "AA 60 00 07 6E 00 05 00 C8 12 34 48"
    expect_frames_in_order "$log" "AA 61 00 07 6E 00 05 00 C8 00 02 6D"
    probes=$(requests_of "$log" | grep -c '^AA 77 ')
    [ "$probes" -eq 12 ] || die "the flash calls sent $probes status requests, wanted 12"
    ;;
  ssf1101)
    # The write's announcement and its data frame (0x66, data, XOR check).
    log="$YURN_WINE_WORK/ssf1101-frames.log"
    rm -f "$log"
    start_sim --card ssf1101 --log "$log"
    link_com 5 "$SIM_PTY"
    client ssf1101 4
    expect_frames_in_order "$log" "AA 60 00 07 6F 00 00 00 00 00 02 A0" "66 AB CD 00"
    expect_frames_in_order "$log" "AA 78 00 05 6F 00 00 00 00 B8"
    ;;
  speed)
    # A reader at 9600: auto_init hunts it down and reprograms it (code 9),
    # set_baud puts it back (code 4), chk_baud finds 9600 both times.
    log="$YURN_WINE_WORK/speed-frames.log"
    rm -f "$log"
    start_sim --baud 9600 --log "$log"
    link_com 5 "$SIM_PTY"
    client speed 4
    expect_frames_in_order "$log" "AA B7 00 07 80 00 00 01 80 00 01 1A" "AA B1 00 06 80 00 00 00 00 09 94"
    expect_frame_prefixes_in_order "$log" "AA B1 00 06 80 00 00 00 00 09 " "AA B1 00 06 80 00 00 00 00 04 99"
    ;;
  cpu)
    # cpu_protocol's read expecting 0 bytes, answered 6C 10, is re-sent
    # with N(S) 1 and the length 16.
    log="$YURN_WINE_WORK/cpu-frames.log"
    rm -f "$log"
    start_sim --card cpu --log "$log"
    link_com 5 "$SIM_PTY"
    client cpu 4
    expect_frames_in_order "$log" "AA 20 00 05 20 00 00 00 00 AF"
    expect_frames_in_order "$log" \
      "AA 21 00 0E 20 00 00 00 00 00 00 05 00 B0 00 00 00 B5 A5" \
      "AA 21 00 0E 20 00 00 00 00 00 40 05 00 B0 00 00 10 E5 A5"
    blocks=$(requests_of "$log" | grep -c '^AA 21 ')
    [ "$blocks" -eq 2 ] || die "cpu_protocol sent $blocks block frames, wanted 2"
    ;;
  silent-reader)
    start_sim --fault silent
    link_com 5 "$SIM_PTY"
    client exchange-fails 4 YURN_TIMEOUT
    ;;
  bad-check-byte)
    start_sim --fault bad-check
    link_com 5 "$SIM_PTY"
    client exchange-fails 4 YURN_BAD_CHECK_BYTE
    ;;
  port-busy)
    # The port exists but this process may not open it: the system says
    # access denied, as for a port another program holds (Wine does not
    # enforce exclusive opens of serial devices). The wine server opens
    # the device, so it starts afresh without the right to override file
    # permissions, which root would otherwise have.
    start_sim
    chmod 000 "$SIM_PTY"
    link_com 5 "$SIM_PTY"
    stop_wineserver
    if [ "$(id -u)" -eq 0 ]; then
      timeout "$WINE_TIMEOUT" setpriv --inh-caps=-all --bounding-set=-dac_override,-dac_read_search \
        "$WINE" "$client" YURN_32.dll init-fails 4 115200 YURN_PORT_BUSY || die "client init-fails 4 115200 YURN_PORT_BUSY"
    else
      client init-fails 4 115200 YURN_PORT_BUSY
    fi
    ;;
  no-port)
    client init-fails 5 9600 YURN_NO_LINK
    ;;
  cipher)
    # Pure computation: no reader behind any port.
    client cipher
    ;;
  parallel-port)
    # No port-access driver under Wine: the probe of the registers faults,
    # and the open ends with "no link" instead of a crash.
    client init-fails 888 1 YURN_NO_LINK
    ;;
  bridge-first-that-opens)
    start_sim --reader-version READER-A
    link_com 7 "$SIM_PTY"
    start_sim --reader-version READER-B
    link_com 12 "$SIM_PTY"
    reg_add "$NT_BRIDGE_KEY\\0001" /v FriendlyName /d "USB Serial Port (COM7)"
    reg_add "$NT_BRIDGE_KEY\\0002" /v FriendlyName /d "USB Serial Port (COM12)"
    # Port 2 (COM3) does not exist: only a bridge can answer.
    client reader 2 READER-A
    rm -f "$WINEPREFIX/dosdevices/com7"
    client reader 2 READER-B
    ;;
  bridge-missing-value)
    start_sim --reader-version READER-B
    link_com 12 "$SIM_PTY"
    reg_add "$NT_BRIDGE_KEY\\0001" /v DeviceDesc /d "USB Serial Port (COM7)"
    reg_add "$NT_BRIDGE_KEY\\0002" /v FriendlyName /d "USB Serial Port (COM12)"
    client reader 2 READER-B
    ;;
  bridge-without-marker)
    # A friendly name without "(COM" voids the discovery: the caller's
    # port is opened.
    start_sim --reader-version READER-A
    link_com 5 "$SIM_PTY"
    start_sim --reader-version READER-B
    link_com 12 "$SIM_PTY"
    reg_add "$NT_BRIDGE_KEY\\0001" /v FriendlyName /d "USB Serial Port"
    reg_add "$NT_BRIDGE_KEY\\0002" /v FriendlyName /d "USB Serial Port (COM12)"
    client reader 4 READER-A
    ;;
  bridge-9x-layout)
    # Wine reports the 9x family when told to pass for Windows 98.
    start_sim --reader-version READER-B
    link_com 12 "$SIM_PTY"
    reg_add 'HKCU\Software\Wine' /v Version /d win98
    reg_add "$W9X_BRIDGE_KEY\\0001" /v PortName /d COM12
    reg_add "$NT_BRIDGE_KEY\\0001" /v FriendlyName /d "USB Serial Port (COM5)"
    client reader 2 READER-B
    ;;
  *)
    die "unknown scenario $scenario"
    ;;
esac
echo "PASS: $scenario"
