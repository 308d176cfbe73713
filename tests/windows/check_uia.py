# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""One Windows drill program under Wine, as a screen reader meets it through UI Automation.

    with-x-session python3 check_uia.py CASE EXE CAPTION DIRECTION --wine-run WINE_RUN \
        --template PREFIX_TEMPLATE --recorder UIAUTOMATIONCORE_DLL --first-request EXE \
        [--settings REGIONAL_SETTINGS_EXE] [--outside-client EXE] [--transcript FILE]

CASE is one of:
  drill         the program with the recorder (uia-recorder/) as its UI Automation core: nothing
                is handed over before a screen reader's first request; the first request, made
                once the window shows its first task, is answered with the window's tree, whose
                names and control types are checked; then a drill by keys as a blind pupil does
                it (to the keypad, digits, comma, F2 and NVDA+End's request before and after
                the check, a new task, a check without an answer and the box it brings, then an
                answer typed on the keyboard and checked with Return) with
                the focus events each key must raise, and what each step must say: the first
                task after the request, the hint as the keypad is entered, each key's answer,
                the verdict, the state again, the status bar at the window's bottom-left corner.
                The transcript of what a screen reader is told per step is printed (and
                written to FILE).
  error-report  the same start, then "0,5" keyed, a full-stop decimal symbol set and announced
                (REGIONAL_SETTINGS_EXE), and the answer checked with Return: the error report
                heard by its title and message, "ОК" focused in it.
  wine-core     measures Wine's own UI Automation core as an outside client (outside_client.exe,
                IUIAutomation) uses it against the program: the tree walk, focus events and the
                answer box's text change. Prints what it got; fails only when the driver itself
                cannot run.
