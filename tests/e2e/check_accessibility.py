# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end check of one drill program through its accessibility tree alone.

    with-x-session dbus-run-session -- /usr/bin/python3 check_accessibility.py \
        BINARY "WINDOW CAPTION" percent-to-decimal|decimal-to-percent [TASKS]

Turns the accessibility bus on, starts the binary and, like a screen reader, finds the controls
by their accessible names: reads the task from the value box, works out the right answer here,
keys it with the keypad's press actions and checks, reads back the correct answer and the verdict;
then a wrong answer, after which the program's own key F2 (pressed with XTEST, the one key of
this check) must announce the whole state again; then a missing one, whose message box is read
and dismissed the same way. TASKS random tasks (4 unless given), a new task between them; then
the exit button. One line per check; exits 1 when any failed.
"""

import re
import sys
import time

import xtest_input
from atspi_drive import (WAIT_TIMEOUT, AccessibleProgram, EventLog, children, descendants,
                         enable_accessibility, press, role, states, text, wait_for)
from control_names import (BACKSPACE, CHECK, COMMA, CORRECT, DIGITS, EXIT, INSTRUCTION, NEW_TASK,
                           WRONG, box_names)
from gi.repository import Atspi, GLib
from heard_numbers import NotANumber, shown_number
from testkit import ERROR_TITLE, MISSING_ANSWER, OK_CAPTION, Checks, DriverError, expect_exit

# How to check and how to hear the state again, as the keypad's description says it.
HINT = "цифры с клавиатуры, проверка: Энтер, повтор: Эф два"


def hundredths_text(count: int) -> str:
    """A whole number of hundredths as the programs write it: comma, no trailing zeros."""
    whole, fraction = divmod(count, 100)
    return f"{whole},{fraction:02d}".rstrip("0").rstrip(",")


def task_and_answer(direction: str, shown: str) -> tuple[int, str]:
    """The task value behind the value box's text and the answer it asks for, worked out here
    from the text alone: n % is n hundredths, and n hundredths are n %."""
    if direction == "percent-to-decimal":
        if not re.fullmatch(r"[1-9][0-9]*", shown):
            raise DriverError(f"the value box shows {shown!r}, not a whole percentage")
        value = int(shown)
        return value, hundredths_text(value)
    match = re.fullmatch(r"([0-9]+)(?:,([0-9]{1,2}))?", shown)
    if not match:
        raise DriverError(f"the value box shows {shown!r}, not a decimal fraction")
    value = int(match.group(1)) * 100 + int((match.group(2) or "0").ljust(2, "0"))
    if hundredths_text(value) != shown:
        raise DriverError(f"the value box shows {shown!r}, not in its shortest form")
    return value, str(value)


def wrong_answer(direction: str, value: int) -> str:
    """A wrong answer to the task value: the answer to value + 1."""
    return hundredths_text(value + 1) if direction == "percent-to-decimal" else str(value + 1)


class Drill:
    """The drill window's controls, found by role and accessible name."""

    def __init__(self, program: AccessibleProgram, direction: str):
        frames = wait_for("the drill window", lambda: program.windows(Atspi.Role.FRAME))
        self.program, self.direction, self.frame = program, direction, frames[0]
        self.caption = self.frame.get_name()
        everything = descendants(self.frame)
        self.images = [a for a in everything if role(a) in (Atspi.Role.IMAGE, Atspi.Role.ICON)]
        self.buttons = {a.get_name(): a for a in everything if role(a) == Atspi.Role.PUSH_BUTTON}
        self.panels = {a.get_name() for a in everything if role(a) == Atspi.Role.PANEL}
        self.keypad = next((a for a in everything if role(a) == Atspi.Role.PANEL
                            and a.get_name() == "ввод ответа"), None)
        boxes = {a.get_name(): a for a in everything if role(a) == Atspi.Role.TEXT}
        self.box_names = list(box_names(direction))
        missing = [n for n in self.box_names if n not in boxes]
        missing += [n for n in DIGITS + [COMMA, BACKSPACE, NEW_TASK, CHECK, EXIT]
                    if n not in self.buttons]
        if missing:
            raise DriverError(f"not in the tree: {missing}; boxes {sorted(boxes)}, "
                            f"buttons {sorted(self.buttons)}")
        self.value, self.answer, self.result = (boxes[n] for n in self.box_names)
        # Qt 6.8 announces by an event of the window's; before it, by a notification of its own.
        notices = [a for a in everything if role(a) == Atspi.Role.NOTIFICATION]
        self.notice = notices[0] if notices else None
        self.instruction = self.frame.get_description()

    def verdict(self) -> str:
        return self.answer.get_description()

    def key(self, keys: str) -> None:
        """Presses the keypad key of each character, waiting until the answer box shows it."""
        for char in keys:
            before = text(self.answer)
            press(self.buttons[COMMA if char == "," else char])
            wait_for(f"{char!r} in the answer box", lambda: text(self.answer) == before + char)

    def clear(self) -> None:
        while before := text(self.answer):
            press(self.buttons[BACKSPACE])
            wait_for("one character less", lambda: text(self.answer) == before[:-1])

    def check(self, verdict: str) -> str:
        """Presses the check button and returns the verdict once it reads `verdict`, or what it
        reads after the time-out."""
        press(self.buttons[CHECK])
        try:
            return wait_for(f"the verdict {verdict!r}",
                            lambda: self.verdict() == verdict and verdict)
        except DriverError:
            return self.verdict()


