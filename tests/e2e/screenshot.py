"""Pictures of the drill programs as a pupil sees them, with a judged task.

    with-x-session python3 screenshot.py OUTPUT_DIR BINARY...

For each binary: start it, key the correct answer of its first task on the
keypad, check it, and write OUTPUT_DIR/<binary name>.png, cropped to the window
with its frame. Used by scripts/screenshots.
"""

import os
import sys

import xdrive
from drill_window import LIGHT_GREEN, DrillWindow


def shoot(binary: str, path: str) -> None:
    drill = DrillWindow(binary)
    try:
        xdrive.wait_for("a task in the value box",
                        lambda: drill.dark_pixels("ST_zn", drill.capture()) > 0)
        # The correct answer shows in the result box after a first check.
        drill.key_in("0")
        drill.click("SpeedButton1")
        xdrive.wait_for("the correct answer",
                        lambda: drill.dark_pixels("ST_pr", drill.capture()) > 0)
        drill.click("oBS")
        xdrive.wait_for("an empty answer box",
                        lambda: drill.dark_pixels("ST_ot", drill.capture()) == 0)
        keyed = drill.key_correct_answer()
        drill.click("SpeedButton1")
        drill.wait_for_colour("ST_ot", (LIGHT_GREEN,))

        # Pointer off the window, so that no button shows it hovering.
        xdrive.run("xdotool", "mousemove", "0", "0")
        previous = None

        def settled():
            nonlocal previous
            now = drill.capture().tobytes()
            same, previous = now == previous, now
            return same
        xdrive.wait_for("the window to settle", settled, step=0.1)

        frame = drill.window.frame_rect()
        xdrive.save_png(path, frame)
        print(f"{path}: {frame.width}x{frame.height}, answer {keyed} judged correct")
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
