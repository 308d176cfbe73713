"""The drill window's geometry as its form file, window/Unit1.ui, states it: the one place the
controls' places and sizes are written down. Drivers click and look where the form puts a
control, so a control moved away from its place by code shows as a failed check."""

import os
import xml.etree.ElementTree as ET

from xdrive import Rect

FORM_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "window",
                         "Unit1.ui")


def _geometry(widget: ET.Element) -> Rect | None:
    rect = widget.find("property[@name='geometry']/rect")
    if rect is None:
        return None
    return Rect(*(int(rect.findtext(field)) for field in ("x", "y", "width", "height")))


def _read() -> tuple[tuple[int, int], dict[str, Rect], dict[str, str]]:
    form = ET.parse(FORM_FILE).getroot().find("widget")
    whole = _geometry(form)
    controls: dict[str, Rect] = {}
    kinds: dict[str, str] = {}

    def walk(parent: ET.Element, dx: int, dy: int) -> None:
        for widget in parent.findall("widget"):
            r = _geometry(widget)
            if r is None:
                continue
            controls[widget.get("name")] = r.moved(dx, dy)
            kinds[widget.get("name")] = widget.get("class")
            walk(widget, dx + r.x, dy + r.y)
    walk(form, 0, 0)
    return (whole.width, whole.height), controls, kinds


# The client area's size, every control's place in client coordinates, and its class.
CLIENT_SIZE, CONTROLS, KINDS = _read()
