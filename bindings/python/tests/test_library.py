# SPDX-License-Identifier: MIT
"""Loading, the generated declarations, the status texts, DES and the cipher."""
import ctypes

import pytest

import yurn
from yurn import _api


def test_every_declared_export_is_bound_with_its_types(library):
    assert len(_api.SIGNATURES) > 0
    for name, (restype, argtypes) in _api.SIGNATURES.items():
        function = getattr(library, name)
        assert (function.restype, tuple(function.argtypes)) == (restype, argtypes), name


def test_the_declarations_have_the_header_widths():
    buffer = ctypes.POINTER(ctypes.c_uint8)
    assert _api.SIGNATURES["srd_4442"] == (ctypes.c_int16, (ctypes.c_int32, ctypes.c_int16, ctypes.c_int16, buffer))
    assert _api.SIGNATURES["ic_init_dev"] == (ctypes.c_int32, (ctypes.c_char_p, ctypes.c_int32))
    assert _api.SIGNATURES["yurn_status_text"] == (ctypes.c_char_p, (ctypes.c_int16,))
    assert _api.SIGNATURES["DES_Encrypt"][0] is ctypes.c_uint32


def test_an_explicit_path_comes_before_the_environment(library, monkeypatch):
    path = library._name
    monkeypatch.setenv(yurn.library.ENVIRONMENT_VARIABLE, "/nonexistent/libyurn_32.so")
    assert yurn.load(path).lib_ver is not None
    with pytest.raises(OSError):
        yurn.load()
    monkeypatch.setenv(yurn.library.ENVIRONMENT_VARIABLE, path)
    assert yurn.load()._name == path


@pytest.mark.parametrize("code, text", [
    (yurn.YURN_OK, "success"),
    (yurn.YURN_BAD_LENGTH, "bad length"),
    (yurn.YURN_NULL_BUFFER, "null buffer"),
    (-0x99, "reader status 0x99"),
    (-256, "unknown code"),
])
def test_status_texts_are_the_librarys(library, code, text):
    assert yurn.status_text(code, library) == text


DES_KEY = bytes.fromhex("133457799BBCDFF1")


def test_des_encrypts_a_known_block_and_back(library):
    ciphertext = yurn.des.encrypt(DES_KEY, bytes.fromhex("0123456789ABCDEF"), library)
    assert ciphertext == bytes.fromhex("85E813540F0AB405")
    assert yurn.des.decrypt(DES_KEY, ciphertext, library) == bytes.fromhex("0123456789ABCDEF")


def test_des_pads_the_last_block_with_zero_bytes(library):
    data = bytes(range(9))
    ciphertext = yurn.des.encrypt(DES_KEY, data, library)
    assert len(ciphertext) == 16
    assert yurn.des.decrypt(DES_KEY, ciphertext, library) == data + bytes(7)


def test_the_cipher_goes_on_from_its_last_state(library):
    yurn.cipher.set_init(bytes(range(1, 9)), bytes(range(0x11, 0x19)), bytes(range(0x21, 0x29)), library)
    assert yurn.cipher.authenticate(library) == (bytes.fromhex("0F4CC43CE8ADA76E"), bytes.fromhex("970E88E6CB7580BB"))
    assert yurn.cipher.authenticate(library) == (bytes.fromhex("59ED033005792CFA"), bytes.fromhex("15AFE5D4A125FD4F"))


def test_the_cipher_takes_only_8_byte_blocks(library):
    with pytest.raises(ValueError):
        yurn.cipher.set_init(bytes(8), bytes(7), bytes(8), library)


# asc_hex upper-cases its text in place, lib_ver and hex_asc write theirs:
# a bytes object (immutable, perhaps shared) is refused, a buffer written.
@pytest.mark.parametrize("call", [
    lambda lib, text: lib.asc_hex(text, (ctypes.c_uint8 * 1)(), 1),
    lambda lib, text: lib.lib_ver(text),
    lambda lib, text: lib.hex_asc((ctypes.c_uint8 * 1)(0xAB), text, 1),
    lambda lib, text: lib.comm_bcc(2, text),
])
def test_a_text_the_library_writes_must_be_a_buffer(library, call):
    text = bytes.fromhex("61620000")
    with pytest.raises(ctypes.ArgumentError):
        call(library, text)
    assert text == b"ab\0\0"


def test_a_text_buffer_is_written_in_place(library):
    text, out = ctypes.create_string_buffer(b"ab"), (ctypes.c_uint8 * 1)()
    assert library.asc_hex(text, out, 1) == yurn.YURN_OK
    assert (text.value, bytes(out)) == (b"AB", b"\xab")
    version = ctypes.create_string_buffer(20)
    assert library.lib_ver(version) == yurn.YURN_OK
    assert version.value == b"RDP###DRVSFT-V9.40B"