def announced(drill: Drill, events: EventLog) -> str:
    """What the window announced since the events were cleared (waiting for it), one way only:
    an AT-SPI announcement from the window, which Orca 45 and later speak and braille as its text
    (numbers in words), or the window's notification starting to show, which Orca 43 speaks by
    its name and brailles by the text of its one label, which shows them as the window does
    ("heard | shown"). Both at once, or more than one, would be heard more than once."""
    def said():
        made = [data for _, data in events.of(drill.frame, "object:announcement")]
        shown = [d1 for d1, _ in events.of(drill.notice, "object:state-changed:showing") if d1]
        if (made and shown) or len(made) > 1:
            return f"<{len(made)} announcements and {len(shown)} notifications>"
        if made:
            return str(made[0])
        if not (shown and "showing" in states(drill.notice)):
            return ""
        heard, label = drill.notice.get_name(), children(drill.notice)
        return f"{heard} | {text(label[0])}" if len(label) == 1 and heard else ""
    try:
        return wait_for("an announcement", said)
    except DriverError:
        return ""


def heard_number(heard: str) -> str | None:
    try:
        return shown_number(heard)
    except NotANumber:
        return None


def heard_and_shown(drill: Drill, heard: str, shown: str) -> str:
    """An announcement as announced() reads it: heard in words, and where a notification makes
    it, shown with the digits."""
    return f"{heard} | {shown}" if drill.notice else heard


def check_tree(checks: Checks, drill: Drill, caption: str) -> None:
    checks.expect(f"the window is a frame named {caption!r}", drill.caption == caption,
                  f"got {drill.caption!r}")
    checks.expect("the window's description is the instruction",
                  drill.instruction in INSTRUCTION.values(),
                  f"got {drill.instruction!r}")
    checks.expect("the picture is not in the tree", not drill.images,
                  f"found {[(i.get_role_name(), i.get_name()) for i in drill.images]}")
    checks.expect("the group boxes are named by their captions",
                  {"ввод ответа", "задание"} <= drill.panels, f"panels {sorted(drill.panels)}")
    hint = drill.keypad.get_description() if drill.keypad else None
    checks.expect(f"the keypad's description tells how to check and repeat, {HINT!r}",
                  hint == HINT, f"got {hint!r}")
    boxes = [drill.value, drill.answer, drill.result]
    checks.expect(f"the boxes {drill.box_names} are read-only text",
                  all("read-only" in states(b) and "editable" not in states(b) for b in boxes),
                  f"states {[sorted(states(b)) for b in boxes]}")
    checks.expect("the answer and result boxes start empty, without a verdict",
                  text(drill.answer) == text(drill.result) == drill.verdict() == "",
                  f"{text(drill.answer)!r}, {text(drill.result)!r}, {drill.verdict()!r}")


