# SPDX-License-Identifier: MIT
"""The authentication cipher of the AT88SC1608 and AT88SC153 (SetInit,
Authenticate): one state for the process, as in the library."""
from .buffers import new_array, to_array
from .errors import check
from .library import chosen

BLOCK_SIZE = 8


def _block(data, what):
    if len(data) != BLOCK_SIZE:
        raise ValueError(f"{what} holds {len(data)} bytes, not {BLOCK_SIZE}")
    return to_array(data)


def set_init(a, b, c, library=None):
    """Clears the cipher's state and takes three 8-byte blocks."""
    library = chosen(library)
    check(library.SetInit(_block(a, "a"), _block(b, "b"), _block(c, "c")), library)


def authenticate(library=None):
    """The next two 8-byte results; a second call goes on from the first."""
    library = chosen(library)
    out1, out2 = new_array(BLOCK_SIZE), new_array(BLOCK_SIZE)
    check(library.Authenticate(out1, out2), library)
    return bytes(out1), bytes(out2)
