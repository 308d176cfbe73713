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

import xdrive
from check_program import check_drill, check_frame
from drill_window import DrillWindow, check_close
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
        try:
            check_frame(checks, drill, caption)
            check_drill(checks, drill)
        except DriverError as e:
            checks.expect("the window answers the X tools", False, str(e))
        try:
            check_close(checks, drill)
        finally:
            drill.kill()
    name = os.path.basename(binary)
    print(f"{name} {' '.join(QT_OPTIONS)}: " +
          (f"{checks.failed} checks failed" if checks.failed else "all checks passed"))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