"""

import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import xdrive  # noqa: E402
import xtest_input  # noqa: E402
from check_windows import TIMEOUT, WineDrillWindow, WinePrefix, set_decimal_symbol  # noqa: E402
from control_names import (BACKSPACE, CHECK, COMMA, CORRECT, DIGITS, EXIT,  # noqa: E402
                           NEW_TASK, WRONG, box_names)
from drill_window import LIGHT_GREEN, LIGHT_RED, WHITE  # noqa: E402
from heard_numbers import NotANumber, shown_number  # noqa: E402
from testkit import (ERROR_TITLE, LOCALE, MISSING_ANSWER, OK_CAPTION, Checks,  # noqa: E402
                     DriverError, wait_for)
from uia_record import (Step, UiaLog, describe, edit_states, is_focus_on,  # noqa: E402
                        is_notification)

# The keys of a drill, as a pupil with a screen reader presses them (the keypad's tab order:
# Shift+Tab from the task button reaches the comma, then backspace, 0, 3, 2, 1, 6, 5, ...), each
# with the name the focus must land on or the box whose change ends the step. The labels name
# the steps for the transcript and for checks of what each step says.
TO_ZERO = [("Shift+Tab", ["shift+Tab"], ("focus", COMMA)),
           ("Shift+Tab ×2", ["shift+Tab"] * 2, ("focus", "0")),
           ("Space on 0", ["space"], ("answer", None)),
           ("Tab ×2", ["Tab"] * 2, ("focus", COMMA)),
           ("Space on ,", ["space"], ("answer", None))]
# ("request", None): a screen reader's request, as NVDA+End makes one, with nothing pressed.
DRILL_STEPS = TO_ZERO + [
    ("Shift+Tab ×5", ["shift+Tab"] * 5, ("focus", "1")),
    ("Space on 1", ["space"], ("answer", None)),
    ("Shift+Tab ×2 again", ["shift+Tab"] * 2, ("focus", "5")),
    ("Space on 5", ["space"], ("answer", None)),
    ("F2 before the check", ["F2"], ("said", None)),
    ("NVDA+End before the check", [], ("request", None)),
    ("Ctrl+Enter", ["ctrl+Return"], ("verdict", None)),
    ("F2 after the check", ["F2"], ("said", None)),
    ("NVDA+End after the check", [], ("request", None)),
    ("Tab ×8", ["Tab"] * 8, ("focus", NEW_TASK)),
    ("Space on новое задание", ["space"], ("new task", None)),
    ("Ctrl+Enter, no answer", ["ctrl+Return"], ("box", OK_CAPTION)),
    ("Return", ["Return"], ("box closed", NEW_TASK)),
    # Typed on the keyboard, the focus left on the new-task button; checked with Return.
    ("typed 0", ["0"], ("answer", None)),
    ("typed .", ["period"], ("answer", None)),
    ("typed 1", ["1"], ("answer", None)),
    ("typed 5", ["5"], ("answer", None)),
    ("typed Return", ["Return"], ("verdict", None)),
]
# What the keypad's group says as the focus enters it; the state's verdict before a check.
HINT = "цифры с клавиатуры, проверка: Энтер, повтор: Эф два"
NOT_CHECKED = "не проверено, проверка: Энтер"
# Each keyed answer of the drill, as heard after the answer box's name.
KEYED = {"Space on 0": "ноль", "Space on ,": "ноль запятая",
         "Space on 1": "ноль целых одна десятая", "Space on 5": "ноль целых пятнадцать сотых"}
# The same answer typed, "." typing the regional comma.
TYPED = {"typed 0": "ноль", "typed .": "ноль запятая", "typed 1": "ноль целых одна десятая",
         "typed 5": "ноль целых пятнадцать сотых"}
# The steps that must say something the program announces, and so wait for it.
ANNOUNCING = ("answer", "verdict", "new task", "said")
# "0,5" keyed, then a full-stop decimal symbol announced ("settings"): the error report, the
# check made with Return.
ERROR_STEPS = TO_ZERO + [
    ("Shift+Tab ×7", ["shift+Tab"] * 7, ("focus", "5")),
    ("Space on 5", ["space"], ("answer", None)),
    ("'.' announced", [], ("settings", ".")),
    ("Return, the check", ["Return"], ("box", OK_CAPTION)),
    ("Return", ["Return"], ("box closed", "5")),
]


def windows_path(path: str) -> str:
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def install_recorder(prefix: WinePrefix, dll: str) -> None:
    """The recorder as the prefix's uiautomationcore.dll. The prefix's files are hard links into
    the template: the link is removed first, so the template keeps Wine's own."""
    target = os.path.join(prefix.path, "drive_c", "windows", "system32", "uiautomationcore.dll")
    if os.path.lexists(target):
        os.remove(target)
    shutil.copy(dll, target)


def run_windows_tool(wine_run: str, argv: list[str]) -> subprocess.CompletedProcess:
    # In the programs' locale, which the caption on the command line is converted from.
    return subprocess.run([wine_run, *argv], capture_output=True, text=True, timeout=TIMEOUT,
                          env=dict(os.environ, LC_ALL=LOCALE))


