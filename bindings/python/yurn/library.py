# SPDX-License-Identifier: MIT
"""Loading the library, every export bound with its ctypes types."""
import ctypes
import os
import sys

from . import _api

ENVIRONMENT_VARIABLE = "YURN_LIBRARY"
WINDOWS_NAME = "YURN_32.dll"
# The SONAME first: the unversioned name comes only with development files.
POSIX_NAMES = ("libyurn_32.so.1", "libyurn_32.so")

_default = None


def _loader():
    # The DLL's exports are __stdcall (a 32-bit Python is needed for it).
    return ctypes.WinDLL if sys.platform == "win32" else ctypes.CDLL


def load(path=None):
    """The library from `path`, else from $YURN_LIBRARY, else by the system's search."""
    path = path or os.environ.get(ENVIRONMENT_VARIABLE)
    loader = _loader()
    if path:
        return _api.bind(loader(os.fspath(path)))
    failures = []
    for name in (WINDOWS_NAME,) if sys.platform == "win32" else POSIX_NAMES:
        try:
            return _api.bind(loader(name))
        except OSError as error:
            failures.append(str(error))
    raise OSError(f"the YURN_32 library was not found ({'; '.join(failures)}): "
                  f"give its path or set {ENVIRONMENT_VARIABLE}")


def default():
    """The library of load(), loaded once for the process."""
    global _default
    if _default is None:
        _default = load()
    return _default


def chosen(library):
    """A loaded library, a path to one, or None for the default."""
    if library is None:
        return default()
    if isinstance(library, (str, bytes, os.PathLike)):
        return load(library)
    return library
