"""How the analyses run: beside other Python threads, and until Ctrl+C."""

import os
import random
import signal
import threading
import time

import mirel
import pytest

# Without a distance limit the best region of a record takes time in its
# length squared: this one takes minutes.
LONG = "".join(random.Random(3).choices("acgt", k=300_000))


def interrupt_after(seconds):
    timer = threading.Timer(seconds, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    return timer


def test_other_threads_run_during_an_analysis():
    ticks = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            ticks.append(time.monotonic())
            time.sleep(0.01)

    ticker = threading.Thread(target=tick)
    ticker.start()
    started = time.monotonic()
    mirel.find_repeats(LONG[:100_000], threads=1)
    took = time.monotonic() - started
    stop.set()
    ticker.join()
    assert took > 0.3, "the record is too short to tell"
    assert len([t for t in ticks if started < t < started + took]) > took / 0.01 / 4


@pytest.mark.parametrize("threads", [1, 2])
def test_ctrl_c_cancels_find_repeats(threads):
    timer = interrupt_after(0.3)
    started = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        mirel.find_repeats(LONG, threads=threads)
    timer.join()
    assert time.monotonic() - started < 5


def test_ctrl_c_cancels_a_scan(tmp_path):
    records = tmp_path / "long.fa"
    records.write_text(">short\nacgtacgtacgtacgt\n>long\n" + LONG + "\n>never\nacgt\n")
    scan = mirel.scan(records, threads=2)
    assert next(scan)[0] == "short"
    timer = interrupt_after(0.3)
    started = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        next(scan)
    timer.join()
    assert time.monotonic() - started < 5
    assert next(scan, None) is None


def test_a_scan_dropped_midway_stops(tmp_path):
    records = tmp_path / "long.fa"
    records.write_text(">short\nacgtacgtacgtacgt\n>long\n" + LONG + "\n")
    started = time.monotonic()
    with mirel.scan(records) as scan:
        assert next(scan)[0] == "short"
    assert time.monotonic() - started < 5
