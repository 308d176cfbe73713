# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A drill program on a screen too small for its window at 120,40.

    with-x-session --screen 640x480x24 python3 check_small_screen.py BINARY

The window with its frame must be where it is wanted, 120,40, moved as little as
keeps it on the screen; where the screen is smaller than the frame, its left
and top edges are on the screen's. One line per check; exits 1 when any failed.
"""

import os
import re
import sys

import xdrive
from testkit import Checks, DriverError, wait_for
from drill_window import FRAME_ORIGIN, DrillWindow


def screen_size() -> tuple[int, int]:
    out = xdrive.run("xwininfo", "-root")
    return (int(re.search(r"Width:\s+(\d+)", out).group(1)),
            int(re.search(r"Height:\s+(\d+)", out).group(1)))


def expected_place(wanted: int, length: int, screen: int) -> int:
    return max(0, min(wanted, screen - length))


def main() -> int:
    binary = sys.argv[1]
    checks = Checks()
    width, height = screen_size()
    drill = DrillWindow(binary)
    try:
        frame = drill.window.frame_rect()
        want = (expected_place(FRAME_ORIGIN[0], frame.width, width),
                expected_place(FRAME_ORIGIN[1], frame.height, height))
        # The program moves its window once the window manager has framed it.
        try:
            wait_for(f"the frame at {want}",
                     lambda: ((f := drill.window.frame_rect()).x, f.y) == want, 10)
        except DriverError:
            pass
        frame = drill.window.frame_rect()
        checks.expect(f"on a {width}x{height} screen the {frame.width}x{frame.height} frame is "
                      f"at {want}", (frame.x, frame.y) == want, f"it is at {frame.x},{frame.y}")
        fits = frame.width <= width and frame.height <= height
        inside = (frame.x >= 0 and frame.y >= 0 and frame.x + frame.width <= width and
                  frame.y + frame.height <= height)
        if fits:
            checks.expect("the whole frame is on the screen", inside, f"frame {frame}")
    except DriverError as e:
        checks.expect("the window answers the X tools", False, str(e))
    finally:
        drill.kill()
    name = os.path.basename(binary)
    return checks.summary(f"{name} on {width}x{height}")


if __name__ == "__main__":
    sys.exit(main())