class Session:
    """The drill under the recorder: each step's records, from one mark to the next."""

    def __init__(self, drill: WineDrillWindow, log: UiaLog, wine_run: str, first_request: str,
                 caption: str):
        self.drill, self.log = drill, log
        self.wine_run, self.first_request, self.caption = wine_run, first_request, caption
        self.steps: list[Step] = []
        self._focus = None
        self._box = None

    def request(self, label: str, heard=None) -> Step:
        """A screen reader's request for the window's root, as it makes at its start. heard: a
        probe of a record (uia_record.is_notification) the step waits for as well, for an
        utterance the program makes after the request."""
        mark = self.log.mark()
        done = run_windows_tool(self.wine_run, [self.first_request, self.caption])
        if done.returncode != 0:
            raise DriverError(f"first_request.exe: {done.returncode} {done.stderr.strip()}")
        self.log.wait("the recorded tree", lambda r: r["kind"] == "tree", mark)
        self._wait_heard(label, heard, mark)
        return self._step(label, mark)

    def keys(self, label: str, chords: list[str], until, heard=None) -> Step:
        """Presses the key chords and waits for their effect, until: ("focus", NAME), ("answer",
        None), ("verdict", None), ("new task", None), ("box", NAME of its focused button) or
        ("box closed", NAME the focus returns to); and for heard, as in request()."""
        kind, name = until
        mark = self.log.mark()
        before = self.drill.ink("ST_ot", self.drill.capture())
        for chord in chords:
            xtest_input.key(chord)
        if kind in ("focus", "box closed"):
            if kind == "box closed" and self._box is not None:
                wait_for("the box to close", lambda: self._box.id not in
                         xdrive.windows_of_process(self.drill.process.pid), TIMEOUT)
            self.log.wait(f"the focus on {name!r}", is_focus_on(name), mark)
        elif kind == "answer":
            self.drill.wait_for_ink("ST_ot", changed_from=before)
        elif kind == "verdict":
            self.drill.wait_for_colour("ST_ot", (LIGHT_GREEN, LIGHT_RED))
        elif kind == "new task":
            self.drill.wait_for_empty("ST_ot")
            self.drill.wait_for_colour("ST_ot", (WHITE,))
        elif kind == "box":
            self._box = xdrive.Window.beside(self.drill.process, self.drill.window,
                                             "the message box", TIMEOUT)
            self.log.wait(f"the focus on {name!r}", is_focus_on(name), mark)
        if kind in ANNOUNCING:
            heard = heard or is_notification()
        self._wait_heard(label, heard, mark)
        return self._step(label, mark)

    def _wait_heard(self, label: str, heard, mark: int) -> None:
        # What does not come is for the step's checks to tell (check_heard), with the rest.
        if heard is not None:
            try:
                self.log.wait(f"what [{label}] must bring", heard, mark, timeout=20)
            except DriverError:
                pass

    def _step(self, label: str, mark: int) -> Step:
        step = Step(label, self.log.since(mark), self._focus)
        self._focus = step.focus_after()
        self.steps.append(step)
        return step


def transcript(program: str, steps: list[Step]) -> str:
    lines = [f"{program}:"]
    for step in steps:
        said = step.said()
        lines.append(f"  [{step.label}] " + (" | ".join(f"{u.text} ({u.source})" for u in said)
                                             if said else "(nothing said)"))
        for record in step.unspoken():
            lines.append(f"      not said: {describe(record)}")
        for tree in (r for r in step.records if r["kind"] == "tree"):
            lines.append(f"      the tree's boxes: {'; '.join(edit_states(tree))}")
        if step.label.startswith("NVDA+End"):
            lines.append(f"      NVDA+End, the status bar at the corner: {step.status_bar()!r}")
    return "\n".join(lines)


def expected_tree(caption: str, direction: str) -> list[tuple[str, str]]:
    """The elements every screen reader needs by name and control type."""
    return ([(caption, "Window")] + [(n, "Button") for n in DIGITS]
            + [(n, "Button") for n in (COMMA, BACKSPACE, NEW_TASK, CHECK, EXIT)]
            + [(n, "Edit") for n in box_names(direction)])


def run_steps(checks: Checks, session: Session, steps, settings=None) -> None:
    for label, chords, until in steps:
        try:
            if until[0] == "request":
                session.request(label)
                continue
            if until[0] == "settings":
                # The separator key's caption shows the new separator once the program has it.
                before = session.drill.ink("oZp", session.drill.capture())
                set_decimal_symbol(settings, until[1], announce=True)
                session.drill.wait_for_ink("oZp", changed_from=before)
                continue
            session.keys(label, chords, until)
            if until[0] == "verdict":
                # What object navigation finds after a check: the boxes and the verdict.
                session.request("a request after the check" if label == "Ctrl+Enter"
                                else f"a request after {label}")
            if until[0] == "new task":
                session.request("a request after the new task")
            if until[0] in ("focus", "box", "box closed"):
                checks.expect(f"[{label}] a focus event on {until[1]!r}", True)
        except DriverError as e:
            checks.expect(f"[{label}] {until[0]} {until[1] or ''}".strip(), False, str(e))
            return


