# SPDX-License-Identifier: MIT
"""The YURN_32 smart-card reader library from Python (ctypes).

    with yurn.Reader(device="/dev/ttyUSB0") as reader:
        reader.present_code("sle4442", b"\\xff\\xff\\xff")
        reader.write("sle4442", 32, b"\\xca\\xfe")

yurn._api holds every export's types and the header's constants (YURN_*),
generated from the header; yurn.load() gives the bound library itself.
"""
from . import _api, cipher, des
from .errors import CodeRefused, YurnError, status_text
from .library import load
from .reader import Reader

__version__ = "1.0.0"

# The status codes and sizes of the header, as yurn.YURN_BAD_LENGTH.
globals().update({name: value for name, value in vars(_api).items() if name.startswith("YURN_")})
