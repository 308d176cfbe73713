# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""One Windows drill program under Wine on Xvfb with openbox, driven from outside as a pupil would.

    with-x-session python3 check_windows.py CASE EXE CAPTION DIRECTION \
        --wine-run WINE_RUN --settings REGIONAL_SETTINGS_EXE --template PREFIX_TEMPLATE \
        [--shots SHOTS]

CASE is one of:
  window          caption, frame place and size, on top, the tool-window frame (Wine draws the
                  narrow caption itself, no resize or maximise), in the taskbar, the owl as frame
                  icon; the task in the value box's large font; each label's "%" whole beside its
                  box; a keyed answer judged red and green; the close box ends it with status 0
  missing-answer  the box of a check without an answer: title, text, button, the icon of the
                  program's direction, and the drill going on after it
  error-report    a comma answer keyed, then a full-stop decimal symbol announced: the report's
                  title (the program's name), text and stop icon
  settings-change a full-stop decimal symbol set before the start: the separator key types it;
                  then the symbol changed while the program runs, each change announced with
                  WM_SETTINGCHANGE "intl": the separator key's caption follows, the next check
                  reads and shows numbers with the new one, and an answer keyed before the change
                  ends in the error report
  typed           a full-stop decimal symbol set before the start: the drill typed on the
                  keyboard, with ',' and '.', Return and the keypad's Enter; a screenshot in
                  SHOTS
  windows11       the prefix set to Windows 11: the keys in the look of Qt's windows11 style
  scaling         96, 120, 144 and 192 DPI (LogPixels): every control and each "%" in its place
                  times the scale, the "%" of two labels in line; at 96 and 144 DPI the comma
                  on the digits' baseline; screenshots in SHOTS

Each run gets a Wine prefix of its own, a copy of PREFIX_TEMPLATE (make_prefix.py). The texts of a
message box are read as Windows lets a user copy them, Ctrl+C, from the X clipboard Wine fills.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import xdrive  # noqa: E402
import xtest_input  # noqa: E402
from check_program import check_drill, check_typed_drill  # noqa: E402
from check_window_icon import icons_of  # noqa: E402
from drill_window import (CLIENT_SIZE, CONTROLS, DARK, FRAME_ORIGIN, LIGHT_GREEN,  # noqa: E402
                          LIGHT_RED, WHITE, DrillWindow, commonest, luminance)
from testkit import (ERROR_TITLE, LOCALE, MISSING_ANSWER, OK_CAPTION, Checks,  # noqa: E402
                     DriverError, expect_exit, wait_for)
from scaled_layout import (PERCENT_BOXES, check_comma, check_scaled,  # noqa: E402
                           check_unscaled, measure, scaled)
from xdrive import Rect  # noqa: E402

# Wine under load: the first start in a prefix takes seconds.
TIMEOUT = 60.0
# _MOTIF_WM_HINTS: flags, functions, decorations. MWM_FUNC_MOVE | MWM_FUNC_CLOSE.
MWM_MOVE_AND_CLOSE = 0x4 | 0x20
# A tool window's small caption; a normal one is 19 px or more (SM_CYCAPTION).
MAX_TOOL_CAPTION = 18
MAX_BORDER = 4
MISSING_ANSWER_ICON = {"percent-to-decimal": "none", "decimal-to-percent": "information"}
# A digit of a 32 px font is about 23 px tall (Tahoma's); Wine's bitmap "MS Sans Serif", which
# only a font lookup gone wrong draws there, has digits of 13 px at most.
MIN_DIGIT_HEIGHT = 18


class WinePrefix:
    """A fresh Wine prefix: a copy of the template, removed with its wineserver afterwards."""

    def __init__(self, template: str):
        self.path = tempfile.mkdtemp(prefix="wine-prefix.", dir=os.getcwd())
        # Hard links: a copy in a fraction of a second. But Wine rewrites its registry files in
        # place (measured: a value set in a linked copy showed in the template), so those are
        # copied for real; nothing the tests run writes another file of the prefix.
        subprocess.run(["cp", "-al", f"{template}/.", self.path], check=True, timeout=120)
        for name in os.listdir(template):
            if name.endswith(".reg"):
                os.remove(os.path.join(self.path, name))
                shutil.copy2(os.path.join(template, name), self.path)
        os.environ["WINEPREFIX"] = self.path

    def close(self) -> None:
        subprocess.run(["wineserver", "-k"], capture_output=True, timeout=60)
        shutil.rmtree(self.path, ignore_errors=True)


class WineDrillWindow(DrillWindow):
    """The drill window of a program under Wine. Wine draws a tool window's frame itself, inside
    its X window: the client area is that window less Wine's border and caption."""

    def __init__(self, wine_run: str, exe: str, scale: float = 1.0):
        super().__init__(exe, prefix=(wine_run,), locale=LOCALE, timeout=TIMEOUT)
        self.frame = self.window.frame_rect()
        size = tuple(round(n * scale) for n in CLIENT_SIZE)
        self.border = (self.frame.width - size[0]) // 2
        self.caption = self.frame.height - size[1] - 2 * self.border
        self.client = Rect(self.frame.x + self.border, self.frame.y + self.border + self.caption,
                           *size)

    def capture(self, whole_screen: bool = False) -> xdrive.Image:
        return xdrive.capture().shifted(self.client.x, self.client.y)


def set_decimal_symbol(helper: list[str], separator: str, announce: bool) -> None:
    # In the programs' locale: Wine resets the regional settings to a locale's defaults whenever
    # a process starts in another locale than the last one.
    subprocess.run([*helper, separator, *(["announce"] if announce else [])], check=True,
                   timeout=TIMEOUT, env=dict(os.environ, LC_ALL=LOCALE))


def icon_kind(box: xdrive.Window) -> str:
    """What icon a message box shows, by its colours: Windows' information icon is blue, its
    stop icon red; the rest of a box is grey, white and black."""
    # The icon stands at the box's left, beside the text; the default button's blue ring is
    # further right.
    r = box.client_rect()
    r = Rect(r.x, r.y, min(r.width, 70), r.height)
    blue = red = 0
    for p in xdrive.capture().pixels(r):
        blue += p[2] > 150 and p[0] < 100
        red += p[0] > 150 and p[1] < 90 and p[2] < 90
    return "information" if blue > 30 else "stop" if red > 30 else "none"


class MessageBox:
    """A message box of the program, once it is framed; its texts as Ctrl+C copies them:
    the title, the text and the buttons, each between lines of dashes."""

    def __init__(self, drill: WineDrillWindow, what: str):
        self.drill = drill
        self.window = xdrive.Window.beside(drill.process, drill.window, what, TIMEOUT)
        self.window.activate(TIMEOUT)
        # Emptied first: an earlier box may have left the same texts there. xclip serves the
        # empty selection until Wine takes it over.
        xdrive.empty_clipboard()
        # Pressed again now and then: a press that came before the box had the keyboard (the
        # window manager activates it a little later) copies nothing.
        pressed = [0.0]

        def copy():
            if time.monotonic() - pressed[0] > 3:
                xtest_input.key("ctrl+c")
                pressed[0] = time.monotonic()
            return xdrive.clipboard_text()
        copied = wait_for("the box's texts on the clipboard", copy, TIMEOUT, step=0.2)
        parts = [p.strip() for p in copied.replace("\r", "").split("-" * 27)]
        self.texts = [p for p in parts if p]
        # Painted by now: the box has handled a key since it was shown.
        self.icon = icon_kind(self.window)

    def expect(self, checks: Checks, title: str, text: str, icon: str) -> None:
        checks.expect(f"the box reads {title!r}, {text!r}, one {OK_CAPTION!r} button",
                      self.texts == [title, text, OK_CAPTION], f"copied {self.texts}")
        checks.expect(f"its icon: {icon}", self.icon == icon, f"looks like {self.icon}")

    def dismiss(self, checks: Checks) -> None:
        xtest_input.key("Return")
        try:
            wait_for("the box to close", lambda: self.window.id not in
                     xdrive.windows_of_process(self.drill.process.pid), TIMEOUT)
            checks.expect("Return closes the box", True)
        except DriverError as e:
            checks.expect("Return closes the box", False, str(e))


def key_answer(drill: WineDrillWindow, text: str) -> None:
    drill.key_in(text)
    drill.wait_until_settled()


def check_window(checks: Checks, drill: WineDrillWindow, caption: str,
                 direction: str) -> None:
    w = drill.window
    checks.expect(f"caption is {caption!r}", w.title() == caption, f"got {w.title()!r}")
    frame = drill.frame
    checks.expect(f"frame at {FRAME_ORIGIN}", (frame.x, frame.y) == FRAME_ORIGIN, f"{frame}")
    checks.expect(f"client area {CLIENT_SIZE} in a thin border and a narrow caption",
                  0 < drill.border <= MAX_BORDER and 0 < drill.caption <= MAX_TOOL_CAPTION,
                  f"frame {frame.width}x{frame.height}: border {drill.border}, "
                  f"caption {drill.caption}")
    state = w.atoms("_NET_WM_STATE")
    checks.expect("on top: _NET_WM_STATE_ABOVE", "_NET_WM_STATE_ABOVE" in state, f"{state}")
    checks.expect("in the taskbar: no _NET_WM_STATE_SKIP_TASKBAR",
                  "_NET_WM_STATE_SKIP_TASKBAR" not in state, f"{state}")
    motif = [int(v, 0) for v in (w.property("_MOTIF_WM_HINTS") or "").split(",") if v.strip()]
    checks.expect("a tool window: Wine draws its frame, the window manager none",
                  len(motif) >= 3 and motif[2] == 0, f"_MOTIF_WM_HINTS {motif}")
    checks.expect("move and close only: no resize, minimise or maximise",
                  len(motif) >= 2 and motif[1] == MWM_MOVE_AND_CLOSE, f"_MOTIF_WM_HINTS {motif}")
    # Set right after the first paint, which needs no icon.
    sizes = sorted(wait_for("the frame's icon", lambda: icons_of(w), TIMEOUT))
    checks.expect("the frame's icon in 16 and 32 px", {16, 32} <= set(sizes), f"{sizes}")

    drill.wait_for_first_paint()
    screen = drill.capture()
    rows = [y for y, row in enumerate(drill.ink("ST_zn", screen)) if any(row)]
    tall = rows[-1] - rows[0] + 1 if rows else 0
    checks.expect(f"the task's digits in the 32 px font: at least {MIN_DIGIT_HEIGHT} px tall",
                  tall >= MIN_DIGIT_HEIGHT, f"{tall} px")
    for box in PERCENT_BOXES[direction]:
        r = drill.screen_rect(box).moved(-drill.client.x, -drill.client.y)
        touching = Rect(r.x + r.width, r.y, 2, r.height)
        beside = Rect(r.x + r.width + 2, r.y, 30, r.height)
        ink = sum(1 for p in screen.pixels(beside) if luminance(p) < DARK)
        cut = sum(1 for p in screen.pixels(touching) if luminance(p) < DARK)
        checks.expect(f"the label's '%' shows whole just right of {box}", ink >= 20 and cut == 0,
                      f"{ink} text pixels beside it, {cut} touching it")

    check_drill(checks, drill)

    # Wine's close box: at the right end of its caption.
    xtest_input.click(frame.x + frame.width - drill.border - 9,
                      frame.y + drill.border + drill.caption // 2)
    expect_exit(checks, drill.process, "the close box ends the program", TIMEOUT)


def check_missing_answer(checks: Checks, drill: WineDrillWindow, icon: str) -> None:
    drill.click("SpeedButton1")
    box = MessageBox(drill, "the missing-answer box")
    box.expect(checks, ERROR_TITLE, MISSING_ANSWER, icon)
    box.dismiss(checks)
    # The drill goes on: the keypad still keys into the answer box.
    try:
        key_answer(drill, "7")
        checks.expect("after the box the keypad keys on", True)
    except DriverError as e:
        checks.expect("after the box the keypad keys on", False, str(e))


def expect_error_report(checks: Checks, drill: WineDrillWindow, program: str,
                        answer: str) -> None:
    drill.click("SpeedButton1")
    box = MessageBox(drill, "the error report")
    box.expect(checks, program, f"'{answer}' is not a valid floating point value.", "stop")
    box.dismiss(checks)


def expect_judged(checks: Checks, drill: WineDrillWindow, what: str) -> None:
    drill.click("SpeedButton1")
    try:
        colour = drill.wait_for_colour("ST_ot", (LIGHT_GREEN, LIGHT_RED))
        checks.expect(what, True, f"answer box {colour}")
    except DriverError as e:
        others = [w for w in xdrive.windows_of_process(drill.process.pid) if w != drill.window.id]
        checks.expect(what, False, f"{e}; {len(others)} other windows of the program")


def announce_separator(checks: Checks, drill: WineDrillWindow, helper: list[str],
                       symbol: str) -> None:
    """Sets the user's decimal symbol and announces it; the separator key's caption follows."""
    before = drill.ink("oZp", drill.capture())
    set_decimal_symbol(helper, symbol, announce=True)
    what = f"with '{symbol}' announced, the separator key's caption changes"
    try:
        drill.wait_for_ink("oZp", changed_from=before)
        checks.expect(what, True)
    except DriverError as e:
        checks.expect(what, False, str(e))


def key_comma_answer_then_full_stop(checks: Checks, drill: WineDrillWindow, program: str,
                                    helper: list[str]) -> None:
    """"0,5" keyed under ",", then "." announced: the answer keeps its comma, which the check
    cannot read."""
    key_answer(drill, "0,5")
    announce_separator(checks, drill, helper, ".")
    expect_error_report(checks, drill, program, "0,5")


def check_settings_change(checks: Checks, drill: WineDrillWindow, program: str,
                          helper: list[str]) -> None:
    # Under the full stop set before the start, the separator key types it.
    key_answer(drill, "0,5")
    expect_judged(checks, drill, "under '.', '0' and the separator key and '5' are judged")
    for _ in "0,5":
        drill.click("oBS")
    drill.wait_for_empty("ST_ot")
    announce_separator(checks, drill, helper, ",")
    # The correct answer is shown with the new separator too: keyed on the keypad, whose
    # separator key matches it, it is judged right.
    try:
        key_answer(drill, "0")
        expect_judged(checks, drill, "with ',' announced, the next check judges")
        drill.click("oBS")
        drill.wait_for_empty("ST_ot")
        keyed = drill.key_correct_answer()
        drill.click("SpeedButton1")
        drill.wait_for_colour("ST_ot", (LIGHT_GREEN,))
        checks.expect("the result box's answer, keyed with the separator key, is judged right",
                      True, f"keyed {keyed!r}")
        for _ in keyed:
            drill.click("oBS")
        drill.wait_for_empty("ST_ot")
    except DriverError as e:
        checks.expect("the result box's answer, keyed with the separator key, is judged right",
                      False, str(e))
    key_comma_answer_then_full_stop(checks, drill, program, helper)


def check_typed(checks: Checks, drill: WineDrillWindow, program: str, shots: str) -> None:
    check_typed_drill(checks, drill)
    xtest_input.move(0, 0)
    drill.wait_until_settled()
    path = os.path.join(shots, f"{program}-typed-full-stop.png")
    xdrive.save_png(path, drill.frame)
    print(f"screenshot: {path}", flush=True)


def check_windows11(checks: Checks, drill: WineDrillWindow) -> None:
    # Qt picks its windows11 style on Windows 11, which fills a push button light grey (measured
    # (240, 240, 240)); the windowsvista style under Wine's theme leaves it white.
    drill.wait_for_first_paint()
    screen = drill.capture()
    for key in ("o7", "oBS"):
        fill = commonest(screen, CONTROLS[key].inset(3))
        checks.expect(f"{key} in the windows11 style's light grey", fill != WHITE
                      and min(fill) >= 200 and max(fill) - min(fill) <= 8, f"filled {fill}")


def set_dpi(wine_run: str, dpi: int) -> None:
    """The resolution Windows' display settings set ("Make text and other items larger"), where
    Wine reads it: the user's, and the current configuration's for what asks before a user."""
    for key in (r"HKCU\Control Panel\Desktop", r"HKCC\Software\Fonts"):
        subprocess.run([wine_run, "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                        str(dpi), "/f"], check=True, capture_output=True, timeout=TIMEOUT)


def check_scaling(checks: Checks, args, shots: str) -> None:
    """The window at 96, 120, 144 and 192 DPI, each in a prefix of its own: layout and "%" as
    scaled_layout checks them, and the comma key at 96 and 144 DPI."""
    program = os.path.splitext(os.path.basename(args.exe))[0]
    layouts = {}
    for dpi in (96, 120, 144, 192):
        scale = dpi / 96
        prefix = WinePrefix(args.template)
        drill = None
        try:
            set_dpi(args.wine_run, dpi)
            drill = WineDrillWindow(args.wine_run, args.exe, scale)
            box = scaled(CONTROLS["ST_zn"], scale).inset(round(3 * scale))
            wait_for("the first paint", lambda: commonest(drill.capture(), box) == WHITE,
                     TIMEOUT)
            drill.wait_until_settled()
            path = os.path.join(shots, f"{program}-{dpi}dpi.png")
            xdrive.save_png(path, drill.client)
            print(f"screenshot: {path}", flush=True)
            image = drill.capture()
            checks.expect(f"{dpi} DPI: the client area {drill.client.width}x{drill.client.height}"
                          " in a thin border and a narrow caption",
                          0 < drill.border <= MAX_BORDER * scale + 1 and
                          0 < drill.caption <= MAX_TOOL_CAPTION * scale + 1,
                          f"border {drill.border}, caption {drill.caption}")
            layouts[scale] = measure(image, args.direction, scale)
            print(f"at {dpi} DPI: '%' gap and width {layouts[scale]['percent']}", flush=True)
            if dpi in (96, 144):
                check_comma(checks, f"{dpi} DPI", image, scale)
        finally:
            if drill is not None:
                drill.kill()
            prefix.close()
    check_unscaled(checks, "96 DPI", layouts[1.0])
    for scale, found in layouts.items():
        check_scaled(checks, f"{round(96 * scale)} DPI", found, layouts[1.0], scale,
                     window_capture=False)


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=("window", "missing-answer", "error-report",
                                         "settings-change", "typed", "windows11", "scaling"))
    parser.add_argument("exe")
    parser.add_argument("caption")
    parser.add_argument("direction", choices=tuple(MISSING_ANSWER_ICON))
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--settings", required=True)
    parser.add_argument("--template", required=True)
    parser.add_argument("--shots", default=".",
                        help="where the scaling and typed cases' screenshots go")
    args = parser.parse_args()
    program = os.path.splitext(os.path.basename(args.exe))[0]
    helper = [args.wine_run, args.settings]
    checks = Checks()
    if args.case == "scaling":
        try:
            os.makedirs(args.shots, exist_ok=True)
            check_scaling(checks, args, os.path.abspath(args.shots))
        except (DriverError, subprocess.SubprocessError) as e:
            checks.expect("the program answers the X tools", False, str(e))
        return checks.summary(f"{program} under Wine, {args.case}")
    prefix = WinePrefix(args.template)
    drill = None
    try:
        if args.case in ("settings-change", "typed"):
            set_decimal_symbol(helper, ".", announce=False)
        if args.case == "windows11":
            subprocess.run([args.wine_run, "winecfg", "/v", "win11"], check=True,
                           capture_output=True, timeout=TIMEOUT)
        drill = WineDrillWindow(args.wine_run, args.exe)
        if args.case == "window":
            check_window(checks, drill, args.caption, args.direction)
        elif args.case == "missing-answer":
            check_missing_answer(checks, drill, MISSING_ANSWER_ICON[args.direction])
        elif args.case == "windows11":
            check_windows11(checks, drill)
        elif args.case == "error-report":
            key_comma_answer_then_full_stop(checks, drill, program, helper)
        elif args.case == "typed":
            check_typed(checks, drill, program, os.path.abspath(args.shots))
        else:
            check_settings_change(checks, drill, program, helper)
    except (DriverError, subprocess.SubprocessError) as e:
        checks.expect("the program answers the X tools", False, str(e))
    finally:
        if checks.failed:
            xdrive.save_failure_screen(f"{program}-{args.case}")
        if drill is not None:
            drill.kill()
        prefix.close()
    return checks.summary(f"{program} under Wine, {args.case}")


if __name__ == "__main__":
    sys.exit(main())