def check_task(checks: Checks, drill: Drill, events: EventLog, number: int) -> None:
    shown = text(drill.value)
    try:
        value, answer = task_and_answer(drill.direction, shown)
    except DriverError as e:
        checks.expect(f"task {number}: the value box shows a task", False, str(e))
        return
    # The upper end of the range is the engine's: its tests and the robustness test's model
    # hold every shown task to it.
    if not checks.expect(f"task {number}: {shown!r} is a task from 1 up", value >= 1,
                         f"task value {value}"):
        return

    events.clear()
    drill.key(answer)
    inserted = "".join(data for _, data in events.of(drill.answer, "object:text-changed:insert"))
    checks.expect(f"task {number}: each key announces its character in the answer box",
                  inserted == answer, f"announced {inserted!r}")
    events.clear()
    verdict = drill.check(CORRECT)
    result = text(drill.result)
    checks.expect(f"task {number}: {answer!r} for {shown!r} is judged {CORRECT!r}",
                  verdict == CORRECT, f"the answer box's description is {verdict!r}")
    checks.expect(f"task {number}: the result box reads {answer!r}", result == answer,
                  f"it reads {result!r}")
    described = events.of(drill.answer, "object:property-change:accessible-description")
    checks.expect(f"task {number}: the verdict's description change is signalled",
                  bool(described), f"{len(described)} description changes of the answer box")
    said = announced(drill, events)
    expected = heard_and_shown(drill, CORRECT, f"{CORRECT}, правильный ответ {answer}")
    checks.expect(f"task {number}: the check is announced as {expected!r}", said == expected,
                  f"the notification said {said!r}")

    wrong = wrong_answer(drill.direction, value)
    drill.clear()
    drill.key(wrong)
    events.clear()
    verdict = drill.check(WRONG)
    checks.expect(f"task {number}: {wrong!r} is judged {WRONG!r}", verdict == WRONG,
                  f"the answer box's description is {verdict!r}")
    checks.expect(f"task {number}: the result box still reads {answer!r}",
                  text(drill.result) == answer, f"it reads {text(drill.result)!r}")
    said, shown = announced(drill, events), f"{WRONG}, правильный ответ {answer}"
    heard = said.partition(" | ")[0].removeprefix(f"{WRONG}, правильный ответ ")
    checks.expect(f"task {number}: the check is announced as '{WRONG}, правильный ответ …' in "
                  f"words and shown as {shown!r}",
                  said == heard_and_shown(drill, said.partition(" | ")[0], shown)
                  and heard_number(heard) == answer,
                  f"the notification said {said!r}")

    events.clear()
    xtest_input.key("F2")
    said = announced(drill, events)
    value_name, answer_name = drill.box_names[:2]
    shown = (f"{value_name}: {text(drill.value)}. {answer_name}: {wrong}. "
             f"{WRONG}, правильный ответ {answer}")
    heard = said.partition(" | ")[0].split(". ")
    checks.expect(f"task {number}: F2 announces the task, the answer and the verdict again, in "
                  f"words and shown as {shown!r}",
                  said == heard_and_shown(drill, said.partition(" | ")[0], shown)
                  and len(heard) == 3 and heard[0].startswith(f"{value_name}: ")
                  and heard[1].startswith(f"{answer_name}: ")
                  and heard[2].startswith(f"{WRONG}, правильный ответ "),
                  f"the notification said {said!r}")

    drill.clear()
    check_missing_answer(checks, drill, number)
    checks.expect(f"task {number}: a missing answer changes neither verdict nor result",
                  drill.verdict() == WRONG and text(drill.result) == answer,
                  f"{drill.verdict()!r}, {text(drill.result)!r}")

    events.clear()
    press(drill.buttons[NEW_TASK])
    try:
        wait_for("a new task", lambda: text(drill.result) == "" and drill.verdict() == "")
        checks.expect(f"task {number}: a new task clears answer, result and verdict",
                      text(drill.answer) == "", f"answer {text(drill.answer)!r}")
        said = announced(drill, events)
        shown = f"{drill.box_names[0]}: {text(drill.value)}"
        heard = said.partition(" | ")[0].removeprefix(f"{drill.box_names[0]}: ")
        checks.expect(f"task {number}: the new task is announced in words and shown as "
                      f"{shown!r}",
                      said == heard_and_shown(drill, said.partition(" | ")[0], shown)
                      and heard_number(heard) == text(drill.value),
                      f"the notification said {said!r}")
    except DriverError as e:
        checks.expect(f"task {number}: a new task clears answer, result and verdict", False,
                      f"{e}: {text(drill.result)!r}, {drill.verdict()!r}")


