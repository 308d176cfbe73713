# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the UI Automation recorder (uia-recorder/recorder.cpp) wrote, and what a screen reader
would be told of it.

The recorder, a stand-in uiautomationcore.dll inside the program, writes one JSON object a line:
"loaded", "listening" (the program's first UiaClientsAreListening), "request" (a WM_GETOBJECT the
program answered), "tree" (the elements served for a root request, depth first, and the focus),
"event", "property", "notification" and "structure" (each with its element). A step of a drill is
the records between two marks (UiaLog.mark); utterances() turns a step's records into what NVDA
or Narrator would say, in order.
"""

import json
import os
from dataclasses import dataclass

from testkit import wait_for

FOCUS_CHANGED = "AutomationFocusChanged"
LIVE_REGION_CHANGED = "LiveRegionChanged"
# LiveSetting: Off 0, Polite 1, Assertive 2.
LIVE_OFF = 0
# The properties a screen reader reports when they change on the element with the focus.
SPOKEN_PROPERTIES = {"Name", "ValueValue", "HelpText", "FullDescription", "ItemStatus"}
# A screen reader's word for each control type after an element's name (NVDA's English
# words; Russian NVDA and Narrator say their own).
TYPE_WORDS = {"Button": "button", "Edit": "edit", "Text": "text", "Window": "window",
              "Group": "grouping", "StatusBar": "status bar", "Pane": "pane", "Image": "graphic",
              "CheckBox": "check box", "Custom": ""}


@dataclass(frozen=True)
class Utterance:
    """One thing a screen reader says: why ("notification", "focus", "live", or the name of the
    changed property of the focused element) and the text."""
    source: str
    text: str


def element_text(element: dict) -> str:
    """An element as a screen reader reads it when it takes the focus: name, type word, value,
    description; the parts it has."""
    parts = [element.get("name") or "", TYPE_WORDS.get(element.get("control_type", ""),
                                                       element.get("control_type", ""))]
    value = element.get("value")
    if value and value != element.get("name"):
        parts.append(value)
    for key in ("full_description", "help_text"):
        if element.get(key):
            parts.append(element[key])
    return " ".join(p for p in parts if p)


def same_element(a: dict | None, b: dict | None) -> bool:
    return bool(a and b and a.get("runtime_id") and a.get("runtime_id") == b.get("runtime_id"))


def focus_text(element: dict, before: dict | None) -> str:
    """What a focus change to element says, after the focus was on before: the window if the
    focus enters another one, the groups it newly enters (outermost first), then the element."""
    before = before or {}
    parts = []
    window = element.get("window")
    entered = window and not same_element(window, before.get("window"))
    if entered:
        parts.append(element_text(window))
    left = before.get("ancestors") or []
    for ancestor in reversed(element.get("ancestors") or []):
        # An unnamed group (a dialog's button box) is passed over, as NVDA does.
        unnamed = not ancestor.get("name") and not ancestor.get("full_description")
        if not unnamed and (entered or not any(same_element(ancestor, a) for a in left)):
            parts.append(element_text(ancestor))
    parts.append(element_text(element))
    return ", ".join(parts)


def utterances(records: list[dict], focus: dict | None = None) -> list[Utterance]:
    """What a screen reader says for these records, in order. focus: the element that had the
    focus before the first of them (records of an earlier step tell it: focus_after)."""
    said = []
    for r in records:
        kind, element = r["kind"], r.get("element")
        if kind == "notification":
            said.append(Utterance("notification", r.get("text") or ""))
        elif kind == "event" and r["event"] == FOCUS_CHANGED:
            # A focus event on the element that has the focus already is not said again; one
            # that enters another window says that window first.
            if not same_element(element, focus):
                said.append(Utterance("focus", focus_text(element, focus)))
            focus = element
        elif kind == "event" and r["event"] == LIVE_REGION_CHANGED:
            if element and (element.get("live_setting") or LIVE_OFF) != LIVE_OFF:
                said.append(Utterance("live", element.get("name") or element.get("value") or ""))
        elif kind == "property" and r["property"] in SPOKEN_PROPERTIES:
            if same_element(element, focus) and isinstance(r.get("new"), str) and r["new"]:
                said.append(Utterance(r["property"], r["new"]))
        elif kind == "tree" and r.get("focus"):
            # A reader's first request: it says the window and where the focus is. Later
            # requests (object navigation, a status command) say nothing by themselves.
            if focus is None:
                said.append(Utterance("focus", focus_text(r["focus"], None)))
            focus = r["focus"]
    return said


def focus_after(records: list[dict], focus: dict | None = None) -> dict | None:
    """The element with the focus after these records, as their focus events tell it."""
    for r in records:
        if r["kind"] == "event" and r["event"] == FOCUS_CHANGED:
            focus = r.get("element")
        elif r["kind"] == "tree" and r.get("focus"):
            focus = r["focus"]
    return focus


def unspoken(records: list[dict], focus: dict | None = None) -> list[dict]:
    """The events of these records that no screen reader says anything for (changes outside the
    focus, text changes of boxes that do not have it)."""
    silent = []
    for r in records:
        if r["kind"] in ("event", "property", "notification", "structure"):
            if not utterances([r], focus):
                silent.append(r)
            focus = focus_after([r], focus)
    return silent


def edit_states(tree: dict) -> list[str]:
    """The text fields of a recorded tree as a reader finds them by object navigation: name,
    value and description."""
    return [f"{e.get('name')} = {e.get('value')!r}"
            + (f" ({e['full_description']})" if e.get("full_description") else "")
            for e in tree.get("elements", []) if e.get("control_type") == "Edit"]


def status_bar_text(tree: dict) -> str | None:
    """What NVDA's "report status bar" (NVDA+End) says of a recorded tree: the status bar found
    up from the window's bottom-left corner, by its name and its children's names and values
    (NVDA's getStatusBarText); None when there is none."""
    found = tree.get("corner_status_bar")
    if not found:
        return None
    chunks = [found["bar"].get("name") or ""]
    for child in found.get("children", []):
        chunks += [c for c in (child.get("name"), child.get("value"))
                   if isinstance(c, str) and c.strip()]
    return " ".join(c for c in chunks if c)


def describe(record: dict) -> str:
    """One record in a line, for a transcript."""
    element = record.get("element") or {}
    who = f"{element.get('control_type', '?')} {element.get('name', '')!r}"
    kind = record["kind"]
    if kind == "event":
        return f"{record['event']} on {who}"
    if kind == "property":
        return f"{record['property']} of {who}: {record.get('new')!r}"
    if kind == "notification":
        return f"notification on {who}: {record.get('text')!r}"
    if kind == "structure":
        return f"structure change {record.get('change')} on {who}"
    return kind


class UiaLog:
    """The recorder's log file, read as it grows."""

    def __init__(self, path: str):
        self.path = path
        self.records: list[dict] = []
        self._offset = 0

    def read(self) -> list[dict]:
        """All records so far; a line still being written is left for the next read."""
        if os.path.exists(self.path):
            with open(self.path, "rb") as f:
                f.seek(self._offset)
                data = f.read()
            end = data.rfind(b"\n") + 1
            for line in data[:end].splitlines():
                self.records.append(json.loads(line.decode("utf-8")))
            self._offset += end
        return self.records

    def mark(self) -> int:
        return len(self.read())

    def since(self, mark: int) -> list[dict]:
        return self.read()[mark:]

    def wait(self, what: str, probe, mark: int = 0, timeout: float = 60.0) -> dict:
        """The first record after mark for which probe is true."""
        return wait_for(what, lambda: next((r for r in self.since(mark) if probe(r)), None),
                        timeout)

    def trees(self) -> list[dict]:
        return [r for r in self.read() if r["kind"] == "tree"]


def is_focus_on(name: str):
    """A probe for UiaLog.wait: a focus event on an element of that name."""
    return lambda r: (r["kind"] == "event" and r["event"] == FOCUS_CHANGED
                      and (r.get("element") or {}).get("name") == name)


def is_notification(text: str | None = None):
    """A probe for UiaLog.wait: a notification, with that text if given."""
    return lambda r: r["kind"] == "notification" and (text is None or r.get("text") == text)


@dataclass
class Step:
    """One step of a drill: what was done, the records it brought and the focus before it."""
    label: str
    records: list[dict]
    focus_before: dict | None

    def said(self) -> list[Utterance]:
        return utterances(self.records, self.focus_before)

    def texts(self, source: str | None = None) -> list[str]:
        """The utterances' texts, only those of one source if given ("notification")."""
        return [u.text for u in self.said() if source is None or u.source == source]

    def focus_after(self) -> dict | None:
        return focus_after(self.records, self.focus_before)

    def status_bar(self) -> str | None:
        """What NVDA+End says at this step's last request."""
        trees = [r for r in self.records if r["kind"] == "tree"]
        return status_bar_text(trees[-1]) if trees else None

    def unspoken(self) -> list[dict]:
        return unspoken(self.records, self.focus_before)