def boxes(step: Step) -> dict[str, str]:
    """The boxes' values at the step's last request, by name."""
    tree = [r for r in step.records if r["kind"] == "tree"][-1]
    return {e.get("name"): e.get("value") or "" for e in tree["elements"]
            if e.get("control_type") == "Edit"}


def says_number(heard: str, prefix: str, shown: str) -> bool:
    """heard is prefix and then the number shown, in words."""
    if not heard.startswith(prefix):
        return False
    try:
        return shown_number(heard.removeprefix(prefix)) == shown
    except NotANumber:
        return False


def check_heard(checks: Checks, steps: list[Step], direction: str) -> None:
    """What each step says: the program's announcements, one per step, with the numbers in words
    that name the digits the boxes show; the hint as the focus enters the keypad; the state on
    demand (F2, and NVDA+End at the window's corner); the message box's title, text and focus."""
    value_name, answer_name, result_name = box_names(direction)
    by_label = {s.label: s for s in steps}
    shown = boxes(by_label["first request"])
    keyed, verdict = "", None

    def expect_said(label: str, ok, expected: str) -> None:
        step = by_label.get(label)
        said = step.texts("notification") if step else None
        checks.expect(f"[{label}] is heard as {expected!r}, once", step is not None and ok(said),
                      f"notifications {said}")

    def task_ok(said, value):
        return len(said) == 1 and says_number(said[0], f"{value_name}: ", value)

    expect_said("first request", lambda said: task_ok(said, shown[value_name]),
                f"{value_name}: <{shown[value_name]} in words>")
    task_value = shown[value_name]

    def with_task(text, rest: str) -> bool:
        """text is the task in words, then rest: the state, said again."""
        return (isinstance(text, str) and text.endswith(rest)
                and says_number(text.removesuffix(rest), f"{value_name}: ", task_value))
    entered = by_label["Shift+Tab"].texts("focus")
    checks.expect(f"[Shift+Tab] the keypad is entered with the hint {HINT!r}",
                  len(entered) == 1 and HINT in entered[0], f"said {entered}")
    # NVDA's event limiter keeps the last of two notifications raised back to back on one
    # element: a step (one key, or a request) that raised two would be heard as its last alone.
    for step in steps:
        said = step.texts("notification")
        checks.expect(f"[{step.label}] raises at most one notification", len(said) <= 1,
                      f"notifications {said}")
    for label, words in {**KEYED, **TYPED}.items():
        if label not in by_label:
            continue
        heard = f"{answer_name}: {words}"
        expect_said(label, lambda said, k=heard: said == [k], heard)
    keyed = f"{answer_name}: {KEYED['Space on 5']}"
    if "Ctrl+Enter" not in by_label:
        return
    before = f". {keyed}. {NOT_CHECKED}"
    expect_said("F2 before the check", lambda said: len(said) == 1 and with_task(said[0], before),
                f"{value_name}: <{task_value} in words>{before}")
    corner = by_label["NVDA+End before the check"].status_bar()
    checks.expect("[NVDA+End before the check] the status bar at the window's bottom-left "
                  "corner says the state", with_task(corner, f" {keyed} {NOT_CHECKED}"),
                  f"said {corner!r}")
    after = boxes(by_label["a request after the check"])
    correct = after[result_name]
    right = after[answer_name] == correct

    def verdict_ok(said):
        if right:
            return said == [CORRECT]
        return len(said) == 1 and says_number(said[0], f"{WRONG}, правильный ответ ", correct)
    expect_said("Ctrl+Enter", verdict_ok, CORRECT if right else
                f"{WRONG}, правильный ответ <{correct} in words>")
    verdict = (by_label["Ctrl+Enter"].texts("notification") or [""])[0]
    again = f". {keyed}. {verdict}"
    expect_said("F2 after the check", lambda said: len(said) == 1 and with_task(said[0], again),
                f"{value_name}: <{task_value} in words>{again}")
    corner = by_label["NVDA+End after the check"].status_bar()
    checks.expect("[NVDA+End after the check] the status bar says the state with the verdict",
                  bool(verdict) and with_task(corner, f" {keyed} {verdict}"), f"said {corner!r}")
    new = boxes(by_label["a request after the new task"])
    expect_said("Space on новое задание", lambda said: task_ok(said, new[value_name]),
                f"{value_name}: <{new[value_name]} in words>")
    box = by_label["Ctrl+Enter, no answer"]
    said = box.texts()
    checks.expect(f"[Ctrl+Enter, no answer] the box is heard by its title and text with "
                  f"{OK_CAPTION!r} focused, and nothing else",
                  len(said) == 1 and f"{ERROR_TITLE}: {MISSING_ANSWER}" in said[0]
                  and said[0].endswith(f"{OK_CAPTION} button"), f"said {said}")
    typed = by_label.get("a request after typed Return")
    if typed is not None:
        judged = boxes(typed)
        typed_right = judged[answer_name] == judged[result_name]

        def typed_ok(said):
            if typed_right:
                return said == [CORRECT]
            return len(said) == 1 and says_number(said[0], f"{WRONG}, правильный ответ ",
                                                  judged[result_name])
        expect_said("typed Return", typed_ok, CORRECT if typed_right else
                    f"{WRONG}, правильный ответ <{judged[result_name]} in words>")


