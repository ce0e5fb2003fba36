# SPDX-License-Identifier: MIT
"""DES in ECB mode by the library (DES_Encrypt, DES_Decrypt)."""
from .buffers import int16, new_array, to_array
from .library import chosen

BLOCK_SIZE = 8


def _padded(length):
    return -(-length // BLOCK_SIZE) * BLOCK_SIZE


def _run(function, key, data):
    out = new_array(_padded(len(data)))
    written = function(to_array(key), int16(len(key), "key length"), to_array(data), len(data), out)
    return bytes(out[:written])


def encrypt(key, data, library=None):
    """`data` encrypted, its last block padded with zero bytes."""
    return _run(chosen(library).DES_Encrypt, key, data)


def decrypt(key, data, library=None):
    return _run(chosen(library).DES_Decrypt, key, data)