def read_message_box(program: AccessibleProgram):
    """The open message box read whole, as (title, label texts, buttons); None while there is
    none, and when the one found closes during the reading, so that a wait on this looks it up
    afresh instead of failing on an object that is gone."""
    for alert in program.windows(Atspi.Role.ALERT):
        try:
            inside = descendants(alert)
            labels = [name for a in inside
                      if role(a) == Atspi.Role.LABEL and (name := a.get_name())]
            buttons = [a for a in inside if role(a) == Atspi.Role.PUSH_BUTTON]
            return alert.get_name(), labels, buttons
        except GLib.Error:
            continue
    return None


def check_missing_answer(checks: Checks, drill: Drill, number: int) -> None:
    press(drill.buttons[CHECK])
    what = f"task {number}: an empty answer brings the message box"
    try:
        title, message, ok = wait_for("the message box", lambda: read_message_box(drill.program))
    except DriverError as e:
        checks.expect(what, False, str(e))
        return
    # Named by title and text, since Orca brailles an alert by its name; the button's caption
    # in Cyrillic letters.
    name = f"{ERROR_TITLE}: {MISSING_ANSWER}"
    checks.expect(f"{what} {name!r} that reads {MISSING_ANSWER!r} with one button {OK_CAPTION!r}",
                  title == name and message == [MISSING_ANSWER]
                  and [b.get_name() for b in ok] == [OK_CAPTION],
                  f"title {title!r}, labels {message}, buttons {[b.get_name() for b in ok]}")
    if ok:
        press(ok[0])
    try:
        wait_for("the message box to close",
                 lambda: not drill.program.windows(Atspi.Role.ALERT))
        checks.expect(f"task {number}: its button's press action closes it", True)
    except DriverError as e:
        checks.expect(f"task {number}: its button's press action closes it", False, str(e))


def check_exit(checks: Checks, drill: Drill) -> None:
    press(drill.buttons[EXIT])
    expect_exit(checks, drill.program.process, "the exit button's press action ends the program",
                WAIT_TIMEOUT)


def main() -> int:
    binary, caption, direction = sys.argv[1:4]
    tasks = int(sys.argv[4]) if len(sys.argv) > 4 else 4
    started = time.monotonic()
    checks = Checks()
    enable_accessibility()
    program = AccessibleProgram(binary)
    try:
        events = EventLog("object:text-changed", "object:property-change:accessible-description",
                          "object:state-changed:showing", "object:announcement")
        drill = Drill(program, direction)
        check_tree(checks, drill, caption)
        for number in range(1, tasks + 1):
            check_task(checks, drill, events, number)
        check_exit(checks, drill)
    except (DriverError, GLib.Error) as e:
        checks.expect("the program answers through its accessibility tree", False, str(e))
    finally:
        program.kill()
    return checks.summary(program.name, f" in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    sys.exit(main())
