# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading top-level windows of an X session with the standard X tools.

Everything is read through xprop, xwininfo, xdotool and ImageMagick's import, so the
checks see what the window manager and the screen see, not what the program
believes about itself; pointer and key input is real XTEST input (xtest_input.py).
Meant to run inside tests/e2e/with-x-session. Failures raise testkit.DriverError.
"""

import copy
import os
import re
import subprocess
from dataclasses import dataclass

from testkit import DriverError, wait_for

# xprop and xwininfo escape non-ASCII text outside a UTF-8 locale.
_ENV = dict(os.environ, LC_ALL="C.UTF-8")
# Enough of the screen to show the window and any message box beside it.
_FAILURE_SCREEN = (800, 450)


def run(*argv: str) -> str:
    done = subprocess.run(argv, env=_ENV, capture_output=True, text=True, timeout=20)
    if done.returncode != 0:
        raise DriverError(f"{' '.join(argv)} failed: {done.stderr.strip()}")
    return done.stdout


@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    def centre(self) -> tuple[int, int]:
        return self.x + self.width // 2, self.y + self.height // 2

    def inset(self, by: int) -> "Rect":
        return Rect(self.x + by, self.y + by, self.width - 2 * by, self.height - 2 * by)

    def moved(self, dx: int, dy: int) -> "Rect":
        return Rect(self.x + dx, self.y + dy, self.width, self.height)


class Image:
    """An RGB capture. shifted() gives a view addressed in other coordinates."""

    def __init__(self, ppm: bytes):
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        if not match or match.group(3) != b"255":
            raise DriverError("import did not deliver an 8-bit PPM")
        self.width, self.height = int(match.group(1)), int(match.group(2))
        self._data = memoryview(ppm)[match.end():]
        self._dx = self._dy = 0

    def shifted(self, dx: int, dy: int) -> "Image":
        """A view in which (x, y) is this image's (x + dx, y + dy)."""
        view = copy.copy(self)
        view._dx, view._dy = self._dx + dx, self._dy + dy
        return view

    def tobytes(self) -> bytes:
        return bytes(self._data)

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        i = 3 * ((y + self._dy) * self.width + x + self._dx)
        return tuple(self._data[i:i + 3])

    def pixels(self, r: Rect):
        for y in range(r.y, r.y + r.height):
            for x in range(r.x, r.x + r.width):
                yield self.pixel(x, y)


def clipboard_text() -> str:
    """The CLIPBOARD selection's text, "" while there is none. Asked again by the caller's wait:
    one read gives up after a few seconds, since xclip waits on the selection's owner without end,
    and an owner that is busy (Wine under load) answers only later."""
    try:
        done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                              timeout=5)
    except subprocess.TimeoutExpired:
        return ""
    return done.stdout.decode("utf-8", errors="replace") if done.returncode == 0 else ""


