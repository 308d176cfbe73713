# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The drill window's layout on a capture of its client area at a scale (1.25 at 120 DPI): where
the boxes' frames, the keys and each label's "%" are, in device pixels, against the form file's
places times the scale. Shared by the X11 driver (check_scaling.py) and the Windows one
(tests/windows/check_windows.py).
"""

import xdrive
from drill_window import DARK, WHITE, luminance
from form_file import CLIENT_SIZE, CONTROLS
from testkit import Checks
from xdrive import Rect

BOXES = ("ST_zn", "ST_ot", "ST_pr")
KEYS = ("o7", "o8", "o9", "o4", "o5", "o6", "o1", "o2", "o3", "o0", "oZp", "oBS",
        "B1", "SpeedButton1", "SpeedButton2")
# The boxes whose label ends in a "%" just right of the box.
PERCENT_BOXES = {"percent-to-decimal": ("ST_zn",), "decimal-to-percent": ("ST_ot", "ST_pr")}
# A pixel of the scaled layout may round either way, and a frame line be drawn a pixel in.
SLACK = 2
# How far right of a box a label's "%" may start at 100 %, and its width at least.
MAX_GAP = 8
MIN_PERCENT_WIDTH = 8


def scaled(r: Rect, scale: float) -> Rect:
    x, y = round(r.x * scale), round(r.y * scale)
    return Rect(x, y, round((r.x + r.width) * scale) - x, round((r.y + r.height) * scale) - y)


def box_edges(image: xdrive.Image, box: str, scale: float) -> tuple[int, int]:
    """The row of a box's bottom frame line and the column of its right one, each found from
    inside the box's right quarter, where its left-aligned text never reaches."""
    r = scaled(CONTROLS[box], scale)
    x, y = r.x + r.width * 7 // 8, r.y + r.height // 2
    right = next((i for i in range(x, image.width) if image.pixel(i, y) != WHITE), -1)
    bottom = next((i for i in range(y, image.height) if image.pixel(x, i) != WHITE), -1)
    # A scaled frame line is more than one pixel wide: its outer edge.
    while 0 <= right < image.width - 1 and image.pixel(right + 1, y) != WHITE:
        right += 1
    while 0 <= bottom < image.height - 1 and image.pixel(x, bottom + 1) != WHITE:
        bottom += 1
    return bottom, right


