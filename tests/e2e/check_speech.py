# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end check of one drill program by ear and on the braille line: Orca itself, driven from
the keyboard alone.

    with-x-session dbus-run-session -- /usr/bin/python3 check_speech.py \
        BINARY "WINDOW CAPTION" percent-to-decimal|decimal-to-percent

Starts speech-dispatcher and Orca (speech_session.py), then the program with accessibility on, and
does a whole drill with real keys (XTEST): listens to the Tab ring and the hint how to check, keys
the correct answer with Tab and Space on the keypad and checks with Ctrl+Return, asks for a new
task, keys a wrong answer, has Orca read the status bar (Insert+KP_Enter twice) and the program say
the state again (F2, before and after a check), checks an empty one and closes its message box, and
ends the program with Alt+F4. What it knows of the program is what Orca said and brailled: the task
is taken from the braille line. Every announcement is checked twice: brailled with the digits the
window shows ("ответ: 0,3"), and spoken with its numbers in words that read back into those digits
with Russian agreement, as espeak-ng's phonemes have them (two fraction digits are hundredths, never
tenths). Every step waits for its lines (a generous limit, never a fixed sleep) and notes the time
from the key to Orca's log line, for speech and for braille. One line per check; exits 1 when any
failed.
"""

import os
import re
import statistics
import subprocess
import sys
import time

import xtest_input
from check_accessibility import task_and_answer, wrong_answer
from control_names import (BACKSPACE, COMMA, CORRECT, DIGITS, INSTRUCTION, NEW_TASK, WRONG,
                           box_names)
from drill_window import KEYSYM_OF_CHAR
from heard_numbers import NotANumber, phonemes, shown_number
from testkit import ERROR_TITLE, MISSING_ANSWER, Checks, DriverError, expect_exit, stop, wait_for
from speech_session import (BRAILLE, SPEECH, START_TIMEOUT, SpeechSession, orca_version,
                            seconds_between, time_of_day)

# How long an utterance may take after its key on a loaded machine; the stalls this catches
# lasted until the next input.
WAIT = 20.0
KEYPAD = DIGITS + [COMMA, BACKSPACE, NEW_TASK]
LATIN = re.compile(r"[A-Za-z]+")
# What Orca says of the keypad's group as the focus enters it, and of the state before a check.
HOW_TO_CHECK = "проверка: Энтер"
HINT = "цифры с клавиатуры, " + HOW_TO_CHECK + ", повтор: Эф два"
NOT_CHECKED = "не проверено, " + HOW_TO_CHECK
# The program's own key that says the task, the answer and the verdict again.
SAY_AGAIN = "F2"
CORRECT_ANSWER = ", правильный ответ "
# Orca's desktop layout: Orca's key (Insert) held, the keypad's Enter pressed twice, reads the
# status bar.
ORCA_KEY, STATUS_BAR_KEY = "Insert", "KP_Enter"
READ_STATUS_BAR = f"{ORCA_KEY}+{STATUS_BAR_KEY}"
# Orca 45 and later present an announcement (AT-SPI's, from Qt 6.8) as one text, spoken and
# flashed on the braille line alike; Orca 43 speaks the window's notification by its name and
# brailles its label, which shows the numbers as the window does.
BRAILLED_AS_HEARD = orca_version() >= 45


def status_bar_word(env: dict) -> str:
    """The status bar's role word as Orca says it. Orca 48 takes libatspi's own, in the session's
    language, which Debian 13's at-spi2-core lacks in Russian ("status bar"); Orca 43 asks the
    program, whose Qt says it in Russian."""
    atspi = subprocess.run(
        [sys.executable, "-c", "import gi; gi.require_version('Atspi', '2.0'); "
         "from gi.repository import Atspi; "
         "print(Atspi.role_get_localized_name(Atspi.Role.STATUS_BAR) "
         "if hasattr(Atspi, 'role_get_localized_name') else '')"],
        env=env, check=True, capture_output=True, text=True).stdout.strip()
    return atspi or "строка состояния"


def plain(utterance: str) -> str:
    """An utterance without the full stop Orca ends each one with."""
    return utterance.removesuffix(".")


class Ear:
    """Keys pressed and what Orca said and brailled after each, with the time from the key to the
    line."""

    def __init__(self, session: SpeechSession, checks: Checks, errors: str):
        self.log, self.checks, self.errors = session.log, checks, errors
        self.latencies: dict[str, list[tuple[float, str]]] = {SPEECH: [], BRAILLE: []}
        self.steps: list[tuple[str, str, str]] = []
        self.start = self.log.mark()
        self.status_bar = status_bar_word(session.env)

    def press(self, chord: str, what: str, heard) -> str | None:
        """Presses a key chord, waits for the first utterance that heard() accepts and returns
        it; None, with a failed check, when none came."""
        mark = self.log.mark()
        sent = time_of_day()
        xtest_input.key(chord)
        self.last_key = (mark, sent, chord)
        return self.listen(what, heard, mark, sent, chord)

    def listen(self, what: str, heard, mark, sent: float, cause: str,
               timeout: float = WAIT, kind: str = SPEECH) -> str | None:
        def first(lines):
            return next(((t, u) for t, u in lines if heard(plain(u))), None)
        try:
            at, line = self.log.wait(what, first, mark, timeout, kind=kind)
        except DriverError as e:
            self.checks.expect(f"{what} is {'spoken' if kind == SPEECH else 'brailled'}", False,
                               str(e))
            return None
        self.latencies[kind].append((seconds_between(sent, at), f"{cause} -> {line}"))
        return plain(line) if kind == SPEECH else line

    def shown(self, what: str, expected: str) -> str | None:
        """Waits for the braille line `expected` after the last key pressed."""
        mark, sent, chord = self.last_key
        return self.listen(what, lambda line: line == expected, mark, sent, chord, kind=BRAILLE)

    def all_said(self) -> list[str]:
        return [u for _, u in self.log.since(self.start)]

    def late_keys(self) -> int:
        """How many times so far Qt gave up waiting for Orca's answer on a key and handed the
        key to the window: Qt warns on the program's error output each time."""
        with open(self.errors, encoding="utf-8", errors="replace") as output:
            return output.read().count("QSpiApplication::keyEventError")


