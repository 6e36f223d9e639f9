#!/usr/bin/env python3
# Event benchmarks, run by hand: bench/events/run.py [veltriane]. Timer accuracy and 1 ms
# throughput run offscreen; click latency clicks a real window under Xvfb (X test extension).
import ctypes
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "../../build/release/bin/veltriane"))


def start(program, platform):
    env = dict(os.environ, VELTRIANE_UNATTENDED="1", QT_QPA_PLATFORM=platform,
               XDG_RUNTIME_DIR=tempfile.mkdtemp())
    return subprocess.Popen([BIN, os.path.join(HERE, program)], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, env=env, bufsize=0)


def lines_with_times(proc, until, limit_s=30):
    """(time, line) for each output line, until a line starting with `until` ("": any line)."""
    out, buf, deadline = [], b"", time.monotonic() + limit_s
    while time.monotonic() < deadline:
        ready, _, _ = select.select([proc.stdout], [], [], 0.5)
        if not ready:
            continue
        chunk = os.read(proc.stdout.fileno(), 65536)
        now = time.monotonic()
        if not chunk:
            break
        buf += chunk
        while b"\n" in buf:
            line, buf = buf.split(b"\n", 1)
            out.append((now, line.decode()))
            if line.decode().startswith(until):
                return out
    return out


def ms(seconds):
    return f"{seconds * 1000:.2f} ms"


def timers():
    proc = start("timer10.bas", "offscreen")
    got = lines_with_times(proc, "ticks")
    proc.wait(10)
    ticks = [t for t, line in got if not line.startswith(("start", "ticks"))]
    periods = sorted(b - a for a, b in zip(ticks, ticks[1:]))
    count = next((line for _, line in got if line.startswith("ticks")), "ticks ?")
    print(f"10 ms TIMER for 2 s: {count} (200 expected)")
    if periods:
        p95 = periods[int(len(periods) * 0.95) - 1]
        print(f"  period median {ms(statistics.median(periods))}, mean {ms(statistics.mean(periods))}, "
              f"95th percentile {ms(p95)}, longest {ms(periods[-1])}")
    proc = start("timer1.bas", "offscreen")
    got = lines_with_times(proc, "ticks")
    proc.wait(10)
    count = next((line for _, line in got if line.startswith("ticks")), "ticks ?")
    n = int(count.split()[1]) if count.split()[1].isdigit() else 0
    print(f"1 ms TIMER for 2 s, short label: {count} ({n / 2:.0f} labels run per second)")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=20).stdout.strip()


class Pointer:
    """Button presses through the X test extension, in this process: no program start in the
    measured time (xdotool's own start-up is about as long as what is measured)."""

    def __init__(self):
        x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11 = x11
        self.display = x11.XOpenDisplay(None)

    def click(self):
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XFlush(self.display)


def clicks(count=100):
    proc = start("click.bas", "xcb")
    lines_with_times(proc, "ready")
    window = ""
    for _ in range(100):
        window = xdotool("search", "--onlyvisible", "--name", "^Click bench$").split("\n")[0]
        if window:
            break
        time.sleep(0.1)
    xdotool("mousemove", "--window", window, "70", "35")
    time.sleep(0.5)
    pointer = Pointer()
    latencies = []
    for _ in range(count):
        sent = time.monotonic()
        pointer.click()
        got = lines_with_times(proc, "", 10)
        if not got:
            break
        latencies.append(got[-1][0] - sent)
        time.sleep(0.03)
    xdotool_runs = []
    for _ in range(10):
        before = time.monotonic()
        xdotool("click", "1")
        xdotool_runs.append(time.monotonic() - before)
        lines_with_times(proc, "", 10)
    proc.terminate()
    proc.wait(10)
    if latencies:
        latencies.sort()
        print(f"click to the line its label printed, {len(latencies)} clicks under Xvfb (X test extension):")
        print(f"  median {ms(statistics.median(latencies))}, 95th percentile "
              f"{ms(latencies[int(len(latencies) * 0.95) - 1])}, longest {ms(latencies[-1])}")
        print(f"  (one xdotool click takes {ms(statistics.median(xdotool_runs))} to run, mostly its start-up)")


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[2] == "--clicks":
        clicks()
        sys.exit(0)
    timers()
    if shutil.which("xvfb-run") and shutil.which("xdotool"):
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 800x600x24", sys.executable, __file__, BIN, "--clicks"],
                       check=False)
    else:
        print("click latency: needs xvfb-run and xdotool")