def key_left(image: xdrive.Image, key: str, scale: float) -> int:
    """The column of a key's left edge on its middle row, found from the white just left of its
    scaled place (between keys, or inside the group box)."""
    r = scaled(CONTROLS[key], scale)
    y = r.y + r.height // 2
    return next((x for x in range(r.x - 2, r.x + r.width // 4) if image.pixel(x, y) != WHITE), -1)


def percent_columns(image: xdrive.Image, box: str, scale: float,
                    right: int) -> tuple[int, int] | None:
    """The first and last column of text ink right of a box's right frame line `right`, in the
    box's rows: the label's "%"; None where there is none."""
    r = scaled(CONTROLS[box], scale)
    columns = [x for x in range(right + 1, min(image.width, right + 1 + round(40 * scale)))
               if any(luminance(image.pixel(x, y)) < DARK for y in range(r.y, r.y + r.height))]
    return (columns[0], columns[-1]) if columns else None


def measure(image: xdrive.Image, direction: str, scale: float) -> dict:
    """Each box's bottom and right frame lines, each key's left edge and, per box of PERCENT_BOXES, its "%": the gap
    from the frame line to the first ink column and the sign's width."""
    found = {"size": (image.width, image.height), "boxes": {}, "keys": {}, "percent": {}}
    for box in BOXES:
        found["boxes"][box] = box_edges(image, box, scale)
    for key in KEYS:
        found["keys"][key] = key_left(image, key, scale)
    for box in PERCENT_BOXES[direction]:
        right = found["boxes"][box][1]
        columns = percent_columns(image, box, scale, right)
        found["percent"][box] = (None if columns is None else
                                 (columns[0] - right - 1, columns[1] - columns[0] + 1))
    return found


def check_scaled(checks: Checks, what: str, at_scale: dict, at_one: dict, scale: float,
                 window_capture: bool = True) -> None:
    """The layout measured at `scale` against the form file times the scale, and each "%" against
    its place and width at 100 % (at_one) times the scale. A capture of the whole screen
    (window_capture False) says nothing of the client area's size."""
    want = tuple(round(n * scale) for n in CLIENT_SIZE)
    if window_capture:
        checks.expect(f"{what}: the client area is {want[0]}x{want[1]}",
                      all(abs(a - b) <= 1 for a, b in zip(at_scale["size"], want)),
                      f"{at_scale['size']}")
    for box, (bottom, right) in at_scale["boxes"].items():
        r = scaled(CONTROLS[box], scale)
        want = (r.y + r.height - 1, r.x + r.width - 1)
        checks.expect(f"{what}: {box}'s frame ends at row {want[0]}, column {want[1]}",
                      abs(bottom - want[0]) <= SLACK and abs(right - want[1]) <= SLACK,
                      f"row {bottom}, column {right}")
    shifted = {key: left for key, left in at_scale["keys"].items()
               if abs(left - scaled(CONTROLS[key], scale).x) > SLACK}
    checks.expect(f"{what}: every key's left edge in its scaled place", not shifted,
                  f"not: {shifted}")
    for box, sign in at_scale["percent"].items():
        base = at_one["percent"][box]
        if base is None or sign is None:
            checks.expect(f"{what}: the '%' right of {box}", False, f"{sign}, at 100 % {base}")
            continue
        gap, width = sign
        checks.expect(f"{what}: the '%' right of {box} {round(base[0] * scale)} px from it and "
                      f"{round(base[1] * scale)} px wide", abs(gap - base[0] * scale) <= SLACK and
                      abs(width - base[1] * scale) <= SLACK and gap >= 1,
                      f"{gap} px from it, {width} px wide")
    signs = [s for s in at_scale["percent"].values() if s is not None]
    if len(signs) > 1:
        starts = [s[0] for s in signs]
        checks.expect(f"{what}: the '%' signs in line", max(starts) - min(starts) <= SLACK,
                      f"gaps {starts}")


def check_unscaled(checks: Checks, what: str, at_one: dict) -> None:
    """Each "%" at 100 % just right of its box, whole."""
    for box, sign in at_one["percent"].items():
        checks.expect(f"{what}: the '%' just right of {box}, whole",
                      sign is not None and 1 <= sign[0] <= MAX_GAP and
                      sign[1] >= MIN_PERCENT_WIDTH, f"gap and width {sign}")


def caption_ink(image: xdrive.Image, key: str, scale: float) -> tuple[int, int, int]:
    """A key's caption: its dark pixels, and the top and bottom rows of its ink."""
    r = scaled(CONTROLS[key], scale).inset(round(3 * scale))
    rows = [y for y in range(r.y, r.y + r.height)
            for x in range(r.x, r.x + r.width) if luminance(image.pixel(x, y)) < DARK]
    return (len(rows), min(rows), max(rows)) if rows else (0, 0, 0)


def check_comma(checks: Checks, what: str, image: xdrive.Image, scale: float,
                separator: str = ",") -> None:
    """The separator key's caption as text draws it after a digit: on the digits' baseline (in
    the lower half of the "0", a full stop ending where the "0" does), a comma's tail below the
    "0"; lifted into the key's middle a comma reads as an apostrophe. And whole, in the digits'
    font: Tahoma's 24 px comma has 9 dark pixels at 96 DPI (the form's 19 px bold one 6), its
    full stop 6."""
    dark, top, bottom = caption_ink(image, "oZp", scale)
    _, digit_top, digit_bottom = caption_ink(image, "o0", scale)
    if separator == ",":
        name, least, ends = "comma", 8, bottom > digit_bottom
    else:
        name, least, ends = "full stop", 5, abs(bottom - digit_bottom) <= round(scale)
    checks.expect(f"{what}: the {name} on the digits' baseline" +
                  (", its tail below" if separator == "," else ""),
                  dark >= round(least * scale * scale) and top > (digit_top + digit_bottom) / 2 and
                  ends,
                  f"{dark} dark pixels in rows {top}..{bottom}, the 0 in rows "
                  f"{digit_top}..{digit_bottom}")