def check_number(checks: Checks, what: str, heard: str, shown: str) -> bool:
    """The words heard for a number name the digits shown, and espeak-ng says them so."""
    try:
        read_back = shown_number(heard)
    except NotANumber as e:
        return checks.expect(f"{what}: {heard!r} is heard as a number in words", False, str(e))
    if not checks.expect(f"{what}: {heard!r} reads back as the shown {shown!r}",
                         read_back == shown, f"read back as {read_back!r}"):
        return False
    fraction = shown.partition(",")[2]
    if not fraction:
        return True
    said = phonemes(heard)
    tenths = phonemes("десятых")
    named = {1: ["десятых", "десятая"], 2: ["сотых", "сотая"], 3: ["тысячных", "тысячная"]}
    heard_as = [phonemes(name) for name in named.get(len(fraction), [])]
    return checks.expect(f"{what}: espeak-ng says {shown!r} as its "
                         f"{named.get(len(fraction), ['?'])[0]} ({said})",
                         any(p in said for p in heard_as)
                         and (len(fraction) == 1 or tenths not in said)
                         and said != phonemes(shown), f"phonemes {said!r}")


def check_announcement(ear: Ear, checks: Checks, what: str, heard: str | None, name: str,
                       shown: str) -> bool:
    """An announcement "name: value": heard with the value in words, brailled as shown."""
    if heard is None:
        return False
    brailled = heard if BRAILLED_AS_HEARD else f"{name}: {shown}"
    line = ear.shown(f"{what}: the braille line {brailled!r}", brailled)
    ear.steps.append((what, heard, line or "<nothing>"))
    if line is None:
        return False
    if not shown:
        return checks.expect(f"{what}: the empty answer is heard as {name + ' пуст'!r}",
                             heard == f"{name} пуст", f"heard {heard!r}")
    return check_number(checks, what, heard.removeprefix(f"{name}: "), shown)