def empty_clipboard() -> None:
    """An empty CLIPBOARD selection, which xclip serves until another client takes it over."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], check=True,
                   timeout=20)


def capture(window: int | None = None) -> Image:
    """The whole screen, or only what a window shows (then in its own coordinates)."""
    done = subprocess.run(["import", "-window", "root" if window is None else str(window),
                           "-depth", "8", "ppm:-"], env=_ENV, capture_output=True, timeout=20)
    if done.returncode != 0:
        raise DriverError(f"import failed: {done.stderr.decode(errors='replace').strip()}")
    return Image(done.stdout)


def save_png(path: str, r: Rect) -> None:
    """Writes the screen area r to a PNG file."""
    run("import", "-window", "root", "-crop", f"{r.width}x{r.height}+{r.x}+{r.y}",
        "+repage", "-strip", path)


def save_failure_screen(name: str) -> None:
    """Saves the top left of the screen as NAME-failure.png in the working directory."""
    path = os.path.abspath(f"{name}-failure.png")
    save_png(path, Rect(0, 0, *_FAILURE_SCREEN))
    print(f"screen at the failure: {path}", flush=True)


def windows_of_process(pid: int) -> list[int]:
    """The visible top-level windows of a process, by its id in _NET_WM_PID."""
    try:
        out = run("xdotool", "search", "--onlyvisible", "--pid", str(pid))
    except DriverError:
        return []  # xdotool fails while nothing matches
    return [int(line) for line in out.split()]


def _shown_windows(process: subprocess.Popen, what: str) -> list[int]:
    if process.poll() is not None:
        raise DriverError(f"process {process.pid} ended with status {process.returncode} "
                          f"before showing {what}")
    return windows_of_process(process.pid)


def _unescape(quoted: str) -> str:
    # Inside quotes xprop writes \" and \\, and octal escapes for bytes it deems unprintable.
    raw = re.sub(rb"\\([0-7]{3}|.)",
                 lambda m: bytes([int(m.group(1), 8)]) if len(m.group(1)) == 3 else m.group(1),
                 quoted.encode("utf-8"))
    return raw.decode("utf-8", errors="replace")


class Window:
    """A client (top-level) window, by its X id."""

    def __init__(self, wid: int):
        self.id = wid

    @staticmethod
    def of_process(process: subprocess.Popen, timeout: float = 10.0) -> "Window":
        """The one visible top-level window of a started process, once it is mapped and
        managed; fails at once when the process ends before showing it."""
        def probe():
            ids = _shown_windows(process, "a window")
            if len(ids) > 1:
                raise DriverError(f"process {process.pid} shows {len(ids)} windows, expected one")
            return ids[0] if ids else None
        window = Window(wait_for(f"a window of process {process.pid}", probe, timeout))
        return window.managed(timeout)

    @staticmethod
    def beside(process: subprocess.Popen, window: "Window", what: str,
               timeout: float = 10.0) -> "Window":
        """Another visible top-level window of the process than `window` (a message box), once
        it is mapped and managed; what names it in the time-out's message."""
        def probe():
            others = [w for w in _shown_windows(process, what) if w != window.id]
            return others[0] if others else None
        return Window(wait_for(what, probe, timeout)).managed(timeout)

    def managed(self, timeout: float) -> "Window":
        """This window once the window manager has framed it: xdotool lists a window as soon as
        it is mapped, before it has its frame and its place on the screen."""
        wait_for("the window manager to frame the window",
                 lambda: self.property("_NET_FRAME_EXTENTS"), timeout)
        return self

    def property(self, name: str) -> str | None:
        """The value text of a property as xprop prints it, or None when it is not set."""
        out = run("xprop", "-id", str(self.id), name)
        match = re.match(re.escape(name) + r"(?:\([^)]*\))?(?: = |:\s*)(.*)", out, re.S)
        return match.group(1).strip() if match else None

    def atoms(self, name: str) -> set[str]:
        return {a.strip() for a in (self.property(name) or "").split(",") if a.strip()}

    def cardinals(self, name: str) -> list[int]:
        return [int(v) for v in re.findall(r"-?\d+", self.property(name) or "")]

    def title(self) -> str:
        value = self.property("_NET_WM_NAME") or ""
        match = re.fullmatch(r'"(.*)"', value, re.S)
        return _unescape(match.group(1)) if match else value

    def normal_hints(self) -> dict[str, tuple[int, int]]:
        """WM_NORMAL_HINTS sizes: {'minimum': (w, h), 'maximum': (w, h), ...}."""
        out = run("xprop", "-id", str(self.id), "WM_NORMAL_HINTS")
        return {m.group(1): (int(m.group(2)), int(m.group(3)))
                for m in re.finditer(r"specified (\w+) size: (\d+) by (\d+)", out)}

    def client_rect(self) -> Rect:
        """The client area on the screen (what the program draws)."""
        return _geometry(self.id)

    def frame_rect(self) -> Rect:
        """The outer rectangle of the window manager's frame, borders included."""
        wid = self.id
        while True:
            tree = run("xwininfo", "-tree", "-id", str(wid))
            root = int(re.search(r"Root window id: (0x[0-9a-f]+)", tree).group(1), 16)
            parent = int(re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1), 16)
            if parent == root:
                return _geometry(wid, with_border=True)
            wid = parent

    def is_active(self) -> bool:
        out = run("xprop", "-root", "_NET_ACTIVE_WINDOW")
        match = re.search(r"window id # (0x[0-9a-f]+)", out)
        return bool(match) and int(match.group(1), 16) == self.id

    def activate(self, timeout: float = 5.0) -> None:
        run("xdotool", "windowactivate", "--sync", str(self.id))
        wait_for("the window to become active", self.is_active, timeout)


def _geometry(wid: int, with_border: bool = False) -> Rect:
    out = run("xwininfo", "-id", str(wid))

    def field(name):
        return int(re.search(name + r":\s+(-?\d+)", out).group(1))
    # xwininfo's absolute corner is the outer one, outside the window's X border.
    border = field("Border width")
    x, y = field("Absolute upper-left X"), field("Absolute upper-left Y")
    w, h = field("Width"), field("Height")
    if with_border:
        return Rect(x, y, w + 2 * border, h + 2 * border)
    return Rect(x + border, y + border, w, h)
