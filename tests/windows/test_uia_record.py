# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What uia_record makes of the recorder's records: the utterances a screen reader says, and a log
read while it is being written."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from uia_record import Step, UiaLog, Utterance, status_bar_text, utterances  # noqa: E402

WINDOW = {"runtime_id": [42, 1], "name": "Процент - дробь", "control_type": "Window",
          "full_description": "Запишите в виде десятичной дроби"}
BOX = {"runtime_id": [42, 9], "name": "Ошибка: Не введен ответ", "control_type": "Window",
       "full_description": "Не введен ответ"}


KEYPAD = {"runtime_id": [42, 20], "name": "ввод ответа", "control_type": "Group"}
TASK_GROUP = {"runtime_id": [42, 21], "name": "задание", "control_type": "Group"}


def button(name: str, number: int, window: dict = WINDOW, group: dict = KEYPAD) -> dict:
    return {"runtime_id": [42, number], "name": name, "control_type": "Button", "window": window,
            "ancestors": [group] if group else []}


KEY_0, COMMA = button("0", 2), button("запятая", 3)
BUTTON_BOX = {"runtime_id": [42, 11], "name": "", "control_type": "Group"}
NEW_TASK, OK = button("новое задание", 5, group=TASK_GROUP), button("ОК", 10, BOX, BUTTON_BOX)
ANSWER = {"runtime_id": [42, 4], "name": "ответ", "control_type": "Edit", "value": "0",
          "window": WINDOW}


def focus(element: dict) -> dict:
    return {"kind": "event", "event": "AutomationFocusChanged", "element": element}


def change(element: dict, prop: str, new) -> dict:
    return {"kind": "property", "property": prop, "new": new, "element": element}


def live(element: dict, setting) -> dict:
    return {"kind": "event", "event": "LiveRegionChanged",
            "element": dict(element, live_setting=setting)}


# (what, records, focus before them, what is said)
CASES = [
    ("a notification is said as its text, wherever the focus is",
     [{"kind": "notification", "text": "ответ: ноль", "element": ANSWER}], KEY_0,
     [Utterance("notification", "ответ: ноль")]),
    ("a focus change says the element's name and type", [focus(COMMA)], KEY_0,
     [Utterance("focus", "запятая button")]),
    ("a focus event on the focused element is not said again", [focus(KEY_0)], KEY_0, []),
    ("focus entering a group says the group first", [focus(COMMA)], NEW_TASK,
     [Utterance("focus", "ввод ответа grouping, запятая button")]),
    ("focus entering another window says that window and its text first", [focus(OK)], KEY_0,
     [Utterance("focus", "Ошибка: Не введен ответ window Не введен ответ, ОК button")]),
    ("a value change of the focused element is said", [change(KEY_0, "ValueValue", "0")], KEY_0,
     [Utterance("ValueValue", "0")]),
    ("a value change outside the focus is not said", [change(ANSWER, "ValueValue", "0")], KEY_0,
     []),
    ("a polite live region's change is said by its name", [live(ANSWER, 1)], KEY_0,
     [Utterance("live", "ответ")]),
    ("a live region change of an element without a live setting is not", [live(ANSWER, None)],
     KEY_0, []),
    ("a later request says nothing", [{"kind": "tree", "elements": [WINDOW], "focus": KEY_0}],
     KEY_0, []),
    ("the first request says the window and the focus",
     [{"kind": "tree", "elements": [WINDOW], "focus": KEY_0}], None,
     [Utterance("focus", "Процент - дробь window Запишите в виде десятичной дроби, "
                         "ввод ответа grouping, 0 button")]),
]


class UtterancesTest(unittest.TestCase):
    def test_cases(self):
        for what, records, before, said in CASES:
            with self.subTest(what):
                self.assertEqual(utterances(records, before), said)

    def test_a_step_tells_what_was_not_said(self):
        step = Step("Space", [change(ANSWER, "ValueValue", "0"), focus(COMMA)], KEY_0)
        self.assertEqual(step.texts(), ["запятая button"])
        self.assertEqual(step.unspoken(), [step.records[0]])
        self.assertEqual(step.focus_after(), COMMA)


class StatusBarTest(unittest.TestCase):
    def test_nvda_reads_the_bar_and_its_childrens_names_and_values(self):
        bar = {"bar": {"name": "", "control_type": "StatusBar"},
               "children": [{"name": "ответ пуст"}, {"name": "", "value": "0,5"},
                            {"name": " ", "value": None}]}
        self.assertEqual(status_bar_text({"corner_status_bar": bar}), "ответ пуст 0,5")
        self.assertIsNone(status_bar_text({"corner_status_bar": None}))


class UiaLogTest(unittest.TestCase):
    def test_a_line_being_written_is_read_once_it_is_whole(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "log")
            with open(path, "wb") as f:
                f.write('{"kind": "loaded"}\n{"kind": "req'.encode())
            log = UiaLog(path)
            self.assertEqual([r["kind"] for r in log.read()], ["loaded"])
            with open(path, "ab") as f:
                f.write(b'uest"}\n')
            self.assertEqual([r["kind"] for r in log.since(1)], ["request"])


if __name__ == "__main__":
    unittest.main()
