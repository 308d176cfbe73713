# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A fresh Wine prefix standing in for a school's clean Windows computer, and the drill program
started in it as a pupil starts it, checked on the X screen.

The prefix is a copy of one made as the window tests make theirs (tests/windows/make-prefix: a
new prefix with Wine's own fonts in C:\\windows\\Fonts, as a Windows installation has its
fonts). The drive Z: that maps the whole Linux file system is removed: nothing outside the
prefix is reachable but what is mounted as a drive of its own (a USB stick, E:), so a program
that still found its Qt or MinGW DLLs in the build tree or the Qt cache could not start. WINEPATH
is cleared for the same reason. Wine's menu builder is off, so that a shortcut does not leave a
desktop entry in the caller's home.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import xdrive  # noqa: E402
import xtest_input  # noqa: E402
from drill_window import CLIENT_SIZE, CONTROLS, DARK, WHITE, commonest, luminance  # noqa: E402
from testkit import LOCALE, Checks, DriverError, expect_exit, stop, wait_for  # noqa: E402

# wineboot and the first program of a prefix are slow on a loaded machine.
SLOW = 300.0


class WinePrefix:
    def __init__(self, template: str, path: str):
        self.path = path
        self.env = {k: v for k, v in os.environ.items() if k != "WINEPATH"}
        # In the locale the prefix was made in (make-prefix), as a Russian school's Windows:
        # Wine's own texts (a message box's buttons) follow it.
        self.env.update(WINEPREFIX=path, WINEDEBUG="-all", LC_ALL=LOCALE,
                        # No Mono or Gecko to offer, no menu entries outside the prefix.
                        WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d")
        shutil.rmtree(path, ignore_errors=True)
        # A real copy, 0.7 GB in 1.5 s: Wine rewrites system.reg in place, so a hard-linked
        # copy's install would reach the template and every prefix copied from it later.
        subprocess.run(["cp", "-a", template, path], check=True, timeout=SLOW)
        os.remove(os.path.join(path, "dosdevices", "z:"))

    def drive_c(self, *parts: str) -> str:
        """The Linux path of C:\\<parts>."""
        return os.path.join(self.path, "drive_c", *parts)

    def mount(self, letter: str, directory: str) -> None:
        """Makes directory the drive letter: (a USB stick)."""
        os.symlink(os.path.abspath(directory), os.path.join(self.path, "dosdevices",
                                                             letter.lower() + ":"))

    def run(self, command: list[str], timeout: float = SLOW) -> subprocess.CompletedProcess:
        return subprocess.run(command, env=self.env, cwd=self.drive_c(),
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)

    def start(self, command: list[str]) -> subprocess.Popen:
        return subprocess.Popen(command, env=self.env, cwd=self.drive_c(),
                                stdin=subprocess.DEVNULL)

    def programs(self) -> list[str]:
        """The programs running in the prefix, Wine's own services and desktop left out."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    if f"WINEPREFIX={self.path}".encode() not in f.read().split(b"\0"):
                        continue
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    name = f.read().split(b"\0")[0].decode(errors="replace")
            except OSError:
                continue  # ended meanwhile, or not ours to read
            # A program just started may not show its Windows name yet.
            if not name.lower().startswith("c:\\windows\\") and "wineserver" not in name:
                found.append(name)
        return found

    def wait_idle(self, timeout: float = SLOW) -> None:
        """Until every program started in the prefix has ended: an uninstaller goes on from a
        copy of itself after the one started has returned. (wineserver -w would wait for Wine's
        desktop process too, which stays while the X session lasts.)"""
        wait_for("the prefix's programs to end", lambda: not self.programs(), timeout, step=0.2)

    def has_key(self, key: str) -> bool:
        return self.run(["wine", "reg", "query", key]).returncode == 0

    def value(self, key: str, name: str) -> str:
        """A string value from the registry, "" when there is none (ASCII: reg.exe writes
        other characters to a pipe as "?")."""
        out = self.run(["wine", "reg", "query", key, "/v", name]).stdout.decode(errors="replace")
        match = re.search(rf"^\s*{re.escape(name)}\s+REG_SZ\s+(.*?)\s*$", out, re.M)
        return match.group(1) if match else ""

    def temp_folder(self) -> str:
        """The user's temporary folder, %TEMP%, relative to C: (Wine 8: users\\NAME\\Temp; Wine 10,
        as Windows: users\\NAME\\AppData\\Local\\Temp)."""
        out = self.run(["wine", "cmd", "/c", "echo", "%TEMP%"]).stdout.decode(errors="replace")
        match = re.fullmatch(r"C:\\(.+?)\\?", out.strip(), re.I)
        if not match:
            raise DriverError(f"%TEMP% is {out.strip()!r}, not a folder on C:")
        return os.path.join(*match.group(1).split("\\"))

    def key_values(self, key: str) -> dict[str, str | int] | None:
        """A registry key's string and DWORD values, None when there is no such key: exported
        by reg.exe into a file, UTF-16, as reg query writes other characters than ASCII as "?"."""
        exported = self.drive_c("exported.reg")
        if self.run(["wine", "reg", "export", key, "C:\\exported.reg", "/y"]).returncode != 0:
            return None
        with open(exported, encoding="utf-16") as f:
            text = f.read()
        os.remove(exported)

        def unquote(quoted: str) -> str:
            return re.sub(r"\\(.)", r"\1", quoted)
        quoted = r'"((?:[^"\\]|\\.)*)"'
        values = {}
        for m in re.finditer(rf'^{quoted}=(?:{quoted}|dword:([0-9a-f]{{8}}))\s*$', text, re.M):
            values[unquote(m.group(1))] = (unquote(m.group(2)) if m.group(3) is None
                                           else int(m.group(3), 16))
        return values

    def files(self) -> set[str]:
        """Every file and folder on C:, relative to it, but the user's temporary folder, which
        Windows empties itself (NSIS's uninstaller runs from a copy there, ~nsuN.tmp\\Un.exe in
        NSIS 3.11, deleted at the next reboot)."""
        temp = self.temp_folder()
        found = set()
        root = self.drive_c()
        for directory, folders, names in os.walk(root):
            relative = os.path.normpath(os.path.relpath(directory, root))
            if relative.lower() == temp.lower():
                folders.clear()
                continue
            found.update(os.path.normpath(os.path.join(relative, n)) for n in folders + names)
        return found

    def close(self) -> None:
        self.run(["wineserver", "-k"])
        shutil.rmtree(self.path, ignore_errors=True)


def read_shortcut(path: str) -> tuple[str, str]:
    """The Windows path a shell link (.lnk) starts, its link info's local base path, and the
    file its icon comes from: its icon location, or without one the target itself
    ([MS-SHLLINK] 2.1-2.4)."""
    with open(path, "rb") as f:
        data = f.read()
    header_size, flags = struct.unpack_from("<I16xI", data)
    if header_size != 0x4C:
        raise DriverError(f"{path}: not a shell link")
    offset = header_size
    if flags & 0x1:  # HasLinkTargetIDList
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    if not flags & 0x2:  # HasLinkInfo
        raise DriverError(f"{path}: no link info")
    info_size, info_flags, local_base_path = struct.unpack_from("<I4xI4xI", data, offset)
    if not info_flags & 0x1:  # VolumeIDAndLocalBasePath
        raise DriverError(f"{path}: no local path")
    start = offset + local_base_path
    # In the ANSI code page; the paths here are ASCII.
    target = data[start:data.index(b"\0", start)].decode("ascii", "replace")
    offset += info_size
    icon = target
    # The strings that follow, in this order, each present by its flag: name, relative path,
    # working directory, arguments, icon location; counted in characters (UTF-16 with IsUnicode).
    width = 2 if flags & 0x80 else 1
    for flag in (0x4, 0x8, 0x10, 0x20, 0x40):
        if flags & flag:
            count = struct.unpack_from("<H", data, offset)[0]
            text = data[offset + 2:offset + 2 + count * width]
            offset += 2 + count * width
            if flag == 0x40:
                icon = text.decode("utf-16-le" if width == 2 else "ascii", "replace")
    return target, icon


def shown_window(launcher: subprocess.Popen, program: str) -> xdrive.Window:
    """The one window of the program started by launcher, once the window manager has framed
    it. Under Wine the window's class is the program file's name."""
    def shown():
        if launcher.poll() is not None:
            raise DriverError(f"ended with status {launcher.returncode} before its window")
        try:
            out = xdrive.run("xdotool", "search", "--onlyvisible", "--class",
                             f"^{program}\\.exe$")
        except DriverError:
            return None  # xdotool fails while nothing matches
        ids = [int(line) for line in out.split()]
        if len(ids) > 1:
            raise DriverError(f"{len(ids)} windows, expected one")
        return ids[0] if ids else None
    return xdrive.Window(wait_for("the program's window", shown, SLOW)).managed(SLOW)


def check_window(checks: Checks, launcher: subprocess.Popen, program: str,
                 caption: str) -> None:
    """The program started by launcher shows its one window with caption and the first task
    painted in the value box, and Alt+F4 ends it with status 0."""
    try:
        window = shown_window(launcher, program)
    except DriverError as e:
        checks.expect("the program shows its window", False, str(e))
        stop(launcher)
        return
    try:
        title = window.title()
        checks.expect(f"the window's caption is {caption!r}", title == caption, f"got {title!r}")
        # Wine draws a tool window's frame inside its X window: the client area is the rest.
        outer = window.client_rect()
        border = (outer.width - CLIENT_SIZE[0]) // 2
        caption_bar = outer.height - CLIENT_SIZE[1] - 2 * border
        value_box = CONTROLS["ST_zn"].inset(2).moved(border, border + caption_bar)

        def task_shown():
            # White with dark text: before its first paint the window is black through.
            image = xdrive.capture(window.id)
            return commonest(image, value_box) == WHITE and any(
                luminance(p) < DARK for p in image.pixels(value_box))
        try:
            wait_for("the first task in the value box", task_shown, SLOW)
            checks.expect("the window shows the first task", True)
        except DriverError as e:
            checks.expect("the window shows the first task", False, str(e))
        if checks.failed:
            xdrive.save_failure_screen(program)
        window.activate()
        xtest_input.key("alt+F4")
        expect_exit(checks, launcher, "Alt+F4 ends the program", SLOW)
    finally:
        stop(launcher)