class KeyboardDrill:
    """The drill window through the keyboard and the ear. The focus goes round the keypad and the
    new-task button with Tab; where it is, and in what order, is learnt from what Orca says."""

    def __init__(self, ear: Ear, checks: Checks, direction: str, caption: str):
        self.ear, self.checks, self.direction, self.caption = ear, checks, direction, caption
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

    def key_answer(self, answer: str, number: int, typed_on_keyboard: bool = False) -> bool:
        """Keys an answer on the keypad, or types it on the keyboard with the focus left where it
        is; each key must be heard as the answer so far, once."""
        typed = self.typed = ""
        mark = self.ear.log.mark()
        for char in answer:
            name = COMMA if char == "," else char
            if not typed_on_keyboard and not self.go_to(name):
                return False
            typed += char
            self.typed = typed
            how = "typed" if typed_on_keyboard else "the key"
            what = f"task {number}: {how} {name!r} after {typed[:-1]!r}"
            chord = KEYSYM_OF_CHAR[char] if typed_on_keyboard else "space"
            said = self.ear.press(chord, what, lambda u: u.startswith(self.answer_name + ":"))
            if not check_announcement(self.ear, self.checks, what, said, self.answer_name,
                                      typed):
                return False
        self.answer_heard = said
        # What the last key brought has been waited for; a second utterance of any key would
        # lie before it.
        answers = [u for _, u in self.ear.log.since(mark)
                   if plain(u).startswith(self.answer_name + ":")]
        how = "typed on the keyboard" if typed_on_keyboard else "keyed on the keypad"
        self.checks.expect(f"task {number}: every key of {answer!r} {how} is heard and brailled "
                           f"as the answer so far, '{self.answer_name}: …', once",
                           len(answers) == len(answer), f"heard {answers}")
        return True

    def new_task(self, number: int) -> tuple[int, str] | None:
        if not self.go_to(NEW_TASK):
            return None
        said = self.ear.press("space", f"task {number}", self.is_task)
        return self.task(said, number)

    def is_task(self, utterance: str) -> bool:
        return utterance.startswith(self.value_name + ": ")

    def task(self, said: str | None, number: int) -> tuple[int, str] | None:
        """The task and its answer from the braille line ("значение в процентах: 37"), heard in
        words ("значение в процентах: тридцать семь"). Where the braille line shows the words
        too, the task is what they read back as, and keying its answer is judged right only if
        they named the task shown."""
        if said is None:
            return None
        what = f"task {number}"
        line = self.ear.listen(f"{what}: the braille line '{self.value_name}: …'",
                               lambda b: b.startswith(self.value_name + ": "),
                               *self.ear.last_key, kind=BRAILLE)
        if line is None:
            return None
        shown = line.removeprefix(self.value_name + ": ")
        if BRAILLED_AS_HEARD:
            try:
                shown = shown_number(said.removeprefix(self.value_name + ": "))
            except NotANumber as e:
                self.checks.expect(f"{what}: {said!r} is heard as a number in words", False,
                                   str(e))
                return None
        if not check_announcement(self.ear, self.checks, what, said, self.value_name, shown):
            return None
        self.task_heard = said
        # A new task empties the answer.
        self.typed, self.answer_heard = "", f"{self.answer_name} пуст"
        try:
            value, answer = task_and_answer(self.direction, shown)
        except DriverError as e:
            self.checks.expect(f"task {number} is heard as a task", False, str(e))
            return None
        ok = self.checks.expect(f"task {number} is shown: {line!r}, a task from 1 up",
                                value >= 1)
        return (value, answer) if ok else None

    def check(self, verdict: str, answer: str, number: int, chord: str = "ctrl+Return") -> bool:
        """Ctrl+Return (or Return): the verdict heard, after a wrong answer with the correct one
        in words; brailled with the correct answer as the result box shows it."""
        what = f"task {number}: the verdict"
        said = self.ear.press(chord, what, lambda u: u.startswith((CORRECT, WRONG)))
        if said is None:
            return False
        shown = said if BRAILLED_AS_HEARD else f"{verdict}{CORRECT_ANSWER}{answer}"
        line = self.ear.shown(f"{what}: the braille line {shown!r}", shown)
        self.ear.steps.append((what, said, line or "<nothing>"))
        self.verdict_heard = said
        if verdict == CORRECT:
            return self.checks.expect(f"{what}: {chord} is heard as {CORRECT!r}",
                                      said == CORRECT and line is not None, f"heard {said!r}")
        return (self.checks.expect(f"{what}: {chord} is heard as '{WRONG}, правильный "
                                   f"ответ …'", said.startswith(WRONG + CORRECT_ANSWER),
                                   f"heard {said!r}")
                and line is not None
                and check_number(self.checks, what, said.removeprefix(WRONG + CORRECT_ANSWER), answer))

    def clear_answer(self, number: int) -> bool:
        """Backspace until the answer is empty, heard and brailled key by key."""
        if not self.go_to(BACKSPACE):
            return False
        while self.typed:
            self.typed = self.typed[:-1]
            what = f"task {number}: backspace to {self.typed!r}"
            said = self.ear.press("space", what, lambda u: u.startswith(self.answer_name))
            if not check_announcement(self.ear, self.checks, what, said, self.answer_name,
                                      self.typed):
                return False
            self.answer_heard = said
        return True

    def say_again(self, verdict: str, number: int) -> bool:
        """F2: the task, the answer and the verdict as last heard, in one utterance."""
        expected = ". ".join([self.task_heard, self.answer_heard, verdict])
        what = f"task {number}: {SAY_AGAIN} says the state again"
        said = self.ear.press(SAY_AGAIN, what, lambda u: u.startswith(self.task_heard + "."))
        self.ear.steps.append((what, said or "<nothing>", ""))
        return self.checks.expect(f"{what}: {expected!r}", said == expected, f"heard {said!r}")

    def read_state(self, verdict: str, number: int) -> bool:
        """Orca's status-bar command reads the task, the answer and the verdict as last heard.

        Done on the backspace key with the answer empty: Qt hands a key to Orca and, when no
        answer comes within 100 ms, to the window as well (late_keys), so Orca's KP_Enter would
        press the focused key too; here that changes nothing. Orca takes the second press as the
        double one within 0.5 s; on a loaded machine it may see two single presses (and say the
        window's title twice): then the command is given again."""
        expected = [self.task_heard, self.answer_heard, verdict]
        # What Orca 48 generated for the lines before they changed it says again until it clears
        # its cache (within 2 s): read after that.
        self.ear.log.poll()
        clearings = self.ear.log.cache_clearings
        if clearings:
            wait_for("Orca's cache cleared", lambda: self.ear.log.poll()
                     or self.ear.log.cache_clearings > clearings, WAIT, step=0.02)
        for _ in range(3):
            mark, sent = self.ear.log.mark(), time_of_day()
            self.ear.last_key = (mark, sent, READ_STATUS_BAR)
            xtest_input.key_held(ORCA_KEY, STATUS_BAR_KEY, 2)

            def outcome(lines):
                said = [plain(u) for _, u in lines]
                if verdict in said:
                    return "read"
                return "missed" if said.count(self.caption) >= 2 else None
            try:
                got = self.ear.log.wait(f"task {number}: the status bar read", outcome, mark, WAIT)
            except DriverError as e:
                return self.checks.expect(f"task {number}: {READ_STATUS_BAR} pressed twice reads "
                                          f"the status bar", False, str(e))
            if got == "read":
                break
        heard = [(t, plain(u)) for t, u in self.ear.log.since(mark)]
        said = [u for _, u in heard]
        status_bar = self.ear.status_bar
        start = said.index(status_bar) if status_bar in said else len(said)
        lines = said[start + 1:start + 1 + len(expected)]
        if lines:
            self.ear.latencies[SPEECH].append(
                (seconds_between(sent, heard[start][0]), f"{READ_STATUS_BAR} -> {status_bar}"))
        braille = [b for _, b in self.ear.log.since(mark, BRAILLE) if status_bar in b]
        self.ear.steps.append((f"task {number}: {READ_STATUS_BAR} twice", " / ".join(lines),
                               braille[-1] if braille else "<nothing>"))
        return self.checks.expect(f"task {number}: {READ_STATUS_BAR} pressed twice reads "
                                  f"'{status_bar}' and then {expected}", lines == expected,
                                  f"heard {said}")


