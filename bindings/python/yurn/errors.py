# SPDX-License-Identifier: MIT
"""A negative status as an exception, with the library's own text."""
from .library import chosen


class YurnError(Exception):
    """A call returned a negative status: `code` and the library's `text` for it."""

    def __init__(self, code, text):
        super().__init__(f"{text} ({code})")
        self.code = code
        self.text = text


def status_text(code, library=None):
    """The library's short English text of a status."""
    return chosen(library).yurn_status_text(code).decode("ascii")


def check(result, library):
    """`result` when it is not negative; YurnError otherwise."""
    if result < 0:
        raise YurnError(result, status_text(result, library))
    return result
