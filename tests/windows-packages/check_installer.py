# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A program's installer as an administrator deploys it to a room: silently with a desktop
shortcut, then the program started from its Start-menu shortcut as a pupil starts it, then
silently uninstalled.

    with-x-session python3 check_installer.py INSTALLER PROGRAM "CAPTION" "SUMMARY" "PUBLISHER"
        VERSION ICON_DIR TEMPLATE PREFIX

INSTALLER is the NSIS installer, PROGRAM the program's name, CAPTION its window caption, SUMMARY
its one-line description and PUBLISHER its maker, both in Russian, VERSION its version, ICON_DIR
the owl's PNGs (assets/icons/hicolor), TEMPLATE the Wine prefix to start from, PREFIX a scratch
folder for the fresh copy of it. Checks: the installer's icon is the owl and its version
resource names the program in Russian; /S /DESKTOPICON installs without a question into
C:\\Program Files\\PROGRAM, with an uninstall entry as Windows' list of programs shows it (the
caption and the name, the Russian maker and SUMMARY, the owl, the folder, the size, no web
address) and an uninstaller with the owl; the all-users Start menu folder holds the one
shortcut, captioned as the window, with the program's icon (the owl), starting the installed
program, which shows its window and ends with status 0 on Alt+F4; the all-users desktop has
the same shortcut; the uninstall entry's command with /S removes every file and folder the
install added, the Start-menu folder, the desktop shortcut, the uninstall entry and the key of
the entry's Publisher (the maker).
"""

import os
import re
import sys
import time

from wine_prefix import WinePrefix, check_window, read_shortcut
from testkit import Checks  # noqa: E402 (on the path through wine_prefix)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
from check_resources import check_owl_icon, run  # noqa: E402


def version_strings(exe: str) -> tuple[str, dict[str, str]]:
    """The version resource's language block ("041904b0") and its strings."""
    raw = run("wrestool", "--extract", "--raw", "--type=16", exe).decode("utf-16-le", "replace")
    block = re.search(r"StringFileInfo\x00+.{0,6}?([0-9a-fA-F]{8})\x00", raw, re.S)
    strings = {m.group(1): m.group(2) for m in
               re.finditer(r"([A-Za-z]+)\x00+.{0,2}?([^\x00]+)\x00", raw[block.end():], re.S)
               } if block else {}
    return (block.group(1).lower() if block else ""), strings


def check_icon(checks: Checks, exe: str, what: str, icon_dir: str) -> None:
    groups = re.findall(r"--type=14 --name=(\S+)", run("wrestool", "--list", exe).decode())
    if checks.expect(f"{what} has one icon", len(groups) == 1, f"{groups}"):
        check_owl_icon(checks, exe, groups[0].strip("'"), icon_dir)


def check_installer_file(checks: Checks, installer: str, caption: str, program: str,
                         publisher: str, version: str, icon_dir: str) -> None:
    check_icon(checks, installer, "the installer", icon_dir)
    language, strings = version_strings(installer)
    checks.expect("the installer's version resource is Russian", language.startswith("0419"),
                  f"language block {language!r}")
    expected = {"ProductName": f"{caption} ({program})", "CompanyName": publisher,
                "ProductVersion": version,
                "FileDescription": f"Установка программы «{caption}» ({program})"}
    for key, value in expected.items():
        checks.expect(f"its {key} is {value!r}", strings.get(key) == value,
                      f"got {strings.get(key)!r}")


def folder_kib(folder: str) -> int:
    return sum(os.path.getsize(os.path.join(d, n)) for d, _, names in os.walk(folder)
               for n in names) // 1024


def check_entry(checks: Checks, entry: dict, name: str, summary: str, publisher: str,
                folder: str, windows_folder: str, program: str) -> None:
    """The uninstall entry as Windows' list of installed programs shows it."""
    expected = {"DisplayName": name, "Publisher": publisher, "Comments": summary,
                "InstallLocation": windows_folder,
                "DisplayIcon": f"{windows_folder}\\{program}.exe"}
    for key, value in expected.items():
        checks.expect(f"the uninstall entry's {key} is {value!r}", entry.get(key) == value,
                      f"got {entry.get(key)!r}")
    size, on_disk = entry.get("EstimatedSize"), folder_kib(folder)
    checks.expect(f"its EstimatedSize is the folder's {on_disk} KiB",
                  isinstance(size, int) and abs(size - on_disk) <= on_disk // 50,
                  f"got {size!r}")
    addresses = {k: v for k, v in entry.items() if isinstance(v, str) and "://" in v}
    checks.expect("it names no web address", not addresses, f"{addresses}")


