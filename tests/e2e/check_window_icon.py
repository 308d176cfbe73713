# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A drill program's window icon: the owl, in the sizes compiled into the program.

    with-x-session python3 check_window_icon.py BINARY ICON_DIR

ICON_DIR is the hicolor tree of the desktop icon (assets/icons/hicolor). The
window's _NET_WM_ICON must hold each of 16, 24, 32 and 48 pixels square, and each
must be that size's PNG, pixel for pixel up to the rounding of premultiplied
alpha (the PNG read with ImageMagick).
"""

import os
import subprocess
import sys

import xdrive
from testkit import Checks, DriverError, wait_for
from drill_window import DrillWindow

SIZES = (16, 24, 32, 48)


def icons_of(window: xdrive.Window) -> dict[int, list[int]]:
    """_NET_WM_ICON's square images by size: ARGB pixels, row by row."""
    values = [int(v) for v in
              xdrive.run("xprop", "-id", str(window.id), "-notype", "32c", "_NET_WM_ICON")
              .partition("=")[2].replace(",", " ").split()]
    icons, i = {}, 0
    while i + 2 <= len(values):
        w, h = values[i], values[i + 1]
        if w == h:
            icons[w] = values[i + 2:i + 2 + w * h]
        i += 2 + w * h
    return icons


def png_argb(path: str) -> list[int]:
    rgba = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True,
                          check=True, timeout=20).stdout
    return [rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]
            for i in range(0, len(rgba), 4)]


def _same_pixel(shown: int, expected: int) -> bool:
    """The same alpha, and colours equal up to the rounding of Qt's premultiplied alpha (less
    than one unit of the premultiplied value); a transparent pixel's colour does not count."""
    alpha = expected >> 24
    if shown >> 24 != alpha:
        return False
    return all(abs((shown >> s & 255) - (expected >> s & 255)) * alpha <= 255
               for s in (16, 8, 0))


def main() -> int:
    binary, icon_dir = sys.argv[1], sys.argv[2]
    checks = Checks()
    drill = DrillWindow(binary)
    try:
        # Set right after the first paint, which needs no icon.
        icons = wait_for("_NET_WM_ICON", lambda: icons_of(drill.window), drill.timeout)
        for size in SIZES:
            png = os.path.join(icon_dir, f"{size}x{size}", "apps", "drill-owl.png")
            shown = icons.get(size)
            expected = png_argb(png)
            same = shown is not None and len(shown) == len(expected) and all(
                _same_pixel(a, b) for a, b in zip(shown, expected))
            checks.expect(f"the {size}x{size} window icon is the owl's PNG", same,
                          f"sizes in _NET_WM_ICON: {sorted(icons)}")
    except (DriverError, subprocess.CalledProcessError) as e:
        checks.expect("the window's icon can be read", False, str(e))
    finally:
        drill.kill()
    name = os.path.basename(binary)
    return checks.summary(f"{name}'s window icon")


if __name__ == "__main__":
    sys.exit(main())
