#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The host's side of the guest lane.

Builds the guest's boot files (build_initramfs.sh), starts one yurn-sim per
guest serial line, boots the guest under qemu (software emulation) with
those lines behind its 8250 UARTs and its FTDI USB-serial adapters, and
reads the guest's console: the guest tests' output, and the requests the
guest makes of the host (pull an adapter, plug it back), carried out
through qemu's monitor. Everything it starts it stops again, by PID,
whatever happens. Exit status: the guest tests' (0 when all passed), 77
where qemu or the kernel package cannot be had (1 under CI=true).
"""
import argparse
import ctypes
import json
import os
import select
import signal
import socket
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
BOOT_LIMIT_S = 60
LANE_LIMIT_S = 480
# The guest asks for the pull just before its long read starts. The reader
# is then told to leave its next request unanswered (so that no reply is
# left on the line for the adapter plugged back), and the adapter goes 1 s
# into the library's 2 s wait for it: the library is waiting in the kernel
# when its line disappears.
STALL_FAULT = "fault silent"
STOP_SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
PULL_DELAY_S = 1.0
FAULTS = ["--fault", "bad-check", "--fault", "wrong-start:1"]

# The readers behind the guest's lines (tests/guest/guest_env.h has the
# same layout): ttyS1..3 on the UARTs, USB ports 1..4 on the xHCI hub.
READERS = [
    ("ttyS1", ["--card", "sle4442", "--baud", "9600"]),
    ("ttyS2", ["--card", "at24c64", "--pace"]),
    ("ttyS3", ["--card", "sle4442"] + FAULTS),
    ("usb1", ["--card", "sle4442", "--baud", "9600"]),
    ("usb2", ["--card", "at24c64", "--pace"]),
    ("usb3", ["--card", "sle4442"] + FAULTS),
    ("usb4", ["--card", "sle4442"]),  # pcscd's reader
]


class Stop(Exception):
    """A signal asked the lane to stop."""


def on_signal(number, _frame):
    raise Stop(f"signal {number}")


def die_with_parent():
    # Should this script be killed outright, the kernel stops its children.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def signal_group(process, number):
    """Signals the process and what it started (its own process group)."""
    try:
        os.killpg(process.pid, number)
    except ProcessLookupError:
        pass


class Processes:
    """Every process the lane started, each the leader of its own process
    group, stopped by that group's id at the end: what a child started in
    turn (the build's apt-get, cpio and gzip) stops with it."""

    def __init__(self):
        self.started = []
        self.readers = {}  # name -> its yurn-sim, whose console is our pipe

    def start(self, argv, **kwargs):
        process = subprocess.Popen(argv, preexec_fn=die_with_parent, start_new_session=True, **kwargs)
        self.started.append(process)
        return process

    def stop_all(self):
        # A second Ctrl-C must not cut the stopping short (it is bounded).
        for number in STOP_SIGNALS:
            signal.signal(number, signal.SIG_IGN)
        for process in self.started:
            signal_group(process, signal.SIGTERM)
        deadline = time.monotonic() + 5
        for process in self.started:
            try:
                process.wait(timeout=max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                signal_group(process, signal.SIGKILL)
                process.wait()


def start_reader(processes, sim, work, name, arguments):
    """yurn-sim on a new pseudo-terminal; returns the slave's path."""
    out = work / f"sim-{name}.out"
    with open(out, "w") as sink:
        processes.readers[name] = processes.start([sim, "--log", str(work / f"sim-{name}.log")] + arguments,
                                                  stdin=subprocess.PIPE, stdout=sink, stderr=subprocess.STDOUT)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        first = out.read_text().split("\n", 1)
        if len(first) == 2 and first[0].startswith("/dev/"):
            return first[0]
        time.sleep(0.02)
    raise RuntimeError(f"yurn-sim for {name} did not start: {out.read_text()}")


def qemu_command(boot, ptys, monitor, filter_text):
    usb_ports = sorted(int(name[3:]) for name in ptys if name.startswith("usb"))
    append = f"console=ttyS0 quiet panic=-1 yurn.usb={len(usb_ports)}"
    if filter_text:
        append += f" yurn.filter={filter_text}"
    command = ["qemu-system-x86_64", "-accel", "tcg", "-m", "512", "-nodefaults", "-display", "none",
               "-no-reboot", "-kernel", str(boot / "vmlinuz"), "-initrd", str(boot / "initramfs.gz"),
               "-append", append, "-qmp", f"unix:{monitor},server,nowait", "-serial", "stdio"]
    for uart in ("ttyS1", "ttyS2", "ttyS3"):
        command += ["-chardev", f"serial,id={uart},path={ptys[uart]}", "-serial", f"chardev:{uart}"]
    command += ["-device", "qemu-xhci,id=xhci"]
    for port in usb_ports:
        adapter = ",".join(f"{key}={value}" for key, value in usb_adapter_arguments(port).items() if key != "driver")
        command += ["-chardev", f"serial,id=usb{port},path={ptys[f'usb{port}']}", "-device", f"usb-serial,{adapter}"]
    return command


class Monitor:
    """qemu's machine protocol (QMP) on a unix socket."""

    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.settimeout(10)
        self.socket.connect(str(path))
        self.replies = self.socket.makefile("r")
        self.events = []
        json.loads(self.replies.readline())  # the greeting
        self.execute("qmp_capabilities")

    def execute(self, command, **arguments):
        """Runs a command; its return value (events in between are kept)."""
        self.socket.sendall(json.dumps({"execute": command, "arguments": arguments}).encode() + b"\n")
        while True:
            reply = self.next_message()
            if "error" in reply:
                raise RuntimeError(f"qemu refused {command}: {reply['error'].get('desc')}")
            if "return" in reply:
                return reply["return"]
            self.events.append(reply)

    def next_message(self):
        line = self.replies.readline()
        if not line:
            raise RuntimeError("qemu closed its monitor")
        return json.loads(line)

    def wait_for_deletion(self, device):
        """Until the guest has let the device go (qemu then frees its chardev)."""
        def deleted(message):
            return message.get("event") == "DEVICE_DELETED" and message.get("data", {}).get("device") == device
        while not any(deleted(event) for event in self.events):
            self.events.append(self.next_message())
        self.events = [event for event in self.events if not deleted(event)]

    def close(self):
        self.replies.close()
        self.socket.close()


class Console:
    """The guest's console, a line at a time, with a deadline."""

    def __init__(self, stream):
        self.stream = stream
        self.pending = b""

    def lines(self, deadline):
        while True:
            while b"\n" in self.pending:
                line, self.pending = self.pending.split(b"\n", 1)
                yield line.decode(errors="replace").rstrip("\r")
            left = deadline() - time.monotonic()
            if left <= 0:
                raise TimeoutError("the guest did not finish in time")
            ready, _, _ = select.select([self.stream], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.stream.fileno(), 65536)
            if not chunk:
                if self.pending:
                    yield self.pending.decode(errors="replace")
                return
            self.pending += chunk


def usb_adapter_arguments(port):
    return {"driver": "usb-serial", "id": f"usb{port}", "chardev": f"usb{port}", "bus": "xhci.0", "port": str(port)}


def act_on(request, monitor, processes):
    """A request of the guest: "pull N", "pull-while-waiting N" or "plug N"
    (USB port N)."""
    verb, port = request.split()
    if verb in ("pull", "pull-while-waiting"):
        if verb == "pull-while-waiting":
            reader = processes.readers[f"usb{port}"]
            reader.stdin.write(f"{STALL_FAULT}\n".encode())
            reader.stdin.flush()
            time.sleep(PULL_DELAY_S)
        monitor.execute("device_del", id=f"usb{port}")
        monitor.wait_for_deletion(f"usb{port}")
    elif verb == "plug":
        monitor.execute("device_add", **usb_adapter_arguments(int(port)))
    else:
        raise RuntimeError(f"unknown request from the guest: {request}")
    print(f"host| {request}: done", flush=True)


def run(args, processes):
    started = time.monotonic()
    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    boot = work / "boot"
    build = processes.start(["bash", str(HERE / "build_initramfs.sh"), str(boot), str(work / "cache")] + args.programs)
    if build.wait() != 0:
        return build.returncode
    built = time.monotonic()

    ptys = {name: start_reader(processes, args.sim, work, name, arguments) for name, arguments in READERS}
    monitor = work / "monitor.sock"
    if monitor.exists():
        monitor.unlink()
    qemu = processes.start(qemu_command(boot, ptys, monitor, os.environ.get("YURN_GUEST_FILTER", "")),
                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    booted = None
    guest_uptime = None
    guest_status = None
    monitor_link = None

    def deadline():
        lane_end = started + LANE_LIMIT_S
        return lane_end if booted else min(lane_end, built + BOOT_LIMIT_S)

    try:
        for line in Console(qemu.stdout).lines(deadline):
            print(f"guest| {line}", flush=True)
            if line.startswith("@@guest ready "):
                booted = time.monotonic()
                guest_uptime = line.split()[2]
            elif line.startswith("@@guest host "):
                monitor_link = monitor_link or Monitor(monitor)
                act_on(line[len("@@guest host "):], monitor_link, processes)
            elif line.startswith("@@guest exit "):
                guest_status = int(line.split()[2])
    finally:
        if monitor_link:
            monitor_link.close()
    qemu.wait(timeout=30)
    ended = time.monotonic()
    if booted is None:
        print("guest lane: the guest did not boot", flush=True)
        return 1
    print(f"guest lane: initramfs {built - started:.1f} s, qemu start to tests {booted - built:.1f} s "
          f"(the guest's uptime then: {guest_uptime} s), tests and power-off {ended - booted:.1f} s, "
          f"whole lane {ended - started:.1f} s", flush=True)
    if guest_status is None:
        print("guest lane: the guest tests did not report their end", flush=True)
        return 1
    return guest_status


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--work", required=True, help="working directory (boot files, logs, kernel cache)")
    parser.add_argument("--sim", required=True, help="the yurn-sim program")
    parser.add_argument("--programs", nargs="+", required=True,
                        help="the guest's programs: the tests first, then the uhid reader and the CLI")
    args = parser.parse_args()
    for number in STOP_SIGNALS:
        signal.signal(number, on_signal)
    processes = Processes()
    try:
        return run(args, processes)
    except (Stop, TimeoutError, subprocess.TimeoutExpired, RuntimeError, OSError) as problem:
        print(f"guest lane: {problem}", flush=True)
        return 1
    finally:
        processes.stop_all()


if __name__ == "__main__":
    sys.exit(main())
