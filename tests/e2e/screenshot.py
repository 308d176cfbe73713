# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pictures of the drill programs as a pupil sees them, with a judged task.

    with-x-session python3 screenshot.py OUTPUT_DIR BINARY...

For each binary: start it, go through check_program's drill (a wrong answer, then the
correct one read off the result box and keyed on the keypad, judged correct), and
write OUTPUT_DIR/<binary name>.png, cropped to the window with its frame. Used by
scripts/screenshots.
"""

import os
import sys

import xdrive
import xtest_input
from check_program import check_drill
from drill_window import DrillWindow
from testkit import Checks, DriverError


def shoot(binary: str, path: str) -> None:
    drill = DrillWindow(binary)
    try:
        checks = Checks()
        check_drill(checks, drill)
        if checks.failed:
            raise DriverError(f"{binary} did not go through the drill for its picture")

        # Pointer off the window, so that no button shows it hovering.
        xtest_input.move(0, 0)
        drill.wait_until_settled()

        frame = drill.window.frame_rect()
        xdrive.save_png(path, frame)
        print(f"{path}: {frame.width}x{frame.height}")
    finally:
        drill.kill()


def main() -> int:
    out_dir, binaries = sys.argv[1], sys.argv[2:]
    os.makedirs(out_dir, exist_ok=True)
    for binary in binaries:
        shoot(binary, os.path.join(out_dir, os.path.basename(binary) + ".png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
