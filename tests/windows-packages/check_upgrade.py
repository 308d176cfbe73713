# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A room's upgrade: a program's installer run silently over an earlier version of it while a
pupil has that version open, and again while a copy the installer cannot close holds it.

    with-x-session python3 check_upgrade.py INSTALLER OLDER ZIP PROGRAM VERSION HOLD_MUTEX
        TEMPLATE PREFIX

INSTALLER is the NSIS installer of VERSION, OLDER one of an earlier version with a file of its
own in the same folder (make-packages), ZIP the portable .zip of VERSION (the files an install
holds), HOLD_MUTEX the helper that holds the program's running mutex (hold_mutex.cpp). Checks: with the earlier
version installed and running, /S closes it, ends with status 0 and leaves one uninstall entry,
of VERSION, and in the folder exactly the files of VERSION, and no desktop shortcut (not asked
for); with a copy that cannot be closed running, /S ends with a status other than 0 and nothing
in the folder or the entry changed; the earlier version's /S over VERSION is refused with
status 3, nothing changed, and with /ALLOWDOWNGRADE installs; with the program running again,
the uninstaller's /S closes it and removes the folder.
"""

import hashlib
import os
import shutil
import subprocess
import sys
import zipfile

from wine_prefix import SLOW, WinePrefix, shown_window
from testkit import Checks, stop  # noqa: E402 (on the path through wine_prefix)

UNINSTALL = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
# The installer's status over a newer version (NSIS.template.in).
STATUS_NEWER_INSTALLED = 3


def folder_state(folder: str) -> dict[str, str]:
    """Every file of the folder, relative to it, with a digest of its content."""
    state = {}
    for directory, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(directory, name)
            with open(path, "rb") as f:
                state[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return state


def entries_of(wine: WinePrefix, program: str) -> list[str]:
    """The names of the uninstall entries that name the program."""
    listing = wine.run(["wine", "reg", "query", UNINSTALL]).stdout.decode(errors="replace")
    keys = [line.strip() for line in listing.splitlines() if line.strip().startswith("HKEY")]
    return [k.rsplit("\\", 1)[1] for k in keys
            if program in str((wine.key_values(k) or {}).get("DisplayName"))]


def zip_files(package: str) -> set[str]:
    """The files of the portable .zip, relative to its folder: those an install holds."""
    with zipfile.ZipFile(package) as archive:
        return {name.split("/", 1)[1] for name in archive.namelist() if not name.endswith("/")}


def expect_closed(checks: Checks, pupil: subprocess.Popen) -> None:
    try:
        pupil.wait(timeout=SLOW)
        checks.expect("the running copy was closed", True)
    except subprocess.TimeoutExpired:
        checks.expect("the running copy was closed", False, "still running")


def install(wine: WinePrefix, installer: str, settle: bool = True, *switches: str) -> int:
    """The installer's exit status; with settle, once what it started has ended too (the
    earlier version's uninstaller)."""
    done = wine.run(["wine", f"E:\\{os.path.basename(installer)}", "/S", *switches])
    if settle:
        wine.wait_idle()
    return done.returncode


