# SPDX-License-Identifier: MIT
"""The high level against yurn-sim on a pseudo-terminal."""
import pytest

import yurn

SLE4442_CODE = b"\xff\xff\xff"
AT24C64_SIZE = 8192
WORDS_OF_93C46A = 64


def test_a_reader_opens_and_gives_its_version(library, start_sim):
    device = start_sim("--reader-version", "PYTHON-TEST")
    with yurn.Reader(device=device, library=library) as reader:
        assert reader.handle >= 0
        assert reader.version() == b"PYTHON-TEST"


def test_card_state_tells_an_empty_reader_from_one_with_a_card(library, start_sim):
    with yurn.Reader(device=start_sim(), library=library) as reader:
        assert reader.card_state() == 0
    with yurn.Reader(device=start_sim("--card", "sle4442"), library=library) as reader:
        assert reader.card_state() != 0


def test_an_sle4442_takes_a_write_once_its_code_is_presented(library, start_sim):
    with yurn.Reader(device=start_sim("--card", "sle4442"), library=library) as reader:
        # The card's identification bytes at 6 and 7.
        assert reader.read("sle4442", 0, 8)[6:] == b"\x81\x15"
        reader.write("sle4442", 32, b"\xca\xfe")
        assert reader.read("sle4442", 32, 2) == b"\xff\xff"
        reader.present_code("sle4442", SLE4442_CODE)
        reader.write("sle4442", 32, b"\xca\xfe")
        assert reader.read("sle4442", 30, 6) == b"\xff\xff\xca\xfe\xff\xff"


def test_an_at24c64_is_written_and_read_whole(library, start_sim):
    data = bytes((i * 7 + 3) & 0xFF for i in range(AT24C64_SIZE))
    with yurn.Reader(device=start_sim("--card", "at24c64"), library=library) as reader:
        reader.write("at24c64", 0, data)
        assert reader.read("at24c64", 0, AT24C64_SIZE) == data


def test_burst_sends_whole_requests_with_the_same_results(library, start_sim):
    data = bytes((i * 11 + 5) & 0xFF for i in range(600))
    with yurn.Reader(device=start_sim("--card", "at24c64", "--pace"), library=library, burst=True) as reader:
        reader.write("at24c64", 100, data)
        assert reader.read("at24c64", 100, len(data)) == data
        assert library.ic_send_mode(reader.handle, 2) == yurn.YURN_BAD_LENGTH


def test_a_93c46a_is_addressed_and_counted_in_words_of_two_bytes(library, start_sim):
    data = bytes((i * 5 + 1) & 0xFF for i in range(2 * WORDS_OF_93C46A))
    with yurn.Reader(device=start_sim("--card", "93c46a"), library=library) as reader:
        reader.write("93c46a", 0, data)
        assert reader.read("93c46a", 0, WORDS_OF_93C46A) == data
        assert reader.read("93c46a", 10, 1) == data[20:22]
        reader.write("93c46a", 63, b"\x12\x34")
        assert reader.read("93c46a", 62, 2) == data[124:126] + b"\x12\x34"
        with pytest.raises(ValueError):
            reader.write("93c46a", 0, b"\x01\x02\x03")  # half a word at the end


def test_a_refused_code_says_the_attempts_left_then_that_the_card_is_locked(library, start_sim):
    with yurn.Reader(device=start_sim("--card", "sle4442"), library=library) as reader:
        for left, text in [(2, "code refused, 2 attempts left"), (1, "code refused, 1 attempt left"),
                           (0, "the card is locked (no attempts left)")]:
            with pytest.raises(yurn.CodeRefused) as raised:
                reader.present_code("sle4442", b"\x01\x02\x03")
            assert (raised.value.code, raised.value.attempts_left, raised.value.text) == (
                yurn.YURN_NOT_THIS_CARD, left, text)
        # Locked: the right code is refused too.
        with pytest.raises(yurn.CodeRefused) as raised:
            reader.present_code("sle4442", SLE4442_CODE)
        assert raised.value.attempts_left == 0
        assert isinstance(raised.value, yurn.YurnError)


@pytest.mark.parametrize("call, code, text", [
    (lambda r: r.read("sle4442", 0, 0), yurn.YURN_BAD_LENGTH, "bad length"),
    (lambda r: r.read("sle4442", 256, 1), yurn.YURN_BAD_ADDRESS, "bad address"),
    (lambda r: r.present_code("sle4442", b"\xff\xff"), yurn.YURN_BAD_LENGTH, "bad length"),
    (lambda r: r.read("at24c64", 0, 4), yurn.YURN_NO_CARD_86, "no card in the reader"),
])
def test_a_refused_call_raises_its_code_and_text(library, start_sim, call, code, text):
    sim_card = () if code == yurn.YURN_NO_CARD_86 else ("--card", "sle4442")
    with yurn.Reader(device=start_sim(*sim_card), library=library) as reader:
        with pytest.raises(yurn.YurnError) as raised:
            call(reader)
    assert (raised.value.code, raised.value.text) == (code, text)
    assert str(raised.value) == f"{text} ({code})"


def test_a_reader_status_comes_back_negated_with_its_number(library, start_sim):
    device = start_sim("--card", "at24c64", "--fault", "status:0:0x99")
    with yurn.Reader(device=device, library=library) as reader:
        with pytest.raises(yurn.YurnError) as raised:
            reader.read("at24c64", 0, 4)
        assert (raised.value.code, raised.value.text) == (-0x99, "reader status 0x99")
        # The fault was for one reply: the next read succeeds.
        assert reader.read("at24c64", 0, 4) == b"\xff" * 4


def test_leaving_the_with_block_closes_the_port(library, start_sim):
    device = start_sim()
    with yurn.Reader(device=device, library=library) as reader:
        with pytest.raises(yurn.YurnError) as raised:
            yurn.Reader(device=device, library=library)
        assert raised.value.code == yurn.YURN_PORT_BUSY
    assert reader.handle is None
    with pytest.raises(ValueError):
        reader.version()
    with yurn.Reader(device=device, library=library) as again:
        assert again.version()


def test_a_device_that_does_not_exist_raises_no_link(library):
    with pytest.raises(yurn.YurnError) as raised:
        yurn.Reader(device="/nonexistent/tty", library=library)
    assert raised.value.code == yurn.YURN_NO_LINK


@pytest.mark.parametrize("call", [
    lambda r: r.read("sle4442", 0, 1 << 16),          # would reach the library as a count of 0
    lambda r: r.read("sle4442", 1 << 16, 1),          # as address 0
    lambda r: r.write("sle4442", -(1 << 15) - 1, b"\x00"),
    lambda r: r.read("at88sc102", 0, 1),              # its calls take a zone
    lambda r: r.read("reader", 0, 1),
    lambda r: r.present_code("at24c64", b"\x00"),     # no code on the card
])
def test_arguments_the_calls_cannot_take_are_refused_before_any_call(library, start_sim, call):
    with yurn.Reader(device=start_sim("--card", "sle4442"), library=library) as reader:
        with pytest.raises(ValueError):
            call(reader)
        assert reader.read("sle4442", 6, 2) == b"\x81\x15"


@pytest.mark.parametrize("arguments", [{}, {"device": "/dev/null", "port": 0}])
def test_a_reader_needs_a_device_or_a_port(library, arguments):
    with pytest.raises(ValueError):
        yurn.Reader(library=library, **arguments)