def main() -> int:
    (installer, program, caption, summary, publisher, version, icon_dir, template,
     prefix_dir) = sys.argv[1:]
    checks = Checks()
    expect = checks.expect
    uninstall_key = f"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{program}"
    name = f"{caption} ({program})"
    check_installer_file(checks, installer, caption, program, publisher, version, icon_dir)
    wine = WinePrefix(template, prefix_dir)
    try:
        wine.mount("E", os.path.dirname(os.path.abspath(installer)))
        before = wine.files()
        # Also starts the prefix's Wine services, which the install time then leaves out.
        expect("no uninstall entry before the install", not wine.has_key(uninstall_key))

        started = time.monotonic()
        done = wine.run(["wine", f"E:\\{os.path.basename(installer)}", "/S", "/DESKTOPICON"])
        wine.wait_idle()
        installed_in = time.monotonic() - started
        expect(f"the installer ran silently in {installed_in:.1f} s", done.returncode == 0,
               f"status {done.returncode}")
        folder = wine.drive_c("Program Files", program)
        expect(f"C:\\Program Files\\{program}\\{program}.exe is installed",
               os.path.isfile(os.path.join(folder, f"{program}.exe")))
        windows_folder = f"C:\\Program Files\\{program}"
        entry = wine.key_values(uninstall_key) or {}
        check_entry(checks, entry, name, summary, publisher, folder, windows_folder, program)
        uninstaller_file = os.path.join(folder, "Uninstall.exe")
        if expect("the uninstaller is in the folder", os.path.isfile(uninstaller_file)):
            check_icon(checks, uninstaller_file, "the uninstaller", icon_dir)

        menu = wine.drive_c("ProgramData", "Microsoft", "Windows", "Start Menu", "Programs",
                            program)
        shortcut = os.path.join(menu, f"{caption}.lnk")
        in_menu = sorted(os.listdir(menu)) if os.path.isdir(menu) else []
        expect(f"the Start-menu folder {program} holds the one shortcut {caption}.lnk",
               in_menu == [f"{caption}.lnk"], f"found {in_menu}")
        if expect(f"the Start menu has {program}\\{caption}.lnk", os.path.isfile(shortcut)):
            # Started as the shortcut starts it, by Wine itself so that its status is seen.
            target, icon = read_shortcut(shortcut)
            installed = f"C:\\Program Files\\{program}\\{program}.exe"
            # The owl is the program's icon resource (tests/windows/check_resources.py).
            expect("the shortcut shows the program's own icon", icon == installed,
                   f"icon from {icon!r}")
            if expect(f"the shortcut starts {installed}", target == installed, f"got {target!r}"):
                check_window(checks, wine.start(["wine", target]), program, caption)

        desktop = wine.drive_c("users", "Public", "Desktop", f"{caption}.lnk")
        if expect(f"the all-users desktop has {caption}.lnk", os.path.isfile(desktop)):
            target, icon = read_shortcut(desktop)
            installed = f"C:\\Program Files\\{program}\\{program}.exe"
            expect(f"it starts {installed} with its icon", (target, icon) == (installed, installed),
                   f"got {target!r}, icon {icon!r}")

        uninstaller = str(entry.get("UninstallString", "")).strip('"')
        vendor = entry.get("Publisher", "")
        started = time.monotonic()
        done = wine.run(["wine", uninstaller, "/S"])
        wine.wait_idle()
        uninstalled_in = time.monotonic() - started
        expect(f"the uninstaller ran silently in {uninstalled_in:.1f} s",
               done.returncode == 0 and uninstaller, f"status {done.returncode}, "
               f"UninstallString {uninstaller!r}")
        left = sorted(wine.files() - before)
        expect("the uninstall leaves no file or folder of the install", not left,
               f"left: {left}")
        expect("the uninstall entry is gone", not wine.has_key(uninstall_key))
        expect(f"no HKLM\\Software\\{vendor} key is left",
               vendor and not wine.has_key(f"HKLM\\Software\\{vendor}"))
    finally:
        wine.close()
    return checks.summary(os.path.basename(installer))


if __name__ == "__main__":
    sys.exit(main())
