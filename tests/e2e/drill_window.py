# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The drill window as a pupil meets it on the screen: where its controls are, what
its boxes show, and clicks on its keypad and buttons.

Control places are the form file's (form_file.py); nothing is asked of the program itself.
"""

import xdrive
import xtest_input
from form_file import CLIENT_SIZE, CONTROLS
from testkit import LOCALE, Checks, DriverError, expect_exit, start, stop, wait_for
from xdrive import Rect

FRAME_ORIGIN = (120, 40)

WHITE = (255, 255, 255)
LIGHT_GREEN = (220, 255, 220)
LIGHT_RED = (255, 220, 220)

KEY_OF_CHAR = {**{d: f"o{d}" for d in "0123456789"}, ",": "oZp"}
# The keysyms that type a character on the keyboard: digits, the separators, '<' for Backspace.
KEYSYM_OF_CHAR = {**{d: d for d in "0123456789"}, ",": "comma", ".": "period", "<": "BackSpace"}


# Text pixels: darker than this on white. Anti-aliased light grey text never is.
DARK = 96


def luminance(rgb) -> int:
    return sum(rgb) // 3


def commonest(image: xdrive.Image, r: Rect) -> tuple[int, int, int]:
    """The commonest colour in r: the fill of a box or button, whatever text it holds."""
    counts: dict[tuple, int] = {}
    for p in image.pixels(r):
        counts[p] = counts.get(p, 0) + 1
    return max(counts, key=counts.get)


class DrillWindow:
    """A started drill program and its one window."""

    def __init__(self, binary: str, prefix: tuple[str, ...] = (), locale: str | None = LOCALE,
                 timeout: float = 15.0, args: tuple[str, ...] = ()):
        """Starts binary with the arguments args, run by the command prefix if one is given (a
        valgrind command line), under locale (testkit.start). timeout bounds the start and every
        wait on the screen."""
        self.timeout = timeout
        self.process = start([*prefix, binary, *args], locale)
        try:
            self.window = xdrive.Window.of_process(self.process, timeout)
            self.client = self.window.client_rect()
        except BaseException:
            self.kill()
            raise

    def kill(self) -> None:
        stop(self.process)

    def screen_rect(self, control: str) -> Rect:
        return CONTROLS[control].moved(self.client.x, self.client.y)

    def click(self, control: str) -> None:
        xtest_input.click(*self.screen_rect(control).centre())

    def capture(self, whole_screen: bool = False) -> xdrive.Image:
        """What the client area shows, in client coordinates: read from the window,
        or (slower) cut from a capture of the whole screen."""
        if whole_screen:
            return xdrive.capture().shifted(self.client.x, self.client.y)
        image = xdrive.capture(self.window.id)
        if (image.width, image.height) != (self.client.width, self.client.height):
            raise DriverError(f"captured {image.width}x{image.height}, not the client area")
        return image

    @staticmethod
    def box_inside(control: str) -> Rect:
        """A box without its one-pixel border and a pixel of slack."""
        return CONTROLS[control].inset(2)

    # --- what a box shows -------------------------------------------------------
    def background(self, control: str, image: xdrive.Image) -> tuple[int, int, int]:
        """The commonest colour inside a box: its fill, whatever text it holds."""
        return commonest(image, self.box_inside(control))

    def ink(self, control: str, image: xdrive.Image) -> list[list[bool]]:
        """Rows of text pixels inside a box: pixels more than half covered by dark text.

        Coverage is taken against the box's own fill, so the same text gives the
        same mask on a white, green or red box.
        """
        fill = sum(self.background(control, image))
        r = self.box_inside(control)
        return [[sum(image.pixel(x, y)) * 2 < fill for x in range(r.x, r.x + r.width)]
                for y in range(r.y, r.y + r.height)]

    def dark_pixels(self, control: str, image: xdrive.Image) -> int:
        return sum(1 for p in image.pixels(self.box_inside(control)) if luminance(p) < DARK)

    def wait_for_ink(self, control: str, changed_from):
        """The box's text mask once it differs from changed_from.

        A repaint reaches the screen in one piece (the window paints
        double-buffered), so the first changed picture is the final one.
        """
        return wait_for(
            f"{control} to change",
            lambda: (m := self.ink(control, self.capture())) != changed_from and m,
            self.timeout, step=0.02)

    def wait_for_colour(self, control: str, colours):
        """The box's fill once it is one of colours."""
        return wait_for(
            f"{control} to take one of the colours {colours}",
            lambda: (c := self.background(control, self.capture())) in colours and c,
            self.timeout)

    def wait_for_text(self, control: str, min_pixels: int = 1) -> None:
        """Until the box shows at least min_pixels text pixels."""
        wait_for(f"text in {control}",
                 lambda: self.dark_pixels(control, self.capture()) >= min_pixels, self.timeout)

    def wait_for_empty(self, control: str) -> None:
        wait_for(f"{control} to be empty",
                 lambda: self.dark_pixels(control, self.capture()) == 0, self.timeout)

    def wait_for_first_paint(self) -> None:
        """Until the window has painted once: it is framed before that, black until then."""
        wait_for("the first paint",
                 lambda: self.background("ST_zn", self.capture()) == WHITE, self.timeout)

    def wait_until_settled(self) -> None:
        """Until two captures in a row are the same: a repaint under way, as when the pointer
        has left a button, is over."""
        previous = None

        def settled():
            nonlocal previous
            now = self.capture().tobytes()
            same, previous = now == previous, now
            return same
        wait_for("the window to settle", settled, self.timeout, step=0.1)

    # --- keying -----------------------------------------------------------------
    def click_key(self, char: str) -> None:
        """Clicks the keypad key of a character: a digit, ',' for the separator key, '<' for
        backspace."""
        self.click("oBS" if char == "<" else KEY_OF_CHAR[char])

    @staticmethod
    def type_key(char: str) -> None:
        """Types a character on the keyboard, as click_key clicks it on the keypad."""
        xtest_input.key(KEYSYM_OF_CHAR[char])

    def key_in(self, text: str) -> None:
        """Clicks the keypad keys of text, waiting for the answer box after each."""
        for char in text:
            before = self.ink("ST_ot", self.capture())
            self.click(KEY_OF_CHAR[char])
            self.wait_for_ink("ST_ot", changed_from=before)

    def key_correct_answer(self, max_chars: int = 8, press=None, source: str = "ST_pr") -> str:
        """Keys the correct answer of a checked task, read off the result box (or what
        another box, source, shows), with press (a character, '<' for backspace: click_key by
        default, or type_key).

        The three boxes share font, size and alignment, so a keyed text is a
        prefix of the shown one exactly when its pixels match the source box's
        pixels up to its last text column. The answer box must be empty and the
        source box filled when this starts. Returns the keys used.
        """
        press = press or self.click_key
        target = self.ink(source, self.capture())
        if not any(any(row) for row in target):
            raise DriverError(f"{source} is empty: check before reading the result box")
        keyed = ""
        current = self.ink("ST_ot", self.capture())
        while not _same(current, target):
            if len(keyed) >= max_chars:
                raise DriverError(f"no match for {source} after keying {keyed!r}")
            # The comma first: after the first digit it is the likeliest next key.
            for char in ("," if keyed and "," not in keyed else "") + "0123456789":
                press(char)
                attempt = self.wait_for_ink("ST_ot", changed_from=current)
                if _is_prefix(attempt, target):
                    keyed, current = keyed + char, attempt
                    break
                press("<")
                current = self.wait_for_ink("ST_ot", changed_from=attempt)
            else:
                raise DriverError(f"no key continues {keyed!r} towards {source}")
        return keyed


def check_close(checks: Checks, drill: DrillWindow) -> None:
    """Alt+F4, openbox's binding for a WM_DELETE_WINDOW request, must end the program with
    status 0."""
    try:
        drill.window.activate()
    except DriverError as e:
        checks.expect("the window can be activated", False, str(e))
        return
    xtest_input.key("alt+F4")
    expect_exit(checks, drill.process, "Alt+F4 ends the program", drill.timeout)


def _columns_used(mask) -> int:
    return max((x + 1 for row in mask for x, on in enumerate(row) if on), default=0)


def _is_prefix(mask, target) -> bool:
    width = _columns_used(mask) + 1
    return all(a[:width] == b[:width] for a, b in zip(mask, target))


def _same(mask, target) -> bool:
    return mask == target