def check_message_box(ear: Ear, checks: Checks, drill: KeyboardDrill, number: int) -> None:
    mark, sent = ear.log.mark(), time_of_day()
    xtest_input.key("Return")
    title = ear.listen(f"task {number}: the message box's title", lambda u: ERROR_TITLE in u, mark,
                       sent, "Return")
    text = ear.listen(f"task {number}: the message box's text",
                      lambda u: MISSING_ANSWER in u, mark, sent, "Return")
    checks.expect(f"task {number}: an empty answer brings the message box {ERROR_TITLE!r}, heard "
                  f"with its text {MISSING_ANSWER!r}", title is not None and text is not None,
                  f"heard {title!r}, {text!r}")
    line = ear.listen(f"task {number}: the message box's text on the braille line",
                      lambda b: MISSING_ANSWER in b, mark, sent, "Return", kind=BRAILLE)
    ear.steps.append((f"task {number}: the message box", text or "<nothing>",
                      line or "<nothing>"))
    # Return presses the focused OK, and checks nothing again; the focus goes back to the control
    # it came from.
    back = ear.press("Return", f"task {number}: the drill window after the message box",
                     lambda u: drill.focused(u) == drill.ring[drill.at])
    checks.expect(f"task {number}: Return on the message box's button closes it and the focus "
                  f"is heard back on {drill.ring[drill.at]!r}", back is not None)


