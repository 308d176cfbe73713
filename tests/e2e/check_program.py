# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end check of one drill program on a real X server with a window manager.

    with-x-session python3 check_program.py BINARY "WINDOW CAPTION"

Starts the binary, checks what the window manager and the screen show, drives
the keypad and the check button with real pointer clicks, and closes the window
the way Alt+F4 does. check_typed.py drives the same drill from the keyboard. Prints one line per check; exits 1 when any failed and
leaves a screenshot BINARY-NAME-failure.png in the working directory
(BINARY-NAME-xwayland-failure.png beside a Wayland compositor, under with-weston).
"""

import os
import sys
import time

import xdrive
import xtest_input
from drill_window import (CLIENT_SIZE, FRAME_ORIGIN, LIGHT_GREEN, LIGHT_RED, WHITE,
                          DrillWindow, check_close)
from testkit import Checks, DriverError, wait_for

# Fewer would be a stray pixel or two, not a number in a 32-pixel font.
MIN_TEXT_PIXELS = 30


def check_frame(checks: Checks, drill: DrillWindow, caption: str) -> None:
    w = drill.window
    title = w.title()
    checks.expect(f"caption is {caption!r}", title == caption, f"got {title!r}")

    state = w.atoms("_NET_WM_STATE")
    checks.expect("topmost: _NET_WM_STATE_ABOVE", "_NET_WM_STATE_ABOVE" in state,
                  f"_NET_WM_STATE = {sorted(state)}")

    frame, client = w.frame_rect(), drill.client
    checks.expect(f"outer frame at {FRAME_ORIGIN}", (frame.x, frame.y) == FRAME_ORIGIN,
                  f"frame {frame}, client {client}, "
                  f"_NET_FRAME_EXTENTS {w.cardinals('_NET_FRAME_EXTENTS')}")
    checks.expect(f"client area {CLIENT_SIZE}", (client.width, client.height) == CLIENT_SIZE,
                  f"got {client.width}x{client.height}")

    hints = w.normal_hints()
    checks.expect(f"WM_NORMAL_HINTS minimum = maximum = {CLIENT_SIZE}",
                  hints.get("minimum") == CLIENT_SIZE and hints.get("maximum") == CLIENT_SIZE,
                  f"got {hints}")

    actions = w.atoms("_NET_WM_ALLOWED_ACTIONS")
    detail = f"allowed: {sorted(a.removeprefix('_NET_WM_ACTION_') for a in actions)}"
    checks.expect("the window manager offers to close it", "_NET_WM_ACTION_CLOSE" in actions,
                  detail)
    checks.expect("the window manager offers no resize or maximise", not actions & {
        "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
        "_NET_WM_ACTION_MAXIMIZE_VERT"}, detail)
    # Not checked: openbox keeps its minimise action (and button) for every normal,
    # dialog or utility window, whatever the program's Motif hints ask.

    # What a pupil might try: a resize request, and a double click on the title
    # bar, which openbox binds to maximise.
    xdrive.run("xdotool", "windowsize", str(w.id), "700", "450")
    title_bar_y = frame.y + w.cardinals("_NET_FRAME_EXTENTS")[2] // 2
    xtest_input.click(frame.x + frame.width // 2, title_bar_y, times=2)
    time.sleep(0.5)  # the window manager would have acted on either by now
    after, frame_after = w.client_rect(), w.frame_rect()
    checks.expect("a resize request and a title-bar double click leave size and place alone",
                  (after.width, after.height) == CLIENT_SIZE and frame_after == frame,
                  f"client {after}, frame {frame_after}")


def verdict_colour(drill: DrillWindow, expected) -> tuple[int, int, int]:
    """The answer box's fill on the screen once it shows a verdict (or after the time-out)."""
    try:
        drill.wait_for_colour("ST_ot", expected)
    except DriverError:
        pass
    return drill.background("ST_ot", drill.capture(whole_screen=True))


