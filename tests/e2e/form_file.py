# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The drill window's geometry as its form file, window/Unit1.ui, states it: the one place the
controls' places and sizes are written down, and the one reader of the file for every test and
benchmark. Drivers click and look where the form puts a control, so a control moved away from its
place by code shows as a failed check. Run as a script, it writes the same for C++ (the Qt tests,
the start-up benchmark's yardstick) as a header, at configure time:

    form_file.py OUTPUT.h
"""

import os
import sys
import xml.etree.ElementTree as ET
from dataclasses import dataclass

from xdrive import Rect

FORM_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "window",
                         "Unit1.ui")


@dataclass(frozen=True)
class Control:
    name: str
    kind: str          # its class, as the form names it
    parent: str        # the control it lies in; empty for the form itself
    place: Rect | None  # in the parent's client area; None where the form gives none
    family: str        # the font family the form names for it: its own, else its parent's


def _geometry(widget: ET.Element) -> Rect | None:
    rect = widget.find("property[@name='geometry']/rect")
    if rect is None:
        return None
    return Rect(*(int(rect.findtext(field)) for field in ("x", "y", "width", "height")))


def _controls() -> list[Control]:
    found: list[Control] = []

    def walk(widget: ET.Element, parent: str, family: str) -> None:
        family = widget.findtext("property[@name='font']/font/family") or family
        found.append(Control(widget.get("name"), widget.get("class"), parent, _geometry(widget),
                             family))
        for child in widget.findall("widget"):
            walk(child, widget.get("name"), family)
    walk(ET.parse(FORM_FILE).getroot().find("widget"), "", "")
    return found


FORM_CONTROLS = _controls()


def _client_places() -> tuple[tuple[int, int], dict[str, Rect], dict[str, str]]:
    form = FORM_CONTROLS[0]
    origins = {form.name: (0, 0)}
    controls: dict[str, Rect] = {}
    kinds: dict[str, str] = {}
    for control in FORM_CONTROLS[1:]:
        if control.place is None or control.parent not in origins:
            continue
        dx, dy = origins[control.parent]
        controls[control.name] = control.place.moved(dx, dy)
        kinds[control.name] = control.kind
        origins[control.name] = (dx + control.place.x, dy + control.place.y)
    return (form.place.width, form.place.height), controls, kinds


# The client area's size, every control's place in client coordinates, and its class.
CLIENT_SIZE, CONTROLS, KINDS = _client_places()


def _header() -> str:
    rows = []
    for c in FORM_CONTROLS:
        place = f"QRect({c.place.x}, {c.place.y}, {c.place.width}, {c.place.height})" \
            if c.place else "QRect()"
        rows.append(f'    {{"{c.name}", "{c.kind}", "{c.parent}", {place}, "{c.family}"}},\n')
    return ("// Generated from window/Unit1.ui by tests/e2e/form_file.py.\n"
            "#pragma once\n\n#include <QRect>\n\n"
            "// A control as the form file states it; the form itself comes first.\n"
            "struct FormPlace {\n"
            "    const char* name;\n"
            "    const char* kind;\n"
            "    const char* parent;  // empty for the form\n"
            "    QRect geometry;      // in the parent's client area; null where the form gives none\n"
            "    const char* family;  // the font family it names: its own, else its parent's\n"
            "};\n\n"
            "inline const FormPlace kFormPlaces[] = {\n" + "".join(rows) + "};\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: form_file.py OUTPUT.h")
    text = _header()
    # Unchanged content keeps the file's time, so nothing that includes it is rebuilt.
    try:
        with open(sys.argv[1], encoding="utf-8") as f:
            if f.read() == text:
                sys.exit(0)
    except FileNotFoundError:
        pass
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write(text)