def drill_by_ear(ear: Ear, checks: Checks, program: subprocess.Popen, caption: str,
                 direction: str) -> None:
    mark, sent = ear.log.mark(), time_of_day()
    # The program shows its window and the first task at start: no key causes these.
    heard_caption = ear.listen("the caption", lambda u: u.startswith(caption), mark, sent,
                               "start", START_TIMEOUT)
    # The instruction is the window's description: Orca 43 speaks it after the caption, Orca 48
    # shows it on the window's braille line and leaves it to be read on demand.
    def instruction_given(said):
        if INSTRUCTION[direction] in [plain(u) for _, u in said]:
            return "spoken"
        return next((f"brailled {b!r}" for _, b in ear.log.since(mark, BRAILLE)
                     if caption in b and INSTRUCTION[direction] in b), None)
    try:
        instruction = ear.log.wait("the instruction", instruction_given, mark, WAIT)
    except DriverError as e:
        instruction = None
        checks.expect("the instruction is spoken or brailled", False, str(e))
    checks.expect(f"the window is heard as {caption!r} with the instruction "
                  f"{INSTRUCTION[direction]!r}", heard_caption and instruction,
                  f"heard {heard_caption!r}, {instruction!r}")
    drill = KeyboardDrill(ear, checks, direction, caption)
    first_focus = ear.listen("the focused control", lambda u: drill.focused(u) is not None,
                             mark, sent, "start")
    ear.last_key = (mark, sent, "start")
    task = drill.task(ear.listen("the first task", drill.is_task, mark, sent, "start"), 1)
    if not (first_focus and task and drill.learn_ring(drill.focused(first_focus))):
        return
    # Orca 43 says it after the group's name and role, Orca 48 between them.
    checks.expect(f"the keypad's group is heard with how to check and repeat, {HINT!r}",
                  any(HINT in u for u in ear.all_said()), f"heard {ear.all_said()}")

    _, answer = task
    if not drill.key_answer(answer, 1) or not drill.check(CORRECT, answer, 1):
        return
    task = drill.new_task(2)
    if task is None:
        return
    value, answer = task
    wrong = wrong_answer(direction, value)
    # Typed on the keyboard, checked with Return.
    if not drill.key_answer(wrong, 2, typed_on_keyboard=True) or \
            not drill.check(WRONG, answer, 2, "Return"):
        return
    # The verdict stands while the answer is cleared, until the next check.
    if not drill.clear_answer(2) or not drill.read_state(drill.verdict_heard, 2):
        return
    if not drill.say_again(drill.verdict_heard, 2):
        return
    if drill.new_task(3) is None or not drill.go_to(BACKSPACE):
        return
    if not drill.read_state(NOT_CHECKED, 3) or not drill.say_again(NOT_CHECKED, 3):
        return
    check_message_box(ear, checks, drill, 3)

    xtest_input.key("alt+F4")
    expect_exit(checks, program, "Alt+F4 ends the program", WAIT)


def report_latency(ear: Ear) -> None:
    """The time from each key to its utterance and to its braille line (what the program's start
    caused is left out): a measurement, not a check, since a loaded machine stretches it."""
    for kind, latencies in ear.latencies.items():
        keyed = [(d, what) for d, what in latencies if not what.startswith("start ")]
        if not keyed:
            continue
        delays = sorted(d for d, _ in keyed)
        worst = max(keyed)
        print(f"latency from key to {kind} over {len(delays)} lines: median "
              f"{statistics.median(delays):.3f} s, 90th percentile "
              f"{delays[int(0.9 * (len(delays) - 1))]:.3f} s, max {worst[0]:.3f} s "
              f"({worst[1]}); {sum(d > 1.0 for d in delays)} over 1 s")


def report_steps(ear: Ear) -> None:
    for what, heard, shown in ear.steps:
        print(f"{what}: heard {heard!r}, brailled {shown!r}")


def main() -> int:
    binary, caption, direction = sys.argv[1:4]
    started = time.monotonic()
    checks = Checks()
    name = os.path.basename(binary)
    session = SpeechSession()
    program = None
    try:
        errors = os.path.join(session.dir, f"{name}.err")
        ear = Ear(session, checks, errors)
        env = dict(session.env)
        # Only the bus's IsEnabled, as under a desktop with a screen reader: no override.
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        with open(errors, "ab") as output:
            program = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL,
                                       stderr=output)
        drill_by_ear(ear, checks, program, caption, direction)

        said = ear.all_said()
        # The program's own words, less the role word that at-spi may leave untranslated.
        english = [u for u in said if LATIN.search(u.replace(ear.status_bar, ""))]
        checks.expect("not one Latin-letter word in what Orca said of the program",
                      not english, f"heard {english}")
        report_latency(ear)
        report_steps(ear)
        print(f"{name}: keys Qt handed to the window after 100 ms without Orca's answer: "
              f"{ear.late_keys()}")
        print(f"{name}: Orca said {said}")
    finally:
        if program is not None:
            stop(program)
        # On a failure Orca's whole debug log stays in the working directory.
        session.close(keep_log=f"{name}-orca.log" if checks.failed else None)
    return checks.summary(name, f" in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    sys.exit(main())
