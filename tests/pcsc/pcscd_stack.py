#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The driver in a real pcscd, with yurn-sim on a pseudo-terminal as its
DEVICENAME: a private daemon per run, in a mount namespace of its own (its
socket path is compiled in), reached with PCSCLITE_CSOCK_NAME.

  pcscd_stack.py DRIVER YURN_SIM SCENARIO
  SCENARIO: cpu, sle4442, removal, sam, two-readers, at88sc102, reconnect,
            hid-and-serial (DRIVER: the test build with its in-process HID reader)

Exit 77 (skipped) when pcscd, pcsc-tools, opensc, pyscard or a mount
namespace cannot be had; under CI=true that is a failure instead.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
FRIENDLY_NAME = "YURN_32 test reader"
READER_NAME = FRIENDLY_NAME + " 00 00"
SAM_ATR = "3B 88 01 59 55 52 4E 53 41 4D 31 F7"
# SCARD_ATTR_CHANNEL_ID, and its high word for a serial channel.
CHANNEL_ID = 0x00020110
SERIAL_CHANNEL = 0x0001
USB_CHANNEL = 0x0020
HID_DEVICE_NAME = "usb:10c4/82cd"
WAIT_LIMIT_S = 20
CPU_ATR = "3B 88 01 59 55 52 4E 43 50 55 31 EE"
SLE4442_ATR = "3B 8F 80 01 80 4F 0C A0 00 00 03 06 0F F0 15 00 00 00 00 82"
# SELECT of the CPU model's application by name, READ BINARY of its file.
SELECT = "00 A4 04 00 0C 59 55 52 4E 2E 53 49 4D 2E 41 50 50"
READ_FILE = "00 B0 00 00 10"
FILE_BYTES = "59 55 52 4E 2D 53 49 4D 20 46 49 4C 45 20 30 31"
TOOLS = ["pcscd", "pcsc_scan", "opensc-tool", "scriptor", "unshare"]
# A user without root maps itself to root in a user namespace first.
NAMESPACE = ["unshare", "-m"] if os.geteuid() == 0 else ["unshare", "-r", "-m"]


def unavailable(why):
    if os.environ.get("CI") == "true":
        print(f"FAIL: {why} (CI must have it)")
        sys.exit(1)
    print(f"SKIPPED: {why}")
    sys.exit(SKIPPED)


def check(condition, what, detail=""):
    if not condition:
        raise AssertionError(f"{what}{': ' + detail if detail else ''}")
    print(f"ok: {what}")


def wait_for(predicate, what):
    deadline = time.monotonic() + WAIT_LIMIT_S
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.05)
    raise AssertionError(f"gave up waiting for {what}")


def colon_hex(text):
    return ":".join(text.split())


