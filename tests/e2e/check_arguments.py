# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A drill program started with Qt's own options: none may act.

    with-x-session python3 check_arguments.py BINARY "WINDOW CAPTION"

The programs take no command line. Started with -reverse (mirrored layout),
-qwindowgeometry (size and place), -qwindowtitle (caption) and -platform
offscreen (no window on the screen), the program must show the window exactly
as without them: check_program.py's checks of the frame, place and caption,
and a drill keyed at the layout's own positions, then Alt+F4. On a failure the
screen is saved as BINARY-NAME-arguments-failure.png in the working directory.
"""

import os
import sys

from check_program import check_whole_window
from drill_window import DrillWindow
from testkit import Checks, DriverError

QT_OPTIONS = ("-reverse", "-qwindowgeometry", "300x200+500+400", "-qwindowtitle", "Другое",
              "-platform", "offscreen")


def main() -> int:
    binary, caption = sys.argv[1], sys.argv[2]
    name = os.path.basename(binary)
    checks = Checks()
    try:
        drill = DrillWindow(binary, args=QT_OPTIONS)
    except DriverError as e:
        checks.expect("the window shows on the X screen", False, str(e))
        return 1
    # Apart from the plain test's screenshot, which runs in parallel in the same directory.
    check_whole_window(checks, drill, caption, f"{name}-arguments")
    return checks.summary(name, " with " + " ".join(QT_OPTIONS))

if __name__ == "__main__":
    sys.exit(main())
