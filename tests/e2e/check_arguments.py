"""A drill program started with Qt's own options: none may act.

    with-x-session python3 check_arguments.py BINARY "WINDOW CAPTION"

The programs take no command line. Started with -reverse (mirrored layout),
-qwindowgeometry (size and place), -qwindowtitle (caption) and -platform
offscreen (no window on the screen), the program must show the window exactly
as without them: check_program.py's checks of the frame, place and caption,
and a drill keyed at the layout's own positions, then Alt+F4.
"""

import os
import stat
import sys
import tempfile

from check_program import check_whole_window
from drill_window import DrillWindow
from testkit import Checks, DriverError

QT_OPTIONS = ("-reverse", "-qwindowgeometry", "300x200+500+400", "-qwindowtitle", "Другое",
              "-platform", "offscreen")


def main() -> int:
    binary, caption = os.path.abspath(sys.argv[1]), sys.argv[2]
    checks = Checks()
    with tempfile.TemporaryDirectory() as scratch:
        # exec keeps the process, whose window the driver looks up by its id.
        starter = os.path.join(scratch, "start-with-options")
        with open(starter, "w") as f:
            f.write("#!/bin/sh\nexec \"$0.target\" " + " ".join(f"'{o}'" for o in QT_OPTIONS) +
                    "\n")
        os.chmod(starter, stat.S_IRWXU)
        os.symlink(binary, starter + ".target")
        try:
            drill = DrillWindow(starter)
        except DriverError as e:
            checks.expect("the window shows on the X screen", False, str(e))
            return 1
        check_whole_window(checks, drill, caption, os.path.basename(binary))
    return checks.summary(os.path.basename(binary), " with " + " ".join(QT_OPTIONS))

if __name__ == "__main__":
    sys.exit(main())