def check_error_heard(checks: Checks, steps: list[Step], program: str) -> None:
    """The error report is heard as its box takes the focus, by its title (the program's name)
    and the failure's message, with "ОК" focused; the check announces nothing of its own."""
    step = next((s for s in steps if s.label == "Return, the check"), None)
    said = step.texts() if step else []
    checks.expect(f"[Return, the check] the error report is heard as '{program}: …' with "
                  f"{OK_CAPTION!r} "
                  f"focused, and nothing else", len(said) == 1 and said[0].startswith(program + ":")
                  and "'0,5'" in said[0] and said[0].endswith(f"{OK_CAPTION} button"),
                  f"said {said}")


def check_drill(checks: Checks, args, program: str) -> None:
    prefix = WinePrefix(args.template)
    drill = None
    log = UiaLog(os.path.join(prefix.path, "uia-record.jsonl"))
    try:
        install_recorder(prefix, args.recorder)
        os.environ["DRILL_UIA_LOG"] = windows_path(log.path)
        os.environ["WINEDLLOVERRIDES"] = "mscoree,mshtml=;uiautomationcore=n"
        drill = WineDrillWindow(args.wine_run, args.exe)
        drill.wait_for_first_paint()
        drill.wait_for_text("ST_zn")
        # The window shows its first task: a screen reader that starts now has been told nothing.
        checks.expect("before the first request the program hands UI Automation nothing",
                      not [r for r in log.read() if r["kind"] != "loaded"],
                      f"{len(log.read())} records")
        session = Session(drill, log, args.wine_run, args.first_request, args.caption)
        # The first task, said after the request: the window announced it before, unheard.
        first = session.request("first request", heard=is_notification())
        requests = [r for r in first.records if r["kind"] == "request"]
        checks.expect("the recorder sees the first request, answered with the window's provider",
                      any(r["lparam"] == -25 and r["provider"] for r in requests),
                      f"{requests}")
        tree = log.trees()[-1]
        served = {(e.get("name"), e.get("control_type")) for e in tree["elements"]}
        missing = [e for e in expected_tree(args.caption, args.direction) if e not in served]
        checks.expect("the tree names the window, every key and button and the boxes, with their "
                      "control types", not missing,
                      f"missing {missing}; {len(tree['elements'])} elements")
        focus = (tree.get("focus") or {}).get("name")
        checks.expect(f"at the first request the focus is on {NEW_TASK!r}", focus == NEW_TASK,
                      f"on {focus!r}")
        drill.window.activate(TIMEOUT)
        run_steps(checks, session, DRILL_STEPS if args.case == "drill" else ERROR_STEPS,
                  [args.wine_run, args.settings])
        text = transcript(f"{program} ({args.caption}), {args.case}", session.steps)
        print(text, flush=True)
        if args.transcript:
            with open(args.transcript, "w", encoding="utf-8") as f:
                f.write(text + "\n")
        if args.case == "drill":
            check_heard(checks, session.steps, args.direction)
        else:
            check_error_heard(checks, session.steps, program)
    finally:
        if os.path.exists(log.path):
            # Kept beside the test's output: the whole record, for reading a failure.
            shutil.copy(log.path, f"{program}-uia-{args.case}-record.jsonl")
        if checks.failed:
            xdrive.save_failure_screen(f"{program}-uia-{args.case}")
        if drill is not None:
            drill.kill()
        prefix.close()


