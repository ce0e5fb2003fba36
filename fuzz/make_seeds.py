#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/).

Each seed is what its target reads: a selector byte, then reply blocks,
each a 2-byte length (high byte first) and its bytes (the parallel target:
register reads instead). Inputs the fuzzers found are added to the folders
beside these, under their own names.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
# Calls in fuzz/spread_calls.cpp; the selector's top bit runs one over HID.
SPREAD_CALLS = 48
SPREAD_OVER_HID = 0x80
# The request fuzz_parallel_receive sends: 12 bytes.
PARALLEL_REQUEST = 12
READY = 0x80


def reply(status, data):
    frame = bytes([0x55, status, len(data) >> 8, len(data) & 0xFF]) + bytes(data)
    check = 0
    for b in frame:
        check ^= b
    return frame + bytes([check])


def blocks(*replies):
    out = b""
    for r in replies:
        out += bytes([len(r) >> 8, len(r) & 0xFF]) + r
    return out


def hid_reports(frame, length=255):
    out = b""
    piece = length - 1
    for at in range(0, len(frame), piece):
        out += (bytes([6]) + frame[at:at + piece]).ljust(length, b"\0")
    return out


def write(target, name, data):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def byte_link_seeds():
    good = reply(0, range(16))
    for path, label in enumerate(["ordinary", "long", "bulk"]):
        write("byte_link_receive", f"{label}-good", bytes([path]) + blocks(good, good))
        write("byte_link_receive", f"{label}-status", bytes([path]) + blocks(reply(0x83, b""), good))
        write("byte_link_receive", f"{label}-wrong-start", bytes([path]) + blocks(b"\xAA" + good[1:], good))
        write("byte_link_receive", f"{label}-bad-check", bytes([path]) + blocks(good[:-1] + b"\0", good))
        write("byte_link_receive", f"{label}-length-beyond-buffer", bytes([path]) + blocks(b"\x55\x00\xFF\xFF\x00", good))
        write("byte_link_receive", f"{label}-truncated", bytes([path]) + blocks(good[:7], good))


def hid_seeds():
    long_reply = reply(0, bytes(range(256)) + bytes(44))
    for selector, length in enumerate([255, 155, 1000, 40]):
        clipped = min(length, 300)
        write("hid_receive", f"len{length}-good", bytes([selector]) + blocks(hid_reports(long_reply, clipped), hid_reports(reply(0, b"\1"), clipped)))
    not_ready = bytes([6, 0x60]).ljust(255, b"\0")
    write("hid_receive", "not-ready-then-good", bytes([0]) + blocks(not_ready + hid_reports(long_reply)))
    write("hid_receive", "wrong-report-number", bytes([0]) + blocks(b"\x07" + hid_reports(long_reply)[1:], hid_reports(long_reply)))
    write("hid_receive", "bad-check", bytes([0]) + blocks(hid_reports(long_reply[:-1] + b"\0")))


def spread_seeds():
    piece = reply(0, bytes([0x5A]) * 144)
    for call in range(SPREAD_CALLS):
        write("spread", f"call{call:02}-pieces", bytes([call]) + blocks(*[piece] * 12))
        write("spread", f"call{call:02}-no-data", bytes([call]) + blocks(*[reply(0, b"")] * 4))
        hid = bytes([call | SPREAD_OVER_HID])
        write("spread", f"hid-call{call:02}-pieces", hid + blocks(*[hid_reports(piece)] * 12))
        write("spread", f"hid-call{call:02}-no-data", hid + blocks(*[hid_reports(reply(0, b""))] * 4))


def parallel_send_reads(count=PARALLEL_REQUEST):
    """The status reads that take a request: ready, then taken, each byte."""
    return bytes([READY, 0x00]) * count


def parallel_reply_reads(frame, byte_wide):
    """The register reads that hand over a reply frame. The first byte's
    levels and values are read three times, later bytes' once."""
    out = b""
    for index, value in enumerate(frame):
        n = 3 if index == 0 else 1
        if byte_wide:
            out += bytes([READY] * n + [value] * n + [0x00] * n)
        else:
            for nibble in (value & 0x0F, value >> 4):
                out += bytes([READY] * n + [READY | nibble << 3] * n + [0x00] * n)
    return out


def parallel_seeds():
    good = reply(0, range(16))
    for byte_wide, variant in enumerate(["nibble", "byte"]):
        for wait, label in enumerate(["ordinary", "long", "bulk"]):
            selector = bytes([byte_wide | wait << 1])
            exchange = lambda frame: parallel_send_reads() + parallel_reply_reads(frame, byte_wide)
            write("parallel_receive", f"{variant}-{label}-good", selector + exchange(good) + exchange(good))
        selector = bytes([byte_wide])
        write("parallel_receive", f"{variant}-status", selector + exchange(reply(0x83, b"")) + exchange(good))
        write("parallel_receive", f"{variant}-bad-check", selector + exchange(good[:-1] + b"\0") + exchange(good))
        write("parallel_receive", f"{variant}-wrong-start", selector + exchange(b"\xAA" + good[1:]))
        write("parallel_receive", f"{variant}-truncated", selector + exchange(good[:7]))
        write("parallel_receive", f"{variant}-dead-line", selector + parallel_send_reads())
        # One read of the ready level in the first wait is a glitch, not a byte.
        glitch = bytes([READY, 0x00]) + parallel_reply_reads(good, byte_wide)
        write("parallel_receive", f"{variant}-glitch-then-good", selector + parallel_send_reads() + glitch)


def text_seeds():
    for name, count, text in [("asc-hex", 2, b"a1ff"), ("not-hex", 1, b"1G"), ("checked", 6, b"01027F"),
                              ("odd-length", 5, b"0102FF"), ("negative", -1, b"00"), ("long", 600, b"AB" * 300)]:
        write("text_helpers", name, (count & 0xFFFF).to_bytes(2, "big") + text)


if __name__ == "__main__":
    byte_link_seeds()
    hid_seeds()
    parallel_seeds()
    spread_seeds()
    text_seeds()
