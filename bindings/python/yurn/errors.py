# SPDX-License-Identifier: MIT
"""A negative status as an exception, with the library's own text."""
from .library import chosen


class YurnError(Exception):
    """A call returned a negative status: `code` and the library's `text` for it."""

    def __init__(self, code, text):
        super().__init__(f"{text} ({code})")
        self.code = code
        self.text = text


class CodeRefused(YurnError):
    """The card refused a presented code; `attempts_left` is what its
    counter then read (0: the card is locked)."""

    def __init__(self, code, attempts_left):
        if attempts_left == 0:
            text = "the card is locked (no attempts left)"
        else:
            text = f"code refused, {attempts_left} attempt{'' if attempts_left == 1 else 's'} left"
        super().__init__(code, text)
        self.attempts_left = attempts_left


def status_text(code, library=None):
    """The library's short English text of a status."""
    return chosen(library).yurn_status_text(code).decode("ascii")


def check(result, library):
    """`result` when it is not negative; YurnError otherwise."""
    if result < 0:
        raise YurnError(result, status_text(result, library))
    return result