class Stack:
    """yurn-sim serving CARD (one per reader, each with SIM_ARGS), and a
    private pcscd driving them."""

    def __init__(self, driver, sim, card, sim_args=(), readers=1, hid_reader=False):
        self.daemon = None
        self.dir = tempfile.mkdtemp(prefix="yurn-pcscd-")
        self.sims = []
        self.ttys = []
        for index in range(readers):
            tty = os.path.join(self.dir, f"tty{index}")
            process = subprocess.Popen([sim, "--card", card, "--link", tty, *sim_args], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True)
            process.stdout.readline()  # the pseudo-terminal's path
            wait_for(lambda: os.path.exists(tty), "yurn-sim's pseudo-terminal")
            self.sims.append(process)
            self.ttys.append(tty)
        self.sim = self.sims[0]
        self.tty = self.ttys[0]
        run = os.path.join(self.dir, "run")
        os.makedirs(os.path.join(run, "pcscd"))
        conf = os.path.join(self.dir, "reader.conf")
        with open(conf, "w") as f:
            if hid_reader:
                f.write(f'FRIENDLYNAME "{FRIENDLY_NAME}"\nDEVICENAME {HID_DEVICE_NAME}\nLIBPATH {driver}\n\n')
            for index, tty in enumerate(self.ttys):
                f.write(f'FRIENDLYNAME "{FRIENDLY_NAME}"\nDEVICENAME {tty}:115200\nLIBPATH {driver}\n\n')
        self.log = open(os.path.join(self.dir, "pcscd.log"), "w")
        self.daemon = subprocess.Popen(
            NAMESPACE + ["sh", "-c", f"mount --bind {run} /run && exec pcscd -f -d -a -c {conf}"],
            stdout=self.log, stderr=subprocess.STDOUT)
        self.socket = os.path.join(run, "pcscd", "pcscd.comm")
        self.env = dict(os.environ, PCSCLITE_CSOCK_NAME=self.socket)
        deadline = time.monotonic() + WAIT_LIMIT_S
        while not os.path.exists(self.socket):
            if self.daemon.poll() is not None or time.monotonic() > deadline:
                raise AssertionError("pcscd did not start")
            time.sleep(0.05)

    def tool(self, *arguments, stdin=None):
        return subprocess.run(list(arguments), env=self.env, input=stdin, capture_output=True, text=True,
                              timeout=60)

    def sim_command(self, line, reader=0):
        """A console command; its answer, once the reader has carried it out."""
        sim = self.sims[reader]
        sim.stdin.write(line + "\n")
        sim.stdin.flush()
        return sim.stdout.readline().strip()

    def stop_daemon(self):
        """SIGTERM, as a service manager stops it; its exit status."""
        self.daemon.send_signal(signal.SIGTERM)
        return self.daemon.wait(timeout=WAIT_LIMIT_S)

    def close(self):
        for process in [self.daemon, *self.sims]:
            if process is not None and process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if not self.log.closed:
            self.log.close()

    def dump_log(self):
        with open(os.path.join(self.dir, "pcscd.log")) as f:
            print("---- pcscd log (last lines) ----")
            print("".join(f.readlines()[-int(os.environ.get("YURN_PCSCD_LOG_LINES", "40")):]))


def slot_name(slot, reader=0):
    """pcscd numbers the readers of one name, and their slots."""
    return f"{FRIENDLY_NAME} {reader:02X} {slot:02X}"


def reader_listed(stack):
    listing = stack.tool("pcsc_scan", "-r")
    return READER_NAME in listing.stdout


def card_atr_shown(stack, atr):
    return atr in stack.tool("pcsc_scan", "-n", "-t", "2").stdout


def cpu_scenario(stack):
    check(reader_listed(stack), "pcsc_scan -r lists the reader")
    check(card_atr_shown(stack, CPU_ATR), "pcsc_scan shows the CPU card's ATR")
    atr = stack.tool("opensc-tool", "--reader", "0", "--atr")
    check(atr.stdout.strip().lower() == colon_hex(CPU_ATR).lower(), "opensc-tool --atr prints it", atr.stdout + atr.stderr)
    apdus = stack.tool("opensc-tool", "--reader", "0", "--send-apdu", colon_hex(SELECT), "--send-apdu",
                       colon_hex(READ_FILE))
    check("SW1=0x90, SW2=0x00" in apdus.stdout, "opensc-tool selects the model's application", apdus.stdout)
    check(FILE_BYTES in apdus.stdout, "READ BINARY returns the file's 16 bytes", apdus.stdout)
    script = stack.tool("scriptor", "-r", READER_NAME, stdin=f"reset\n{SELECT}\n{READ_FILE}\n")
    check(f"< {FILE_BYTES}" in script.stdout, "scriptor runs an APDU script", script.stdout + script.stderr)


def pyscard_connection(stack, name=READER_NAME):
    os.environ["PCSCLITE_CSOCK_NAME"] = stack.socket
    try:
        from smartcard.System import readers
    except ImportError:
        unavailable("python3-pyscard is not installed")
    found = [r for r in readers() if str(r) == name]
    check(len(found) == 1, f"pyscard finds {name}")
    return found[0].createConnection()


