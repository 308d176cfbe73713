# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A drill program's window at 100 %, 125 %, 150 % and 200 %, scaled by Qt's own factor or by
the X resources' Xft.dpi, as a desktop's display settings do.

    with-x-session --screen 1600x1000x24 python3 check_scaling.py HOW BINARY DIRECTION [SHOTS]

HOW is "factor" (QT_SCALE_FACTOR) or "xft-dpi" (Xft.dpi 96, 120, 144, 192 in the server's
resources, which Qt reads at start). At each scale the client area, the boxes' frames and the keys
keep the form's places times the scale, and each label's "%" keeps its gap to its box and its
width times the scale (scaled_layout.py); at 100 % each "%" shows whole just right of its box;
the comma key's caption sits on the digits' baseline at every scale.
A screenshot of each scale goes to SHOTS (a folder; the working directory by default).
"""

import os
import sys

import xdrive
from drill_window import WHITE, DrillWindow, commonest
from form_file import CONTROLS
from scaled_layout import check_comma, check_scaled, check_unscaled, measure, scaled
from testkit import Checks, DriverError, wait_for

SCALES = (1.0, 1.25, 1.5, 2.0)


def set_xft_dpi(dpi: int) -> None:
    """The server's resources as xrdb would leave them: Qt reads the root window's property."""
    xdrive.run("xprop", "-root", "-format", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
               f"Xft.dpi:\t{dpi}\n")


def shot(how: str, binary: str, scale: float, folder: str) -> dict:
    """Starts the program at `scale`, saves what its client area shows and measures it."""
    if how == "factor":
        os.environ["QT_SCALE_FACTOR"] = f"{scale:g}"
    else:
        set_xft_dpi(round(96 * scale))
    drill = DrillWindow(binary)
    try:
        # Black until the first paint; the value box white after it.
        box = scaled(CONTROLS["ST_zn"], scale).inset(round(3 * scale))
        wait_for("the first paint", lambda: commonest(drill.capture(), box) == WHITE,
                 drill.timeout)
        drill.wait_until_settled()
        path = os.path.join(folder, f"{os.path.basename(binary)}-{how}-{round(scale * 100)}.png")
        xdrive.save_png(path, drill.client)
        print(f"screenshot: {path}", flush=True)
        return drill.capture()
    finally:
        drill.kill()


def main() -> int:
    how, binary, direction = sys.argv[1:4]
    folder = os.path.abspath(sys.argv[4] if len(sys.argv) > 4 else ".")
    os.makedirs(folder, exist_ok=True)
    checks = Checks()
    try:
        layouts = {}
        for scale in SCALES:
            image = shot(how, binary, scale, folder)
            layouts[scale] = measure(image, direction, scale)
            check_comma(checks, f"{round(scale * 100)} %", image, scale)
        for scale, found in layouts.items():
            print(f"at {round(scale * 100)} %: '%' gap and width {found['percent']}", flush=True)
        check_unscaled(checks, "100 %", layouts[1.0])
        for scale in SCALES:
            check_scaled(checks, f"{round(scale * 100)} %", layouts[scale], layouts[1.0], scale)
    except DriverError as e:
        checks.expect("the window can be measured", False, str(e))
    return checks.summary(f"{os.path.basename(binary)} scaled by {how}")


if __name__ == "__main__":
    sys.exit(main())
