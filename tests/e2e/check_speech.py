"""End-to-end check of one drill program by ear: Orca itself, driven from the keyboard alone.

    with-x-session dbus-run-session -- /usr/bin/python3 check_speech.py \
        BINARY "WINDOW CAPTION" percent-to-decimal|decimal-to-percent

Starts speech-dispatcher and Orca (speech_session.py), then the program with accessibility on,
and does a whole drill with real keys (XTEST): listens to the Tab ring, keys the correct answer
with Tab and Space on the keypad and checks with Ctrl+Return, asks for a new task, keys a wrong
answer, checks an empty one and closes its message box, and ends the program with Alt+F4. What
it knows of the program is what Orca said: the task is taken from speech. Every step waits for
its utterance (a generous limit, never a fixed sleep) and notes the time from the key to Orca's
log line. One line per check; exits 1 when any failed.
"""

import os
import re
import statistics
import subprocess
import sys
import time

import xtest_input
from check_accessibility import (BACKSPACE, COMMA, CORRECT, DIGITS, INSTRUCTION, NEW_TASK,
                                 WRONG, box_names, task_and_answer, wrong_answer)
from testkit import Checks, DriverError, expect_exit, stop
from speech_session import (START_TIMEOUT, SpeechSession, seconds_between,
                            time_of_day)

# How long an utterance may take after its key on a loaded machine; the stalls this catches
# lasted until the next input.
WAIT = 20.0
KEYPAD = DIGITS + [COMMA, BACKSPACE, NEW_TASK]
LATIN = re.compile(r"[A-Za-z]+")


def plain(utterance: str) -> str:
    """An utterance without the full stop Orca ends each one with."""
    return utterance.removesuffix(".")


class Ear:
    """Keys pressed and what Orca said after each, with the time from the key to the line."""

    def __init__(self, session: SpeechSession, checks: Checks):
        self.log, self.checks = session.log, checks
        self.latencies: list[tuple[float, str]] = []
        self.start = self.log.mark()

    def press(self, chord: str, what: str, heard) -> str | None:
        """Presses a key chord, waits for the first utterance that heard() accepts and returns
        it; None, with a failed check, when none came."""
        mark = self.log.mark()
        sent = time_of_day()
        xtest_input.key(chord)
        return self.listen(what, heard, mark, sent, chord)

    def listen(self, what: str, heard, mark: int, sent: float, cause: str,
               timeout: float = WAIT) -> str | None:
        def first(utterances):
            return next(((t, u) for t, u in utterances if heard(plain(u))), None)
        try:
            at, utterance = self.log.wait(what, first, mark, timeout)
        except DriverError as e:
            self.checks.expect(f"{what} is spoken", False, str(e))
            return None
        self.latencies.append((seconds_between(sent, at), f"{cause} -> {utterance}"))
        return plain(utterance)

    def all_said(self) -> list[str]:
        return [u for _, u in self.log.since(self.start)]


class KeyboardDrill:
    """The drill window through the keyboard and the ear. The focus goes round the keypad and the
    new-task button with Tab; where it is, and in what order, is learnt from what Orca says."""

    def __init__(self, ear: Ear, checks: Checks, direction: str):
        self.ear, self.checks, self.direction = ear, checks, direction
        self.value_name, self.answer_name, _ = box_names(direction)
        self.ring: list[str] = []
        self.at = 0

    def focused(self, utterance: str) -> str | None:
        """The keypad control an utterance names: "4 нажимаемая кнопка" names "4"."""
        for name in sorted(KEYPAD, key=len, reverse=True):
            if utterance == name or utterance.startswith(name + " "):
                return name
        return None

    def learn_ring(self, first: str) -> bool:
        """Tabs once round, from the focused control `first`, noting each control Orca names."""
        self.ring, self.at = [first], 0
        while len(self.ring) <= len(KEYPAD):
            said = self.ear.press("Tab", f"the control after {self.ring[-1]!r}",
                                  lambda u: self.focused(u) is not None)
            if said is None:
                return False
            name = self.focused(said)
            if name == first:
                break
            self.ring.append(name)
        return self.checks.expect("Tab goes round every keypad key and the new-task button, "
                                  "each named by Orca", sorted(self.ring) == sorted(KEYPAD),
                                  f"heard {self.ring}")

    def go_to(self, name: str) -> bool:
        target = self.ring.index(name)
        forward = (target - self.at) % len(self.ring)
        chord, step = ("Tab", 1) if forward <= len(self.ring) - forward else ("shift+Tab", -1)
        while self.at != target:
            following = self.ring[(self.at + step) % len(self.ring)]
            if self.ear.press(chord, f"the focus on {following!r}",
                              lambda u, n=following: self.focused(u) == n) is None:
                return False
            self.at = (self.at + step) % len(self.ring)
        return True

    def key_answer(self, answer: str, number: int) -> bool:
        """Keys an answer on the keypad; each key must be heard as the answer so far."""
        typed = ""
        for char in answer:
            name = COMMA if char == "," else char
            if not self.go_to(name):
                return False
            typed += char
            expected = f"{self.answer_name}: {typed}"
            if self.ear.press("space", f"task {number}: the key {name!r}",
                              lambda u, e=expected: u == e) is None:
                return False
        self.checks.expect(f"task {number}: every key of {answer!r} is heard as the answer so "
                           f"far, '{self.answer_name}: …'", True)
        return True

    def new_task(self, number: int) -> tuple[int, str] | None:
        if not self.go_to(NEW_TASK):
            return None
        said = self.ear.press("space", f"task {number}", self.is_task)
        return self.task(said, number)

    def is_task(self, utterance: str) -> bool:
        return utterance.startswith(self.value_name + ": ")

    def task(self, said: str | None, number: int) -> tuple[int, str] | None:
        """The task and its answer from what was heard: "значение в процентах: 37"."""
        if said is None:
            return None
        shown = said.removeprefix(self.value_name + ": ")
        try:
            value, answer = task_and_answer(self.direction, shown)
        except DriverError as e:
            self.checks.expect(f"task {number} is heard as a task", False, str(e))
            return None
        ok = self.checks.expect(f"task {number} is heard: {said!r}, a task from 1 up",
                                value >= 1)
        return (value, answer) if ok else None

    def check(self, expected: str, number: int) -> bool:
        said = self.ear.press("ctrl+Return", f"task {number}: the verdict {expected!r}",
                              lambda u: u.startswith((CORRECT, WRONG)))
        return self.checks.expect(f"task {number}: Ctrl+Return is answered with {expected!r}",
                                  said == expected, f"heard {said!r}")