def transmit(connection, text):
    data, sw1, sw2 = connection.transmit(list(bytes.fromhex(text)))
    return bytes(data), f"{sw1:02X} {sw2:02X}"


def timed_connect(connection):
    start = time.monotonic()
    connection.connect()
    return time.monotonic() - start


def sle4442_scenario(stack):
    check(reader_listed(stack), "pcsc_scan -r lists the reader")
    check(card_atr_shown(stack, SLE4442_ATR), "pcsc_scan shows the storage-card ATR")
    connection = pyscard_connection(stack)
    first = timed_connect(connection)
    data, sw = transmit(connection, "FF B0 00 00 00")
    check(sw == "90 00" and len(data) == 256 and data[:4] == bytes.fromhex("A2131091"),
          "FF B0 reads the SLE4442's 256 bytes", f"{sw} {data[:8].hex()}")
    check(transmit(connection, "FF 20 00 00 03 FF FF FF")[1] == "90 00", "FF 20 verifies the code")
    check(transmit(connection, "FF D6 00 40 01 5A")[1] == "90 00", "FF D6 writes a byte")
    check(transmit(connection, "FF B0 00 40 01") == (b"\x5a", "90 00"), "the byte reads back")
    check(transmit(connection, "FF 20 00 00 03 01 02 03")[1] == "63 C2", "a wrong code gives 63 C2")
    connection.disconnect()
    # pcscd powers the card down once its last client has gone; the next
    # connection powers it up again, the family being remembered.
    time.sleep(1)
    again = timed_connect(connection)
    check(transmit(connection, "FF B0 00 40 01") == (b"\x5a", "90 00"), "the card answers after a reconnection")
    connection.disconnect()
    print(f"connect: first {first * 1000:.1f} ms, after the power-down {again * 1000:.1f} ms")


def removal_scenario(stack):
    from smartcard.scard import (SCARD_STATE_EMPTY, SCARD_STATE_UNAWARE, SCARD_S_SUCCESS, SCardEstablishContext,
                                 SCardGetStatusChange, SCardReleaseContext, SCARD_SCOPE_USER)
    connection = pyscard_connection(stack)
    connection.connect()
    check(transmit(connection, "FF B0 00 00 01")[1] == "90 00", "the card answers before it is pulled")
    check(stack.sim_command("remove") == "ok removed", "the virtual reader's card is pulled")
    failed = False
    try:
        transmit(connection, "FF B0 00 00 01")
    except Exception as error:  # pyscard raises its own exception types
        failed = True
        print(f"transmit after the removal: {type(error).__name__}: {error}")
    check(failed, "the next transmit fails")
    result, context = SCardEstablishContext(SCARD_SCOPE_USER)
    check(result == SCARD_S_SUCCESS, "a context")

    def absent():
        result, states = SCardGetStatusChange(context, 100, [(READER_NAME, SCARD_STATE_UNAWARE)])
        return result == SCARD_S_SUCCESS and bool(states[0][1] & SCARD_STATE_EMPTY)
    wait_for(absent, "pcscd to report the reader empty")
    print("ok: presence reports the card absent")
    SCardReleaseContext(context)
    check(stack.daemon.poll() is None, "pcscd keeps running")
    check(reader_listed(stack), "the reader is still listed")
    connection.disconnect()


def sam_scenario(stack):
    listing = stack.tool("pcsc_scan", "-r").stdout
    for slot in range(6):
        check(slot_name(slot) in listing, f"pcsc_scan -r lists slot {slot}", listing)
    check(SAM_ATR in stack.tool("pcsc_scan", "-n", "-t", "2").stdout, "pcsc_scan shows the SAM's ATR")
    connection = pyscard_connection(stack, slot_name(2))
    connection.connect()
    check(transmit(connection, SELECT)[1] == "90 00", "the SAM in slot 2 selects its application")
    check(transmit(connection, READ_FILE) == (bytes.fromhex(FILE_BYTES), "90 00"), "and reads its file")
    empty = pyscard_connection(stack, slot_name(4))
    refused = False
    try:
        empty.connect()
    except Exception as error:  # pyscard's own exception types
        refused = True
        print(f"connect to the empty slot 4: {type(error).__name__}")
    check(refused, "an empty SAM slot has no card")
    main = pyscard_connection(stack)
    main.connect()
    check(transmit(main, "FF B0 00 00 04")[1] == "90 00", "the main contact answers beside it")
    main.disconnect()
    check(transmit(connection, READ_FILE)[1] == "90 00", "the SAM stays powered after the main contact's disconnection")
    connection.disconnect()


