# SPDX-License-Identifier: MIT
"""The library under test ($YURN_LIBRARY) and yurn-sim ($YURN_SIM) serving a
pseudo-terminal, as the ctest of the bindings sets them."""
import os
import subprocess

import pytest

import yurn


@pytest.fixture(scope="session")
def library():
    if not os.environ.get(yurn.library.ENVIRONMENT_VARIABLE):
        pytest.fail("YURN_LIBRARY names no library to test")
    return yurn.load()


@pytest.fixture
def start_sim():
    """start_sim(*arguments): a yurn-sim, stopped after the test; its pty's path."""
    program = os.environ.get("YURN_SIM")
    if not program:
        pytest.fail("YURN_SIM names no yurn-sim")
    started = []

    def start(*arguments):
        sim = subprocess.Popen([program, *arguments], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True)
        started.append(sim)
        device = sim.stdout.readline().strip()
        assert device, f"yurn-sim {' '.join(arguments)} printed no device"
        return device

    yield start
    for sim in started:
        sim.terminate()
        sim.wait()