def check_message_box(ear: Ear, checks: Checks, drill: KeyboardDrill, number: int) -> None:
    mark, sent = ear.log.mark(), time_of_day()
    xtest_input.key("ctrl+Return")
    title = ear.listen(f"task {number}: the message box's title", lambda u: "Ошибка" in u, mark,
                       sent, "ctrl+Return")
    text = ear.listen(f"task {number}: the message box's text",
                      lambda u: "Не введен ответ" in u, mark, sent, "ctrl+Return")
    checks.expect(f"task {number}: an empty answer brings the message box 'Ошибка', heard "
                  f"with its text 'Не введен ответ'", title is not None and text is not None,
                  f"heard {title!r}, {text!r}")
    # Space presses the focused OK; the focus goes back to the control it came from.
    back = ear.press("space", f"task {number}: the drill window after the message box",
                     lambda u: drill.focused(u) == drill.ring[drill.at])
    checks.expect(f"task {number}: Space on the message box's button closes it and the focus "
                  f"is heard back on {drill.ring[drill.at]!r}", back is not None)


def drill_by_ear(ear: Ear, checks: Checks, program: subprocess.Popen, caption: str,
                 direction: str) -> None:
    mark, sent = ear.log.mark(), time_of_day()
    # The program shows its window and the first task at start: no key causes these.
    heard_caption = ear.listen("the caption", lambda u: u.startswith(caption), mark, sent,
                               "start", START_TIMEOUT)
    instruction = ear.listen("the instruction", lambda u: u == INSTRUCTION[direction], mark,
                             sent, "start")
    checks.expect(f"the window is heard as {caption!r} with the instruction "
                  f"{INSTRUCTION[direction]!r}", heard_caption and instruction,
                  f"heard {heard_caption!r}, {instruction!r}")
    drill = KeyboardDrill(ear, checks, direction)
    first_focus = ear.listen("the focused control", lambda u: drill.focused(u) is not None,
                             mark, sent, "start")
    task = drill.task(ear.listen("the first task", drill.is_task, mark, sent, "start"), 1)
    if not (first_focus and task and drill.learn_ring(drill.focused(first_focus))):
        return

    _, answer = task
    if not drill.key_answer(answer, 1) or not drill.check(CORRECT, 1):
        return
    task = drill.new_task(2)
    if task is None:
        return
    value, answer = task
    wrong = wrong_answer(direction, value)
    if not drill.key_answer(wrong, 2) or not drill.check(f"{WRONG}, правильный ответ {answer}",
                                                         2):
        return
    if drill.new_task(3) is None:
        return
    check_message_box(ear, checks, drill, 3)

    xtest_input.key("alt+F4")
    expect_exit(checks, program, "Alt+F4 ends the program", WAIT)


def report_latency(ear: Ear) -> None:
    """The time from each key to its utterance (what the program's start caused is left out):
    a measurement, not a check, since a loaded machine stretches it."""
    keyed = [(d, what) for d, what in ear.latencies if not what.startswith("start ")]
    if not keyed:
        return
    delays = sorted(d for d, _ in keyed)
    worst = max(keyed)
    print(f"latency from key to speech over {len(delays)} utterances: median "
          f"{statistics.median(delays):.3f} s, 90th percentile "
          f"{delays[int(0.9 * (len(delays) - 1))]:.3f} s, max {worst[0]:.3f} s ({worst[1]}); "
          f"{sum(d > 1.0 for d in delays)} over 1 s")


def main() -> int:
    binary, caption, direction = sys.argv[1:4]
    started = time.monotonic()
    checks = Checks()
    name = os.path.basename(binary)
    session = SpeechSession()
    program = None
    try:
        ear = Ear(session, checks)
        env = dict(session.env)
        # Only the bus's IsEnabled, as under a desktop with a screen reader: no override.
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        program = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL)
        drill_by_ear(ear, checks, program, caption, direction)

        said = ear.all_said()
        english = [u for u in said if LATIN.search(u)]
        checks.expect("not one Latin-letter word in what Orca said of the program",
                      not english, f"heard {english}")
        report_latency(ear)
        print(f"{name}: Orca said {said}")
    finally:
        if program is not None:
            stop(program)
        # On a failure Orca's whole debug log stays in the working directory.
        session.close(keep_log=f"{name}-orca.log" if checks.failed else None)
    return checks.summary(name, f" in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    sys.exit(main())