def at88sc102_scenario(stack):
    connection = pyscard_connection(stack)
    connection.connect()
    check(transmit(connection, "FF B0 00 00 02") == (bytes.fromhex("7155"), "90 00"),
          "FF B0 reads the AT88SC102's identification in zone 0")
    check(transmit(connection, "FF 20 00 00 02 12 34")[1] == "63 C3", "a wrong code gives 63 C3")
    check(transmit(connection, "FF 20 00 00 02 FF FF")[1] == "90 00", "FF 20 verifies code 0")
    check(transmit(connection, "FF A5 00 01")[1] == "90 00", "FF A5 selects zone 1")
    check(transmit(connection, "FF D6 00 04 02 5A A5")[1] == "90 00", "FF D6 writes in zone 1")
    check(transmit(connection, "FF B0 00 04 02") == (bytes.fromhex("5AA5"), "90 00"), "the bytes read back")
    check(transmit(connection, "FF 30 00 00 02") == (bytes.fromhex("0004"), "90 00"), "the attempts are back at 4")
    connection.disconnect()


def reader_state(name):
    """The reader's event state as pcscd reports it."""
    from smartcard.scard import (SCARD_SCOPE_USER, SCARD_STATE_UNAWARE, SCARD_S_SUCCESS, SCardEstablishContext,
                                 SCardGetStatusChange, SCardReleaseContext)
    result, context = SCardEstablishContext(SCARD_SCOPE_USER)
    if result != SCARD_S_SUCCESS:
        return 0
    result, states = SCardGetStatusChange(context, 100, [(name, SCARD_STATE_UNAWARE)])
    SCardReleaseContext(context)
    return states[0][1] if result == SCARD_S_SUCCESS else 0


def reconnect_scenario(stack):
    from smartcard.scard import SCARD_STATE_PRESENT, SCARD_STATE_UNAVAILABLE
    connection = pyscard_connection(stack)
    connection.connect()
    check(transmit(connection, "FF B0 00 00 01")[1] == "90 00", "the card answers before the line goes")
    check(stack.sim_command("unplug") == "ok unplugged", "the virtual reader's line is pulled")
    check(not os.path.exists(stack.tty), "its link is gone")
    failed = False
    try:
        answer = transmit(connection, "FF B0 00 00 01")
        print(f"transmit without the line answered {answer}")
    except Exception as error:  # pyscard's own exception types
        failed = True
        print(f"transmit without the line: {type(error).__name__}")
    check(failed, "a transmit fails")
    wait_for(lambda: reader_state(READER_NAME) & SCARD_STATE_UNAVAILABLE, "pcscd to report the reader unavailable")
    print("ok: presence reports the loss")
    time.sleep(1)  # a few presence polls without the line
    check(stack.sim_command("plug").startswith("ok plugged"), "the line comes back under the same name")
    wait_for(lambda: reader_state(READER_NAME) & SCARD_STATE_PRESENT, "pcscd to see the card again")
    print("ok: the reader is back without a restart of pcscd")
    try:
        connection.disconnect()
    except Exception:  # the old handle went with the line
        pass
    again = pyscard_connection(stack)
    again.connect()
    check(transmit(again, "FF B0 00 00 04") == (bytes.fromhex("A2131091"), "90 00"), "the card answers again")
    again.disconnect()
    check(stack.daemon.poll() is None, "pcscd kept running")


