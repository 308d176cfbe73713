# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A drill program typed on the keyboard on a real X server, under one locale.

    with-x-session python3 check_typed.py BINARY LOCALE SEPARATOR

Types the drill of check_program.check_typed_drill (xdotool and XTest keys: digits, ',' and '.',
Backspace, Return, the keypad's Enter), checks that the separator key still shows a caption
(SEPARATOR, the locale's own: which one is the window tests' to tell), and saves the window with
its frame as BINARY-NAME-typed-LOCALE.png, to be looked at.
"""

import os
import sys

import xdrive
import xtest_input
from check_program import check_typed_drill
from drill_window import DrillWindow
from testkit import Checks, DriverError


def separator_ink(drill: DrillWindow) -> int:
    """The dark pixels of the separator key's caption."""
    image = drill.capture()
    key = drill.box_inside("oZp").inset(2)
    return sum(1 for p in image.pixels(key) if sum(p) < 3 * 96)


def main() -> int:
    binary, locale, separator = sys.argv[1], sys.argv[2], sys.argv[3]
    name = f"{os.path.basename(binary)}-typed-{locale}"
    checks = Checks()
    drill = DrillWindow(binary, locale=locale)
    try:
        check_typed_drill(checks, drill)
        xtest_input.move(0, 0)
        drill.wait_until_settled()
        ink = separator_ink(drill)
        checks.expect(f"the separator key shows its caption ({separator!r})", ink > 0,
                      f"{ink} dark pixels")
        path = f"{name}.png"
        xdrive.save_png(path, drill.window.frame_rect())
        print(f"screenshot: {os.path.abspath(path)}", flush=True)
    except DriverError as e:
        checks.expect("the window answers the X tools", False, str(e))
    finally:
        if checks.failed:
            xdrive.save_failure_screen(name)
        drill.kill()
    return checks.summary(name)


if __name__ == "__main__":
    sys.exit(main())
