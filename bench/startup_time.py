#!/usr/bin/env python3
"""Times how long programs take from start to their window being mapped on
the X display, starting them in turn, round after round, so that every
program meets the same machine load. Prints each program's file size, its
times and its peak memory (the most that the process had resident, VmHWM,
by the time its window was up). A program that brings up more than one
top-level window is told so by --windows (a count for each program, in
their order): its time to each window is printed, and its peak memory is
read once the last one is up. With --settle MS the peak is read that long
after the last window is mapped, once its first paint is done (for every
program alike). A Windows program (.exe) runs under Wine,
in the prefix that WINEPREFIX names, whose wineserver the first start
leaves running, as a Windows desktop's is.
Usage: xvfb-run -a python3 bench/startup_time.py [--rounds N] [--windows N,N...] PROGRAM...

The time runs from just before the program is started until the X server
reports that it mapped a top-level window owned by that process (its
_NET_WM_PID). The server's MapNotify event is awaited directly, rather than
polled for (xdotool's --sync looks twice a second), so the figures are exact
to well under a millisecond. Each program is started once before the timed
rounds, so that all of them start with their files in the page cache."""

import argparse
import ctypes
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19
XA_CARDINAL = 6
ANY_PROPERTY_TYPE = 0


class MapEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("event", ctypes.c_ulong),
        ("window", ctypes.c_ulong),
        ("override_redirect", ctypes.c_int),
    ]


class Event(ctypes.Union):
    # An XEvent is 24 longs whatever its kind.
    _fields_ = [("type", ctypes.c_int), ("map", MapEvent), ("pad", ctypes.c_long * 24)]


class Display:
    def __init__(self):
        x = ctypes.cdll.LoadLibrary("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong))]
        x.XFree.argtypes = [ctypes.c_void_p]
        self.x = x
        self.display = x.XOpenDisplay(None)
        if not self.display:
            sys.exit("startup_time: cannot open the X display (run it under xvfb-run -a)")
        # Every window mapped as a child of the root, that is every top-level
        # window, is reported to us.
        x.XSelectInput(self.display, x.XDefaultRootWindow(self.display), SUBSTRUCTURE_NOTIFY_MASK)
        x.XSync(self.display, 0)
        self.fd = x.XConnectionNumber(self.display)
        self.net_wm_pid = x.XInternAtom(self.display, b"_NET_WM_PID", 0)

    def window_pid(self, window):
        actual_type = ctypes.c_ulong()
        actual_format = ctypes.c_int()
        count = ctypes.c_ulong()
        after = ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ulong)()
        status = self.x.XGetWindowProperty(self.display, window, self.net_wm_pid, 0, 1, 0, XA_CARDINAL,
                                           ctypes.byref(actual_type), ctypes.byref(actual_format),
                                           ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        if status != 0 or not data:
            return None
        pid = data[0] if count.value == 1 else None
        self.x.XFree(data)
        return pid

    def drain(self):
        event = Event()
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(event))

    def wait_for_maps(self, pid, count, timeout):
        """Waits for `count` top-level windows of the process to be mapped;
        returns the monotonic times at which the server's reports came in
        (fewer at the deadline)."""
        event = Event()
        deadline = time.monotonic() + timeout
        seen = set()
        times = []
        while True:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(event))
                if event.type == MAP_NOTIFY and not event.map.override_redirect:
                    mapped = time.monotonic()
                    window = event.map.window
                    if window not in seen and self.window_pid(window) == pid:
                        seen.add(window)
                        times.append(mapped)
                        if len(times) == count:
                            return times
            left = deadline - time.monotonic()
            if left <= 0:
                return times
            select.select([self.fd], [], [], left)


def command_for(program):
    path = os.path.realpath(program)
    return ["wine", path] if path.lower().endswith(".exe") else [path]


def peak_resident_kib(pid):
    """The process's peak resident memory so far, in KiB (0 when unknown)."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def start_once(display, program, windows, environment, settle=0.0):
    """Milliseconds from start to each window mapped, and the peak memory in
    KiB once the last is up."""
    display.drain()
    started = time.monotonic()
    process = subprocess.Popen(command_for(program), env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    mapped = display.wait_for_maps(process.pid, windows, timeout=30)
    if settle > 0:
        time.sleep(settle)
    peak = peak_resident_kib(process.pid)
    process.terminate()
    process.wait()
    if len(mapped) < windows:
        sys.exit(f"startup_time: {program} mapped {len(mapped)} of {windows} windows within 30 s")
    return [(t - started) * 1000.0 for t in mapped], peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=20, help="timed starts of each program (20)")
    parser.add_argument("--windows", default="",
                        help="how many top-level windows each program brings up, comma-separated (1 each)")
    parser.add_argument("--settle", type=float, default=0,
                        help="ms to wait after the last window is mapped before reading the peak memory (0)")
    parser.add_argument("programs", nargs="+")
    arguments = parser.parse_args()

    programs = arguments.programs
    counts = [int(n) for n in arguments.windows.split(",")] if arguments.windows else []
    if len(counts) > len(programs) or any(n < 1 for n in counts):
        parser.error("--windows gives a count of at least 1 for each program, at most")
    windows = {program: (counts[i] if i < len(counts) else 1) for i, program in enumerate(programs)}
    display = Display()
    environment = dict(os.environ)
    runtime_dir = tempfile.TemporaryDirectory()
    environment["XDG_RUNTIME_DIR"] = runtime_dir.name

    for program in programs:
        start_once(display, program, windows[program], environment)
    # For each program, a list of times for each of its windows.
    times = {program: [[] for _ in range(windows[program])] for program in programs}
    peaks = {program: [] for program in programs}
    for _ in range(arguments.rounds):
        for program in programs:
            took, peak = start_once(display, program, windows[program], environment, arguments.settle / 1000)
            for window, ms in enumerate(took):
                times[program][window].append(ms)
            peaks[program].append(peak)

    print(f"start to window mapped, {arguments.rounds} starts each, taken in turn; times in ms, "
          f"peak resident memory in MiB (median) {arguments.settle:g} ms after every window is up")
    print(f"{'program':<48} {'window':>6} {'bytes':>10} {'median':>8} {'mean':>8} {'min':>8} {'max':>8} {'peak':>6}")
    for program in programs:
        name = program if len(program) <= 48 else "..." + program[-45:]
        for window, t in enumerate(times[program]):
            last = window == len(times[program]) - 1
            peak = f"{statistics.median(peaks[program]) / 1024:>6.1f}" if last else f"{'':>6}"
            print(f"{name:<48} {window + 1:>6} {os.path.getsize(program):>10} {statistics.median(t):>8.1f} "
                  f"{statistics.mean(t):>8.1f} {min(t):>8.1f} {max(t):>8.1f} {peak}")


if __name__ == "__main__":
    main()