def channel_kind(stack, name):
    from smartcard.scard import (SCARD_PROTOCOL_ANY, SCARD_SCOPE_USER, SCARD_SHARE_DIRECT, SCARD_S_SUCCESS,
                                 SCardConnect, SCardEstablishContext, SCardGetAttrib)
    result, context = SCardEstablishContext(SCARD_SCOPE_USER)
    check(result == SCARD_S_SUCCESS, "a context")
    result, card, _ = SCardConnect(context, name, SCARD_SHARE_DIRECT, 0)
    check(result == SCARD_S_SUCCESS, f"a direct connection to {name}", hex(result & 0xFFFFFFFF))
    result, value = SCardGetAttrib(card, CHANNEL_ID)
    check(result == SCARD_S_SUCCESS and len(value) == 4, f"{name} gives its channel id", hex(result & 0xFFFFFFFF))
    return int.from_bytes(bytes(value), "little") >> 16


def two_readers_scenario(stack, kinds=(SERIAL_CHANNEL, SERIAL_CHANNEL)):
    listing = stack.tool("pcsc_scan", "-r").stdout
    names = [slot_name(0), slot_name(0, reader=1)]
    for name in names:
        check(name in listing, f"pcsc_scan -r lists {name}", listing)
    connections = [pyscard_connection(stack, name) for name in names]
    for connection in connections:
        connection.connect()
    # Interleaved, so each reader's lock and link are its own.
    for round_number in range(3):
        for index, connection in enumerate(connections):
            value = f"{0x10 * index + round_number:02X}"
            check(transmit(connection, "FF 20 00 00 03 FF FF FF")[1] == "90 00", f"reader {index} verifies")
            check(transmit(connection, f"FF D6 00 40 01 {value}")[1] == "90 00", f"reader {index} writes {value}")
            check(transmit(connection, "FF B0 00 40 01") == (bytes.fromhex(value), "90 00"), f"reader {index} reads it")
    for connection in connections:
        connection.disconnect()
    for name, kind in zip(names, kinds):
        check(channel_kind(stack, name) == kind, f"the driver drives {name} over channel kind {kind:#06x}")


def hid_and_serial_scenario(stack):
    """The test driver's in-process HID reader first, yurn-sim's serial one second."""
    two_readers_scenario(stack, (USB_CHANNEL, SERIAL_CHANNEL))


# Each: the card, yurn-sim's other arguments, how many yurn-sims, the run,
# and whether the driver's own HID reader comes first.
SCENARIOS = {"cpu": ("cpu", (), 1, cpu_scenario), "sle4442": ("sle4442", (), 1, sle4442_scenario),
             "removal": ("sle4442", (), 1, removal_scenario), "sam": ("sle4442", ("--sam", "2:sam"), 1, sam_scenario),
             "two-readers": ("sle4442", (), 2, two_readers_scenario),
             "at88sc102": ("at88sc102", (), 1, at88sc102_scenario),
             "reconnect": ("sle4442", (), 1, reconnect_scenario),
             "hid-and-serial": ("sle4442", (), 1, hid_and_serial_scenario, True)}


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in SCENARIOS:
        print(__doc__)
        return 2
    driver, sim, scenario = (os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3])
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        unavailable("not installed: " + ", ".join(missing))
    if subprocess.run(NAMESPACE + ["true"], capture_output=True).returncode != 0:
        unavailable("no mount namespace can be made here")
    card, sim_args, readers, run, *hid_reader = SCENARIOS[scenario]
    stack = Stack(driver, sim, card, sim_args, readers, bool(hid_reader))
    try:
        run(stack)
        status = stack.stop_daemon()
        check(status == 0, "pcscd stops cleanly on SIGTERM", f"exit status {status}")
        return 0
    except Exception as error:  # an assertion, or pyscard's own exceptions
        print(f"FAIL: {type(error).__name__}: {error}")
        stack.close()
        stack.dump_log()
        return 1
    finally:
        stack.close()
        shutil.rmtree(stack.dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