def check_drill(checks: Checks, drill: DrillWindow) -> None:
    """The first task, then a wrong and a right answer keyed with real clicks."""
    try:
        drill.wait_for_first_paint()
        drill.wait_for_text("ST_zn", MIN_TEXT_PIXELS)
    except DriverError:
        pass
    screen = drill.capture(whole_screen=True)
    text = drill.dark_pixels("ST_zn", screen)
    checks.expect("a task is shown in the value box", text >= MIN_TEXT_PIXELS,
                  f"{text} text pixels")
    for box in ("ST_ot", "ST_pr"):
        fill, text = drill.background(box, screen), drill.dark_pixels(box, screen)
        checks.expect(f"{box} starts empty and white", fill == WHITE and text == 0,
                      f"fill {fill}, {text} text pixels")

    # No task has the answer 0, so it is judged wrong whatever the task.
    try:
        drill.key_in("0")
    except DriverError as e:
        checks.expect("the keypad's 0 shows in the answer box", False, str(e))
        return
    drill.click("SpeedButton1")
    fill = verdict_colour(drill, (LIGHT_GREEN, LIGHT_RED))
    if not checks.expect(f"the answer 0 turns the answer box {LIGHT_RED}",
                         fill == LIGHT_RED, f"it is {fill}"):
        return
    shown = drill.dark_pixels("ST_pr", drill.capture())
    if not checks.expect("the check shows the correct answer in the result box",
                         shown >= MIN_TEXT_PIXELS, f"{shown} text pixels"):
        return

    # Backspace, key what the result box shows, check again.
    drill.click("oBS")
    try:
        drill.wait_for_empty("ST_ot")
        keyed = drill.key_correct_answer()
    except DriverError as e:
        checks.expect("the correct answer can be keyed on the keypad", False, str(e))
        return
    drill.click("SpeedButton1")
    fill = verdict_colour(drill, (LIGHT_GREEN,))
    checks.expect(f"the keyed correct answer {keyed!r} turns the answer box {LIGHT_GREEN}",
                  fill == LIGHT_GREEN, f"it is {fill}")


def type_text(text: str) -> None:
    """Types text with xdotool, into the focused window, as a pupil at the keyboard would."""
    xdrive.run("xdotool", "type", "--delay", "80", text)


def check_typed_drill(checks: Checks, drill: DrillWindow) -> None:
    """A drill typed on the keyboard, the window's own buttons untouched: a wrong answer and
    Return, then the correct one typed with ',' and Return, and again with '.' and the keypad's
    Enter. Each typed separator must make an answer the check reads, whatever the regional one."""
    drill.window.activate()
    drill.wait_for_first_paint()
    drill.wait_for_text("ST_zn", MIN_TEXT_PIXELS)

    def typed_wrong_answer() -> None:
        # No task has the answer 0.
        before = drill.ink("ST_ot", drill.capture())
        type_text("0")
        drill.wait_for_ink("ST_ot", changed_from=before)
        xtest_input.key("Return")
        drill.wait_for_colour("ST_ot", (LIGHT_RED,))
        xtest_input.key("BackSpace")
        drill.wait_for_empty("ST_ot")

    try:
        typed_wrong_answer()
        checks.expect("typed 0 and Return: judged wrong, the correct answer shown",
                      drill.dark_pixels("ST_pr", drill.capture()) >= MIN_TEXT_PIXELS)
    except DriverError as e:
        checks.expect("typed 0 and Return: judged wrong", False, str(e))
        return
    try:
        keyed = drill.key_correct_answer(press=drill.type_key)
        xtest_input.key("Return")
        fill = verdict_colour(drill, (LIGHT_GREEN,))
        checks.expect(f"the correct answer typed as {keyed!r} and Return: {LIGHT_GREEN}",
                      fill == LIGHT_GREEN, f"it is {fill}")
    except DriverError as e:
        checks.expect("the correct answer typed with ','", False, str(e))
        return
    try:
        for _ in keyed:
            xtest_input.key("BackSpace")
        drill.wait_for_empty("ST_ot")
        typed_wrong_answer()
        target = drill.ink("ST_pr", drill.capture())
        full_stop = keyed.replace(",", ".")
        type_text(full_stop)
        wait_for("the typed answer to show as the result box does",
                 lambda: drill.ink("ST_ot", drill.capture()) == target, drill.timeout)
        xtest_input.key("KP_Enter")
        fill = verdict_colour(drill, (LIGHT_GREEN,))
        checks.expect(f"typed as {full_stop!r} and the keypad's Enter: {LIGHT_GREEN}",
                      fill == LIGHT_GREEN, f"it is {fill}")
    except DriverError as e:
        checks.expect("the correct answer typed with '.'", False, str(e))


def check_whole_window(checks: Checks, drill: DrillWindow, caption: str, name: str) -> None:
    """Frame, drill and close, in that order; the screen is saved as NAME-failure.png when
    anything failed."""
    try:
        check_frame(checks, drill, caption)
        check_drill(checks, drill)
    except DriverError as e:
        checks.expect("the window answers the X tools", False, str(e))
    finally:
        if checks.failed:
            xdrive.save_failure_screen(name)
    try:
        check_close(checks, drill)
    finally:
        drill.kill()


def main() -> int:
    binary, caption = sys.argv[1], sys.argv[2]
    name = os.path.basename(binary)
    # This driver runs beside a Wayland compositor too, in parallel and in the same working
    # directory: that run's screenshot needs a name of its own.
    shot = f"{name}-xwayland" if os.environ.get("WAYLAND_DISPLAY") else name
    checks = Checks()
    check_whole_window(checks, DrillWindow(binary), caption, shot)
    return checks.summary(name)

if __name__ == "__main__":
    sys.exit(main())