def main() -> int:
    (installer, older, package, program, version, hold_mutex, template,
     prefix_dir) = sys.argv[1:]
    checks = Checks()
    expect = checks.expect
    new_files = zip_files(package) | {"Uninstall.exe"}
    wine = WinePrefix(template, prefix_dir)
    try:
        # Both installers are in the one folder (make-packages).
        wine.mount("E", os.path.dirname(os.path.abspath(installer)))
        folder = wine.drive_c("Program Files", program)
        key = f"{UNINSTALL}\\{program}"

        status = install(wine, older)
        earlier = (wine.key_values(key) or {}).get("DisplayVersion")
        if not expect(f"the earlier version {earlier} is installed", status == 0 and earlier
                      and earlier != version, f"status {status}"):
            return checks.summary(os.path.basename(installer))
        only_older = sorted(set(folder_state(folder)) - new_files)
        expect("it has a file that this version has not", only_older, f"{only_older}")

        pupil = wine.start(["wine", f"C:\\Program Files\\{program}\\{program}.exe"])
        try:
            # Its window shown: it holds its files.
            shown_window(pupil, program)
            # Settled only once the copy has ended: a copy left running never settles.
            status = install(wine, installer, settle=False)
            expect("/S over the running earlier version ends with status 0", status == 0,
                   f"status {status}")
            expect_closed(checks, pupil)
        finally:
            stop(pupil)
        wine.wait_idle()
        entries = entries_of(wine, program)
        expect("one uninstall entry names the program", entries == [program], f"{entries}")
        now = (wine.key_values(key) or {}).get("DisplayVersion")
        expect(f"it is of version {version}", now == version, f"got {now!r}")
        state = folder_state(folder)
        stale = sorted(set(state) - new_files)
        missing = sorted(new_files - set(state))
        expect("the folder holds no file of the earlier version's own", not stale, f"{stale}")
        expect(f"the folder holds every file of {version}", not missing, f"missing {missing}")
        desktop = wine.drive_c("users", "Public", "Desktop")
        on_desktop = sorted(os.listdir(desktop)) if os.path.isdir(desktop) else []
        expect("no desktop shortcut without /DESKTOPICON", not on_desktop, f"{on_desktop}")

        # A copy the installer cannot close: nothing may change.
        shutil.copy(hold_mutex, wine.drive_c("hold_mutex.exe"))
        holder = subprocess.Popen(["wine", "C:\\hold_mutex.exe", program], env=wine.env,
                                  cwd=wine.drive_c(), stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE)
        try:
            held = holder.stdout.readline().decode(errors="replace").strip()
            if expect("a copy that cannot be closed holds the program's mutex", held == "held",
                      f"said {held!r}"):
                entry = wine.key_values(key)
                # The holder runs on: nothing in the prefix settles.
                status = install(wine, installer, settle=False)
                expect("/S with that copy running ends with a status other than 0", status != 0,
                       f"status {status}")
                expect("nothing in the folder changed", folder_state(folder) == state)
                expect("the uninstall entry did not change", wine.key_values(key) == entry)
        finally:
            stop(holder)

        # The earlier version over this one: refused, unless allowed.
        entry = wine.key_values(key)
        status = install(wine, older)
        expect(f"the earlier version's /S over {version} is refused with status "
               f"{STATUS_NEWER_INSTALLED}", status == STATUS_NEWER_INSTALLED, f"status {status}")
        expect("and changes nothing", folder_state(folder) == state and
               wine.key_values(key) == entry)
        status = install(wine, older, True, "/ALLOWDOWNGRADE")
        now = (wine.key_values(key) or {}).get("DisplayVersion")
        expect(f"with /ALLOWDOWNGRADE it installs {earlier}", status == 0 and now == earlier,
               f"status {status}, version {now!r}")
        expect("with its own file", "only-in-0.9.0.txt" in folder_state(folder))

        # The uninstaller, silent, closes a running copy as the installer does.
        pupil = wine.start(["wine", f"C:\\Program Files\\{program}\\{program}.exe"])
        try:
            shown_window(pupil, program)
            uninstaller = f"C:\\Program Files\\{program}\\Uninstall.exe"
            status = wine.run(["wine", uninstaller, "/S"]).returncode
            try:
                pupil.wait(timeout=SLOW)
                closed = True
            except subprocess.TimeoutExpired:
                closed = False
            expect("/S of the uninstaller closes the running copy", status == 0 and closed,
                   f"status {status}, {'closed' if closed else 'still running'}")
        finally:
            stop(pupil)
        wine.wait_idle()
        expect("and removes the folder", not os.path.exists(folder),
               f"left {sorted(folder_state(folder)) if os.path.exists(folder) else []}")
    finally:
        wine.close()
    return checks.summary(os.path.basename(installer))


if __name__ == "__main__":
    sys.exit(main())
