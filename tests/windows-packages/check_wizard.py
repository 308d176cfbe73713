# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A program's installer as a Russian teacher runs it by hand, page by page, and again while the
program is open; each page and the question saved as PNGs to look at.

    with-x-session python3 check_wizard.py INSTALLER PROGRAM "CAPTION" TEMPLATE PREFIX SCREENS

INSTALLER is the NSIS installer, PROGRAM the program's name, CAPTION its window caption,
TEMPLATE the Wine prefix to start from, PREFIX a scratch folder for the fresh copy of it and
SCREENS the folder for the PNGs. Checks: the wizard's caption names the program by its window
caption and its name; no branding line at the foot of its pages; every line of the progress
page's details (copied as the list's menu copies them) Russian; with the program open, the
install stops at a question (its Russian text, Retry and Cancel in the PNG); Cancel ends it
with a status other than 0, the folder and the program untouched; once the teacher has closed
the program, Retry installs.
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


def copied_details(wizard: Wizard) -> list[str]:
    """The progress page's details as the list's own menu copies them."""
    xdrive.empty_clipboard()
    client = wizard.window.client_rect()
    x, y = client.x + client.width // 2, client.y + client.height // 2
    pressed = [0.0]

    def copy():
        if time.monotonic() - pressed[0] > 5:
            xdrive.run("xdotool", "mousemove", str(x), str(y), "click", "3")
            time.sleep(0.5)
            xtest_input.key("Down", "Return")
            pressed[0] = time.monotonic()
        return xdrive.clipboard_text()
    text = wait_for("the details on the clipboard", copy, SLOW, step=0.3)
    return [line.strip() for line in text.replace("\r", "").split("\n") if line.strip()]


def wait_installed(wine: WinePrefix, program: str) -> None:
    wait_for("the uninstall entry", lambda: wine.key_values(f"{UNINSTALL}\\{program}"), SLOW,
             step=0.5)


def walk_wizard(checks: Checks, wine: WinePrefix, installer: str, program: str, caption: str,
                screens: str) -> None:
    wizard = Wizard(wine, installer, screens)
    try:
        name = f"«{caption}» ({program})"
        title = wizard.window.title()
        checks.expect(f"the wizard's caption is 'Установка {name}'",
                      title == f"Установка {name}", f"got {title!r}")
        wizard.save("1-welcome")
        wizard.next_page()
        wizard.save("2-folder")
        # The inner pages' foot; the welcome and finish pages have none.
        check_no_branding(checks, wizard, "the folder page")
        wizard.next_page()
        wait_installed(wine, program)
        wizard.image = wizard.settled()
        wizard.save("3-progress")
        check_no_branding(checks, wizard, "the progress page")
        details = copied_details(wizard)
        english = [line for line in details if not re.match(r"[А-Яа-яЁё]", line)]
        checks.expect(f"the {len(details)} detail lines are Russian", details and not english,
                      f"not Russian: {english}")
        wizard.image = wizard.settled()
        wizard.next_page()
        wizard.save("4-finish")
        wizard.window.activate(SLOW)
        xtest_input.key("Return")
        expect_exit(checks, wizard.process, "'Готово' ends the installer", SLOW)
    finally:
        stop(wizard.process)


def ask_with_program_open(wine: WinePrefix, installer: str, screens: str
                          ) -> tuple[Wizard, xdrive.Window]:
    """The installer started and taken to its copying, where it asks about the open program."""
    wizard = Wizard(wine, installer, screens)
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
            xdrive.save_png(os.path.join(screens, "5-program-open.png"), Rect(0, 0, 1024, 768))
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
        finally:
            stop(wizard.process)
    finally:
        stop(pupil)


def main() -> int:
    installer, program, caption, template, prefix_dir, screens = sys.argv[1:]
    checks = Checks()
    os.makedirs(screens, exist_ok=True)
    wine = WinePrefix(template, prefix_dir)
    try:
        wine.mount("E", os.path.dirname(os.path.abspath(installer)))
        try:
            walk_wizard(checks, wine, installer, program, caption, screens)
            wine.wait_idle()
            check_running_copy(checks, wine, installer, program, caption, screens)
        except DriverError as e:
            checks.expect("the wizard could be driven", False, str(e))
            xdrive.save_failure_screen(os.path.join(screens, program))
        print(f"screens: {screens}")
    finally:
        wine.close()
    return checks.summary(os.path.basename(installer))


if __name__ == "__main__":
    sys.exit(main())