def measure_wine_core(checks: Checks, args, program: str) -> None:
    """Wine's own core, with an outside client: printed, not judged."""
    prefix = WinePrefix(args.template)
    drill = client = None
    out_path = os.path.join(prefix.path, "outside-client.txt")
    try:
        drill = WineDrillWindow(args.wine_run, args.exe)
        drill.wait_for_first_paint()
        with open(out_path, "w", encoding="utf-8") as out:
            client = subprocess.Popen([args.wine_run, args.outside_client, args.caption, "120"],
                                      stdout=out, stderr=subprocess.STDOUT,
                                      env=dict(os.environ, LC_ALL=LOCALE))

        def said() -> str:
            with open(out_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        try:
            wait_for("the client to walk the tree and listen", lambda: "listening:" in said()
                     or client.poll() is not None, 90)
            if client.poll() is None:
                drill.window.activate(TIMEOUT)
                # To the keypad's 0 (three focus changes), then pressed: a text change.
                for _ in range(3):
                    xtest_input.key("shift+Tab")
                wait_for("three focus events at the client",
                         lambda: said().count("\nfocus ") >= 3 or client.poll() is not None, 60)
                xtest_input.key("space")
                wait_for("a text change at the client",
                         lambda: "\nevent " in said() or client.poll() is not None, 30)
        except DriverError as e:
            print(f"wine-core: {e}")
        alive = drill.process.poll() is None
        print(said(), flush=True)
        print(f"wine-core: client status {client.poll()}, program "
              f"{'still answers' if alive else 'ended'}", flush=True)
        checks.expect("the measurement ran", True)
    finally:
        if client is not None and client.poll() is None:
            client.kill()
            client.wait()
        if drill is not None:
            drill.kill()
        prefix.close()


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=("drill", "error-report", "wine-core"))
    parser.add_argument("exe")
    parser.add_argument("caption")
    parser.add_argument("direction", choices=("percent-to-decimal", "decimal-to-percent"))
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--template", required=True)
    parser.add_argument("--recorder")
    parser.add_argument("--first-request")
    parser.add_argument("--settings")
    parser.add_argument("--outside-client")
    parser.add_argument("--transcript")
    args = parser.parse_args()
    program = os.path.splitext(os.path.basename(args.exe))[0]
    checks = Checks()
    try:
        if args.case in ("drill", "error-report"):
            check_drill(checks, args, program)
        else:
            measure_wine_core(checks, args, program)
    except (DriverError, subprocess.SubprocessError) as e:
        checks.expect("the program answers the X tools and the recorder", False, str(e))
    return checks.summary(f"{program} under Wine, UI Automation {args.case}")


if __name__ == "__main__":
    sys.exit(main())
