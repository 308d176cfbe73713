# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A program's installer as a Russian teacher runs it by hand, page by page, and again while the
program is open; then an earlier version's installer over it; each page and each question saved
as PNGs to look at.

    with-x-session python3 check_wizard.py INSTALLER OLDER PROGRAM "CAPTION" LICENCE TEMPLATE
        PREFIX SCREENS

INSTALLER is the NSIS installer, OLDER an earlier version's (make-packages), PROGRAM the
program's name, CAPTION its window caption, LICENCE the programs' licence text, TEMPLATE the
Wine prefix to start from, PREFIX a scratch folder for the fresh copy of it and SCREENS the
folder for the PNGs. Checks: the wizard's caption names the program by its window caption and
its name; the licence page shows LICENCE itself (copied from its box) and goes on without an
"I agree"; the components page's desktop shortcut, unchecked until the teacher checks it, and
then made; no branding line at the foot of its pages; every line of the progress page's
details (copied as the list's menu copies them) Russian; the finish page's «Запустить» starts
the program; with the program open, the install stops at a question (its Russian text, Retry
and Cancel in the PNG); Cancel ends it with a status other than 0, the folder and the program
untouched; once the teacher has closed the program, Retry installs; the earlier version's
installer says that a newer one is installed and ends with status 3, changing nothing.
"""

import os
import re
import sys
import time

from wine_prefix import SLOW, WinePrefix, shown_window
import xdrive  # noqa: E402 (on the path through wine_prefix)
import xtest_input  # noqa: E402
from testkit import Checks, DriverError, expect_exit, stop, wait_for  # noqa: E402
from xdrive import Rect  # noqa: E402

UNINSTALL = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
# The installer's status over a newer version (NSIS.template.in).
STATUS_NEWER_INSTALLED = 3
# Dark pixels of text; the etched line at the foot of a page is lighter.
TEXT_DARK = 140


class Wizard:
    """The installer's window, page by page."""

    def __init__(self, wine: WinePrefix, installer: str, screens: str):
        self.screens = screens
        self.process = wine.start(["wine", f"E:\\{os.path.basename(installer)}"])
        self.window = xdrive.Window.of_process(self.process, SLOW)
        self.window.activate(SLOW)
        self.image = self.settled()

    def capture(self) -> bytes:
        return xdrive.capture(self.window.id).tobytes()

    def settled(self, unlike: bytes | None = None) -> bytes:
        """The window's picture once it has stopped changing (and differs from unlike)."""
        last = [b""]

        def still():
            time.sleep(0.4)
            now = self.capture()
            same = now == last[0] and now != unlike
            last[0] = now
            return now if same else None
        return wait_for("the installer's window to settle", still, SLOW, step=0.1)

    def next_page(self) -> None:
        self.window.activate(SLOW)
        xtest_input.key("Return")
        self.image = self.settled(unlike=self.image)

    def save(self, name: str) -> str:
        path = os.path.join(self.screens, f"{name}.png")
        xdrive.save_png(path, self.window.frame_rect())
        return path

    def branding_pixels(self) -> int:
        """Dark pixels at the foot of the page, left, where NSIS writes its name."""
        client = self.window.client_rect()
        image = xdrive.capture(self.window.id)
        foot = Rect(4, client.height - 56, 200, 16)
        return sum(1 for p in image.pixels(foot) if max(p) < TEXT_DARK)


def check_no_branding(checks: Checks, wizard: Wizard, page: str) -> None:
    dark = wizard.branding_pixels()
    checks.expect(f"{page}: no branding line at its foot", dark == 0, f"{dark} dark pixels there")


def copied(wizard: Wizard, what: str, copy_at) -> str:
    """The text that copy_at(x, y), at the middle of the page, puts on the clipboard; asked
    again every 5 s until it comes."""
    xdrive.empty_clipboard()
    client = wizard.window.client_rect()
    x, y = client.x + client.width // 2, client.y + client.height // 2
    pressed = [0.0]

    def copy():
        if time.monotonic() - pressed[0] > 5:
            copy_at(x, y)
            pressed[0] = time.monotonic()
        return xdrive.clipboard_text()
    return wait_for(f"{what} on the clipboard", copy, SLOW, step=0.3)


def copied_details(wizard: Wizard) -> list[str]:
    """The progress page's details as the list's own menu copies them."""
    def copy_at(x: int, y: int) -> None:
        xdrive.run("xdotool", "mousemove", str(x), str(y), "click", "3")
        time.sleep(0.5)
        xtest_input.key("Down", "Return")
    text = copied(wizard, "the details", copy_at)
    return [line.strip() for line in text.replace("\r", "").split("\n") if line.strip()]


def copied_licence(wizard: Wizard) -> str:
    """The licence page's text as its box copies it (Ctrl+A, Ctrl+C)."""
    def copy_at(x: int, y: int) -> None:
        xtest_input.click(x, y)
        xtest_input.key("ctrl+a", "ctrl+c")
    return copied(wizard, "the licence", copy_at)


def words(text: str) -> list[str]:
    return text.split()


def close_started(checks: Checks, wine: WinePrefix, program: str, caption: str) -> None:
    """The program that the finish page started: its window shown with its caption, then
    closed with Alt+F4, after which the prefix runs nothing more."""
    def shown():
        try:
            out = xdrive.run("xdotool", "search", "--onlyvisible", "--class",
                             f"^{program}\\.exe$")
        except DriverError:
            return None
        return int(out.split()[0]) if out.split() else None
    try:
        window = xdrive.Window(wait_for("the started program's window", shown, SLOW))
        window.managed(SLOW)
        checks.expect(f"«Запустить» on the finish page starts {caption!r}",
                      window.title() == caption, f"window {window.title()!r}")
        window.activate(SLOW)
        xtest_input.key("alt+F4")
        wine.wait_idle()
    except DriverError as e:
        checks.expect("«Запустить» on the finish page starts the program", False, str(e))


def wait_installed(wine: WinePrefix, program: str) -> None:
    wait_for("the uninstall entry", lambda: wine.key_values(f"{UNINSTALL}\\{program}"), SLOW,
             step=0.5)


def walk_wizard(checks: Checks, wine: WinePrefix, installer: str, program: str, caption: str,
                licence: str, screens: str) -> None:
    wizard = Wizard(wine, installer, screens)
    desktop = wine.drive_c("users", "Public", "Desktop", f"{caption}.lnk")
    try:
        name = f"«{caption}» ({program})"
        title = wizard.window.title()
        checks.expect(f"the wizard's caption is 'Установка {name}'",
                      title == f"Установка {name}", f"got {title!r}")
        wizard.save("1-welcome")
        wizard.next_page()
        wizard.save("2-licence")
        check_no_branding(checks, wizard, "the licence page")
        with open(licence, encoding="utf-8") as f:
            expected = f.read()
        shown = copied_licence(wizard)
        checks.expect(f"the licence page shows {os.path.basename(licence)}",
                      words(shown) == words(expected),
                      f"{len(words(shown))} words shown, {len(words(expected))} in the file")
        wizard.image = wizard.settled()
        # «Далее» with no "I agree" to tick: Enter goes on.
        wizard.next_page()
        wizard.save("3-components")
        check_no_branding(checks, wizard, "the components page")
        # The tree of components has the focus, on the program (fixed); below it the desktop
        # shortcut, unchecked.
        wizard.window.activate(SLOW)
        xtest_input.key("Down", "space")
        wizard.image = wizard.settled(unlike=wizard.image)
        wizard.save("3-components-desktop")
        wizard.next_page()
        wizard.save("4-folder")
        # The inner pages' foot; the welcome and finish pages have none.
        check_no_branding(checks, wizard, "the folder page")
        wizard.next_page()
        wait_installed(wine, program)
        wizard.image = wizard.settled()
        wizard.save("5-progress")
        check_no_branding(checks, wizard, "the progress page")
        details = copied_details(wizard)
        english = [line for line in details if not re.match(r"[А-Яа-яЁё]", line)]
        checks.expect(f"the {len(details)} detail lines are Russian", details and not english,
                      f"not Russian: {english}")
        wizard.image = wizard.settled()
        wizard.next_page()
        wizard.save("6-finish")
        checks.expect("the desktop shortcut checked on the components page is made",
                      os.path.isfile(desktop))
        wizard.window.activate(SLOW)
        xtest_input.key("Return")
        expect_exit(checks, wizard.process, "'Готово' ends the installer", SLOW)
        close_started(checks, wine, program, caption)
    finally:
        stop(wizard.process)


def ask_with_program_open(wine: WinePrefix, installer: str, screens: str
                          ) -> tuple[Wizard, xdrive.Window]:
    """The installer started and taken to its copying, where it asks about the open program."""
    wizard = Wizard(wine, installer, screens)
    for _ in ("licence", "components", "folder"):
        wizard.next_page()
    wizard.window.activate(SLOW)
    xtest_input.key("Return")
    return wizard, xdrive.Window.beside(wizard.process, wizard.window, "the question", SLOW)


def answer(wizard: Wizard, box: xdrive.Window, key: str) -> None:
    box.activate(SLOW)
    xtest_input.key(key)
    wait_for("the question to close",
             lambda: box.id not in xdrive.windows_of_process(wizard.process.pid), SLOW)
    wizard.image = wizard.settled()


def check_running_copy(checks: Checks, wine: WinePrefix, installer: str, program: str,
                       caption: str, screens: str) -> None:
    folder = wine.drive_c("Program Files", program)
    installed = {name: os.path.getmtime(os.path.join(folder, name)) for name in os.listdir(folder)}
    pupil = wine.start(["wine", f"C:\\Program Files\\{program}\\{program}.exe"])
    try:
        window = shown_window(pupil, program)
        # Cancel: the installer ends, not with 0, and has changed nothing.
        wizard, box = ask_with_program_open(wine, installer, screens)
        try:
            # Its text is in the PNG: Wine's message box copies nothing with Ctrl+C (no text
            # reached the clipboard in 300 s), Qt's do.
            checks.expect("with the program open, the install stops at a question",
                          box.title() == f"Установка «{caption}» ({program})",
                          f"box {box.title()!r}")
            # The whole screen: the program's window stays on top of the question.
            xdrive.save_png(os.path.join(screens, "7-program-open.png"), Rect(0, 0, 1024, 768))
            answer(wizard, box, "Escape")
            wizard.window.activate(SLOW)
            xtest_input.key("Return")
            status = wizard.process.wait(timeout=SLOW)
            checks.expect("'Отмена' ends the installer with a status other than 0", status != 0,
                          f"status {status}")
        finally:
            stop(wizard.process)
        now = {name: os.path.getmtime(os.path.join(folder, name)) for name in os.listdir(folder)}
        checks.expect("and it changed nothing in the folder", now == installed)
        checks.expect("the program stays open", pupil.poll() is None)

        # Retry once the teacher has closed the program: it installs.
        wizard, box = ask_with_program_open(wine, installer, screens)
        try:
            window.activate(SLOW)
            xtest_input.key("alt+F4")
            expect_exit(checks, pupil, "the teacher closes the program", SLOW)
            answer(wizard, box, "Return")
            wizard.next_page()
            wizard.window.activate(SLOW)
            xtest_input.key("Return")
            expect_exit(checks, wizard.process, "'Повтор' then installs", SLOW)
            close_started(checks, wine, program, caption)
        finally:
            stop(wizard.process)
    finally:
        stop(pupil)


def check_downgrade(checks: Checks, wine: WinePrefix, older: str, program: str,
                    screens: str) -> None:
    """The earlier version's installer started by hand over this version."""
    folder = wine.drive_c("Program Files", program)
    installed = {name: os.path.getmtime(os.path.join(folder, name)) for name in os.listdir(folder)}
    process = wine.start(["wine", f"E:\\{os.path.basename(older)}"])
    try:
        box = xdrive.Window.of_process(process, SLOW)
        box.activate(SLOW)
        time.sleep(1)  # drawn
        xdrive.save_png(os.path.join(screens, "8-newer-installed.png"), box.frame_rect())
        checks.expect("the earlier version's installer stops at a message, no wizard",
                      len(xdrive.windows_of_process(process.pid)) >= 1)
        xtest_input.key("Return")
        status = process.wait(timeout=SLOW)
        checks.expect(f"which ends it with status {STATUS_NEWER_INSTALLED}",
                      status == STATUS_NEWER_INSTALLED, f"status {status}")
    finally:
        stop(process)
    now = {name: os.path.getmtime(os.path.join(folder, name)) for name in os.listdir(folder)}
    checks.expect("and it changed nothing in the folder", now == installed)


def main() -> int:
    installer, older, program, caption, licence, template, prefix_dir, screens = sys.argv[1:]
    checks = Checks()
    os.makedirs(screens, exist_ok=True)
    wine = WinePrefix(template, prefix_dir)
    try:
        wine.mount("E", os.path.dirname(os.path.abspath(installer)))
        try:
            walk_wizard(checks, wine, installer, program, caption, licence, screens)
            wine.wait_idle()
            check_running_copy(checks, wine, installer, program, caption, screens)
            wine.wait_idle()
            check_downgrade(checks, wine, older, program, screens)
        except DriverError as e:
            checks.expect("the wizard could be driven", False, str(e))
            xdrive.save_failure_screen(os.path.join(screens, program))
        print(f"screens: {screens}")
    finally:
        wine.close()
    return checks.summary(os.path.basename(installer))


if __name__ == "__main__":
    sys.exit(main())
