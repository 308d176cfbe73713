# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Real pointer clicks and key presses (XTEST) that take effect one after the other.

The X server takes an XTEST button or key event into its input queue and handles it later, even
after it has answered a round trip (XSync); a pointer warp acts at once. So a click followed at
once by the pointer's move to the next control can have its release handled after the move, on
that control: the click is lost. That is what separate xdotool processes did under load. Here
each press and release waits until the server's pointer or keyboard state shows it (bounded), so
the next move, click or key can never overtake it. All input goes through one X connection of the
calling process.
"""

import ctypes
import time

from testkit import DriverError, wait_for

_X11 = ctypes.CDLL("libX11.so.6")
_XTST = ctypes.CDLL("libXtst.so.6")

_Display = ctypes.c_void_p
_Window = ctypes.c_ulong
_int_p = ctypes.POINTER(ctypes.c_int)

_X11.XOpenDisplay.restype = _Display
_X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_X11.XSync.argtypes = [_Display, ctypes.c_int]
_X11.XDefaultRootWindow.restype = _Window
_X11.XDefaultRootWindow.argtypes = [_Display]
_X11.XWarpPointer.argtypes = [_Display, _Window, _Window, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_int, ctypes.c_int]
_X11.XQueryPointer.argtypes = [_Display, _Window, ctypes.POINTER(_Window),
                               ctypes.POINTER(_Window), _int_p, _int_p, _int_p, _int_p,
                               ctypes.POINTER(ctypes.c_uint)]
_X11.XQueryKeymap.argtypes = [_Display, ctypes.c_char * 32]
_X11.XStringToKeysym.restype = ctypes.c_ulong
_X11.XStringToKeysym.argtypes = [ctypes.c_char_p]
_X11.XKeysymToKeycode.restype = ctypes.c_ubyte
_X11.XKeysymToKeycode.argtypes = [_Display, ctypes.c_ulong]
_XTST.XTestQueryExtension.argtypes = [_Display, _int_p, _int_p, _int_p, _int_p]
_XTST.XTestFakeButtonEvent.argtypes = [_Display, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
_XTST.XTestFakeKeyEvent.argtypes = [_Display, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

_LEFT_BUTTON = 1
_BUTTON1_MASK = 1 << 8
# The server handles a queued event within milliseconds, or seconds on a loaded machine; a
# window manager's pointer grab holds a release until it lets the events through.
_TIMEOUT = 20.0
# xdotool's names for the modifiers, so that key chords read as before ("alt+F4").
_ALIASES = {"alt": "Alt_L", "ctrl": "Control_L", "control": "Control_L", "shift": "Shift_L",
            "super": "Super_L", "meta": "Meta_L"}


_display = None


def _connection():
    global _display
    if _display is None:
        display = _X11.XOpenDisplay(None)
        if not display:
            raise DriverError("cannot open the X display (DISPLAY, XAUTHORITY)")
        unused = [ctypes.c_int() for _ in range(4)]
        if not _XTST.XTestQueryExtension(display, *(ctypes.byref(i) for i in unused)):
            raise DriverError("the X server has no XTEST extension")
        _display = display
    return _display


def _pointer(display) -> tuple[int, int, int]:
    """The pointer's screen position and button mask as the server has them now."""
    root, child = _Window(), _Window()
    x, y, wx, wy = (ctypes.c_int() for _ in range(4))
    mask = ctypes.c_uint()
    _X11.XQueryPointer(display, _X11.XDefaultRootWindow(display), ctypes.byref(root),
                       ctypes.byref(child), ctypes.byref(x), ctypes.byref(y), ctypes.byref(wx),
                       ctypes.byref(wy), ctypes.byref(mask))
    return x.value, y.value, mask.value


def _key_down(display, keycode: int) -> bool:
    keys = (ctypes.c_char * 32)()
    _X11.XQueryKeymap(display, keys)
    return bool(keys.raw[keycode // 8] & (1 << (keycode % 8)))


def _until(what: str, probe) -> None:
    wait_for(f"the X server to handle {what}", probe, _TIMEOUT, step=0.001)


def _button(display, down: bool) -> None:
    _XTST.XTestFakeButtonEvent(display, _LEFT_BUTTON, down, 0)
    _X11.XSync(display, 0)
    _until(f"the button {'press' if down else 'release'}",
           lambda: bool(_pointer(display)[2] & _BUTTON1_MASK) == down)


def move(x: int, y: int) -> None:
    display = _connection()
    # Never while a button is down: wait for any release still queued first.
    _until("an earlier release", lambda: not _pointer(display)[2] & _BUTTON1_MASK)
    _X11.XWarpPointer(display, 0, _X11.XDefaultRootWindow(display), 0, 0, 0, 0, x, y)
    _X11.XSync(display, 0)
    _until(f"the pointer's move to {x},{y}", lambda: _pointer(display)[:2] == (x, y))


def click(x: int, y: int, times: int = 1, interval: float = 0.08) -> None:
    """Moves the pointer to a screen position and clicks the left button `times` times,
    `interval` seconds apart (a double click within the usual double-click time)."""
    display = _connection()
    move(x, y)
    for i in range(times):
        if i:
            time.sleep(interval)
        _button(display, True)
        _button(display, False)


def _keycode(display, name: str) -> int:
    name = _ALIASES.get(name.lower(), name)
    keysym = _X11.XStringToKeysym(name.encode())
    keycode = _X11.XKeysymToKeycode(display, keysym) if keysym else 0
    if not keycode:
        raise DriverError(f"no key for {name!r} on this server's keyboard map")
    return keycode


def _key(display, keycode: int, down: bool) -> None:
    _XTST.XTestFakeKeyEvent(display, keycode, down, 0)
    _X11.XSync(display, 0)
    _until(f"the key {'press' if down else 'release'} of keycode {keycode}",
           lambda: _key_down(display, keycode) == down)


def key(*chords: str) -> None:
    """Presses and releases each key chord in turn: a keysym name ("Return") or modifiers and a
    key joined by '+' ("alt+F4"), pressed in that order and released in reverse."""
    display = _connection()
    for chord in chords:
        codes = [_keycode(display, name) for name in chord.split("+")]
        for code in codes:
            _key(display, code, True)
        for code in reversed(codes):
            _key(display, code, False)


def key_held(held: str, name: str, times: int) -> None:
    """Holds one key down while pressing and releasing another `times` times, as a screen
    reader's double-press command is given (Orca's Insert held, KP_Enter twice): a modifier
    pressed twice would be a double press of its own."""
    display = _connection()
    modifier, code = _keycode(display, held), _keycode(display, name)
    _key(display, modifier, True)
    for _ in range(times):
        _key(display, code, True)
        _key(display, code, False)
    _key(display, modifier, False)
