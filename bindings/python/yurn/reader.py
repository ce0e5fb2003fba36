# SPDX-License-Identifier: MIT
"""A reader session: open, the reader's commands, the memory cards by name."""
import ctypes
import os
import re

from . import _api
from .buffers import int16, new_array, to_array
from .errors import CodeRefused, check
from .library import chosen

DEFAULT_SPEED = 115200
VERSION_LENGTH = 18

# The exports a card name leads to take (handle, address, count, buffer) or
# (handle, length, code); a card whose calls take zones or pages is not one
# of these and is refused by name.
_BUFFER = ctypes.POINTER(ctypes.c_uint8)
TRANSFER_ARGUMENTS = (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, _BUFFER)
CODE_ARGUMENTS = (ctypes.c_int32, ctypes.c_int16, _BUFFER)
COUNTER_ARGUMENTS = (ctypes.c_int32, ctypes.POINTER(ctypes.c_int16))
# "sle4442" -> 4442, "at24c64" -> 24c64, "93c46a" and "2042" as they are.
_MAKER_PREFIX = re.compile(r"^[a-z]+(?=\d)")
# Cards whose calls count addresses and lengths in 16-bit words (two bytes
# of the buffer each), as the header says of them; every other card counts bytes.
WORD_BYTES = 2
WORD_ORGANISED = frozenset({"93c46a"})


def export_for(operation, card, arguments):
    """The export name of `operation` (srd, swr, csc) for a card name."""
    name = f"{operation}_{_MAKER_PREFIX.sub('', card.lower())}"
    signature = _api.SIGNATURES.get(name)
    if signature is None or signature[1] != arguments:
        raise ValueError(f"{card}: no {operation}_ call of the form {operation}_4442 for this card")
    return name


def unit_bytes(card):
    """Buffer bytes per unit of address and count: a word or a byte."""
    return WORD_BYTES if card.lower() in WORD_ORGANISED else 1


class Reader:
    """A session with the reader on `device` (a path: ic_init_dev) or `port`
    (a number: ic_init), closed by close() or on leaving a with block.
    `burst` sends each request in one write (ic_send_mode) on a serial port."""

    def __init__(self, device=None, port=None, speed=DEFAULT_SPEED, library=None, burst=False):
        if (device is None) == (port is None):
            raise ValueError("give a device or a port")
        self._library = chosen(library)
        if device is not None:
            opened = self._library.ic_init_dev(os.fsencode(device), speed)
        else:
            opened = self._library.ic_init(int16(port, "port"), speed)
        self.handle = check(opened, self._library)
        if burst:
            self._switch_to_whole_requests()

    def _switch_to_whole_requests(self):
        try:
            self._call("ic_send_mode", _api.YURN_SEND_WHOLE)
        except BaseException:
            self._library.ic_exit(self.handle)
            self.handle = None
            raise

    def close(self):
        """ic_exit, once; a failure to close raises YurnError."""
        handle, self.handle = self.handle, None
        if handle is not None:
            check(self._library.ic_exit(handle), self._library)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def _call(self, name, *arguments):
        if self.handle is None:
            raise ValueError("the reader is closed")
        return check(getattr(self._library, name)(self.handle, *arguments), self._library)

    def version(self):
        """The reader's version text (srd_ver), without its trailing zero bytes."""
        text = new_array(VERSION_LENGTH)
        self._call("srd_ver", VERSION_LENGTH, text)
        return bytes(text).rstrip(b"\0")

    def card_state(self):
        """get_status: 0 without a card, else the reader's card state."""
        state = ctypes.c_int16()
        self._call("get_status", ctypes.byref(state))
        return state.value

    def read(self, card, address, count):
        """`count` units (bytes, words on a 93c46a) of a memory card from
        `address` (srd_ of the card), as bytes."""
        name = export_for("srd", card, TRANSFER_ARGUMENTS)
        data = new_array(max(int16(count, "count"), 0) * unit_bytes(card))
        self._call(name, int16(address, "address"), count, data)
        return bytes(data)

    def write(self, card, address, data):
        """Writes bytes to a memory card at `address` (swr_ of the card); on
        a 93c46a the address is a word's and the data whole words."""
        name = export_for("swr", card, TRANSFER_ARGUMENTS)
        units, rest = divmod(len(data), unit_bytes(card))
        if rest:
            raise ValueError(f"{card}: {len(data)} bytes are not whole words of {WORD_BYTES}")
        self._call(name, int16(address, "address"), int16(units, "length"), to_array(data))

    def present_code(self, card, code):
        """Presents a card's secure code (csc_ of the card). A code the card
        refuses raises CodeRefused with the attempts its counter (rsct_)
        then has left."""
        name = export_for("csc", card, CODE_ARGUMENTS)
        if self.handle is None:
            raise ValueError("the reader is closed")
        result = getattr(self._library, name)(self.handle, int16(len(code), "code length"), to_array(code))
        if result == _api.YURN_NOT_THIS_CARD:
            left = self._attempts_left(card)
            if left is not None:
                raise CodeRefused(result, left)
        check(result, self._library)

    def _attempts_left(self, card):
        """The card's attempt counter, or None where it has none or it cannot be read."""
        try:
            name = export_for("rsct", card, COUNTER_ARGUMENTS)
        except ValueError:
            return None
        left = ctypes.c_int16()
        if getattr(self._library, name)(self.handle, ctypes.byref(left)) != 0:
            return None
        return left.value
