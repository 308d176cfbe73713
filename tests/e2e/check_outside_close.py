# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A drill program whose window another client destroys (xdotool windowclose,
which calls XDestroyWindow): the program must end, with status 0, as when its
window is closed.

    with-x-session python3 check_outside_close.py BINARY
"""

import os
import sys

import xdrive
from testkit import Checks, DriverError, expect_exit
from drill_window import DrillWindow


def main() -> int:
    binary = sys.argv[1]
    checks = Checks()
    drill = DrillWindow(binary)
    try:
        xdrive.run("xdotool", "windowclose", str(drill.window.id))
        expect_exit(checks, drill.process, "the program ends", drill.timeout)
    except DriverError as e:
        checks.expect("the window answers the X tools", False, str(e))
    finally:
        drill.kill()
    name = os.path.basename(binary)
    return checks.summary(f"{name}, window destroyed from outside")


if __name__ == "__main__":
    sys.exit(main())
