# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pictures of the drill programs as a pupil sees them, with a judged task.

    with-x-session python3 screenshot.py OUTPUT_DIR BINARY...

For each binary: start it, go through check_program's drill (a wrong answer, then the
correct one read off the result box and keyed on the keypad, judged correct), and
write OUTPUT_DIR/<binary name>.png, cropped to the window with its frame. Then, for the
Russian guide, in OUTPUT_DIR/ru/: <binary name>-wrong.png, a new task answered with the
value itself (the commonest slip, never right) and checked, and <binary name>-no-answer.png,
the missing-answer box over the window. Used by scripts/screenshots.
"""

import os
import sys

import xdrive
import xtest_input
from check_program import check_drill
from drill_window import DARK, LIGHT_RED, DrillWindow, luminance
from testkit import Checks, DriverError, wait_for
from xdrive import Rect


def save(drill: DrillWindow, path: str, rect: Rect) -> None:
    # Pointer off the window, so that no button shows it hovering.
    xtest_input.move(0, 0)
    drill.wait_until_settled()
    xdrive.save_png(path, rect)
    print(f"{path}: {rect.width}x{rect.height}")


def union(a: Rect, b: Rect) -> Rect:
    x, y = min(a.x, b.x), min(a.y, b.y)
    return Rect(x, y, max(a.x + a.width, b.x + b.width) - x,
                max(a.y + a.height, b.y + b.height) - y)


def painted(window: xdrive.Window) -> bool:
    """Some text and mostly no dark pixels: a window is framed black before its first paint."""
    r = window.client_rect()
    dark = sum(1 for p in xdrive.capture(window.id).pixels(Rect(0, 0, r.width, r.height))
               if luminance(p) < DARK)
    return 20 <= dark < r.width * r.height // 2


def shoot(binary: str, out_dir: str) -> None:
    name = os.path.basename(binary)
    guide_dir = os.path.join(out_dir, "ru")
    drill = DrillWindow(binary)
    try:
        checks = Checks()
        check_drill(checks, drill)
        if checks.failed:
            raise DriverError(f"{binary} did not go through the drill for its picture")
        save(drill, os.path.join(out_dir, name + ".png"), drill.window.frame_rect())

        drill.click("B1")
        drill.wait_for_empty("ST_pr")
        drill.key_correct_answer(source="ST_zn")
        drill.click("SpeedButton1")
        drill.wait_for_colour("ST_ot", (LIGHT_RED,))
        save(drill, os.path.join(guide_dir, name + "-wrong.png"), drill.window.frame_rect())

        drill.click("B1")
        drill.wait_for_empty("ST_ot")
        drill.click("SpeedButton1")
        box = xdrive.Window.beside(drill.process, drill.window, "the missing-answer box",
                                   drill.timeout)
        wait_for("the missing-answer box's text", lambda: painted(box), drill.timeout)
        save(drill, os.path.join(guide_dir, name + "-no-answer.png"),
             union(drill.window.frame_rect(), box.frame_rect()))
        xtest_input.key("Return")
    finally:
        drill.kill()


def main() -> int:
    out_dir, binaries = sys.argv[1], sys.argv[2:]
    os.makedirs(os.path.join(out_dir, "ru"), exist_ok=True)
    for binary in binaries:
        shoot(binary, out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
