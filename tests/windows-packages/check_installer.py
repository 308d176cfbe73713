"""A program's installer as an administrator deploys it to a room: silently, then the program
started from its Start-menu shortcut as a pupil starts it, then silently uninstalled.

    with-x-session python3 check_installer.py INSTALLER PROGRAM "CAPTION" "SUMMARY" TEMPLATE PREFIX

INSTALLER is the NSIS installer, PROGRAM the program's name, CAPTION its window caption, SUMMARY
its one-line description, TEMPLATE the Wine prefix to start from, PREFIX a scratch folder for
the fresh copy of it. Checks: /S installs without a question into C:\\Program Files\\PROGRAM
with an uninstall entry that describes it with SUMMARY; the all-users Start menu has the
shortcut captioned as the window, with the program's icon (the owl), starting the installed
program, which shows its window and ends with status 0 on Alt+F4; the uninstall entry's command
with /S removes every file and folder the install added, the Start-menu folder, the uninstall
entry and the key of the entry's Publisher (the maker).
"""

import os
import sys
import time

from wine_prefix import WinePrefix, check_window, read_shortcut
from testkit import Checks  # noqa: E402 (on the path through wine_prefix)


def main() -> int:
    installer, program, caption, summary, template, prefix_dir = sys.argv[1:]
    checks = Checks()
    expect = checks.expect
    uninstall_key = f"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{program}"
    wine = WinePrefix(template, prefix_dir)
    try:
        wine.mount("E", os.path.dirname(os.path.abspath(installer)))
        before = wine.files()
        # Also starts the prefix's Wine services, which the install time then leaves out.
        expect("no uninstall entry before the install", not wine.has_key(uninstall_key))

        started = time.monotonic()
        done = wine.run(["wine", f"E:\\{os.path.basename(installer)}", "/S"])
        wine.wait_idle()
        installed_in = time.monotonic() - started
        expect(f"the installer ran silently in {installed_in:.1f} s", done.returncode == 0,
               f"status {done.returncode}")
        folder = wine.drive_c("Program Files", program)
        expect(f"C:\\Program Files\\{program}\\{program}.exe is installed",
               os.path.isfile(os.path.join(folder, f"{program}.exe")))
        comments = wine.value(uninstall_key, "Comments")
        expect("the uninstall entry describes the program", comments == summary,
               f"Comments {comments!r}")

        menu = wine.drive_c("ProgramData", "Microsoft", "Windows", "Start Menu", "Programs",
                            program)
        shortcut = os.path.join(menu, f"{caption}.lnk")
        if expect(f"the Start menu has {program}\\{caption}.lnk", os.path.isfile(shortcut),
                  f"found {sorted(os.listdir(menu)) if os.path.isdir(menu) else 'no folder'}"):
            # Started as the shortcut starts it, by Wine itself so that its status is seen.
            target, icon = read_shortcut(shortcut)
            installed = f"C:\\Program Files\\{program}\\{program}.exe"
            # The owl is the program's icon resource (tests/windows/check_resources.py).
            expect("the shortcut shows the program's own icon", icon == installed,
                   f"icon from {icon!r}")
            if expect(f"the shortcut starts {installed}", target == installed, f"got {target!r}"):
                check_window(checks, wine.start(["wine", target]), program, caption)

        uninstaller = wine.value(uninstall_key, "UninstallString").strip('"')
        vendor = wine.value(uninstall_key, "Publisher")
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
