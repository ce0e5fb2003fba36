# SPDX-License-Identifier: MIT
"""bytes in and out of the ctypes arrays the exports take, and the ABI's widths."""
import ctypes

INT16_RANGE = range(-(1 << 15), 1 << 15)


def to_array(data):
    """A copy of `data` (bytes, bytearray or any buffer) the library may read."""
    data = bytes(data)
    return (ctypes.c_uint8 * len(data)).from_buffer_copy(data)


def new_array(size):
    return (ctypes.c_uint8 * size)()


def int16(value, what):
    """`value` when the 16-bit argument holds it: ctypes would cut it silently."""
    if value not in INT16_RANGE:
        raise ValueError(f"{what} {value} does not fit the library's 16-bit argument")
    return value
