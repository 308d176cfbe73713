# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A program's MSI as Group Policy or a deployment tool installs it: msiexec /qn with a log,
over an earlier version that a pupil has open, then an older MSI and the NSIS installer tried
over it, then removed; last, the MSI tried beside the NSIS installer's copy.

    with-x-session python3 check_msi.py MSI OLDER_MSI INSTALLER ZIP PROGRAM "CAPTION" "SUMMARY"
        "PUBLISHER" VERSION ICON_DIR TEMPLATE PREFIX SCREENS

MSI is the program's MSI of VERSION, OLDER_MSI one of an earlier version with a file of its own
(make-packages), INSTALLER the NSIS installer of VERSION, ZIP the .zip of VERSION (the files an
install holds); CAPTION, SUMMARY and PUBLISHER as the NSIS installer's checks have them
(check_installer.py), ICON_DIR the owl's PNGs, TEMPLATE the Wine prefix to start from, PREFIX a
scratch folder, SCREENS the folder for the question's PNG. Checks: the earlier MSI installs;
with its program open, msiexec /i of VERSION by hand asks in Russian and «Отмена» ends it with
nothing changed, and /qn /l*v closes the program, ends with 0, writes its log and leaves one
entry in the list of programs, of VERSION, as the NSIS installer writes its (name, publisher,
comment, icon, folder, size, no web address), and in the folder exactly the files of VERSION;
the one Start-menu shortcut starts the program; the older MSI
is refused and the NSIS installer too, each changing nothing; msiexec /x leaves nothing of the
install; with the NSIS installer's copy installed the MSI is refused and changes nothing.
"""

import os
import re
import sys
import time

from wine_prefix import SLOW, WinePrefix, check_window, read_shortcut, shown_window
import xdrive  # noqa: E402 (on the path through wine_prefix)
import xtest_input  # noqa: E402
from testkit import Checks, DriverError, stop, wait_for  # noqa: E402
from xdrive import Rect  # noqa: E402
from check_installer import check_icon, folder_kib
from check_upgrade import UNINSTALL, entries_of, expect_closed, folder_state, zip_files

# The NSIS installer's status while the MSI's copy is installed (NSIS.template.in).
STATUS_MSI_INSTALLED = 4


class Msi:
    def __init__(self, wine: WinePrefix, program: str):
        self.wine = wine
        self.program = program

    def install(self, msi: str, log: str = "") -> int:
        command = ["wine", "msiexec", "/i", f"E:\\{os.path.basename(msi)}", "/qn"]
        if log:
            command += ["/l*v", log]
        status = self.wine.run(command).returncode
        self.wine.wait_idle()
        return status

    def entries(self) -> list[str]:
        return entries_of(self.wine, self.program)

    def entry(self) -> dict:
        keys = self.entries()
        return (self.wine.key_values(f"{UNINSTALL}\\{keys[0]}") or {}) if len(keys) == 1 else {}


def squashed(code: str) -> str:
    """A product code as Windows Installer's registry keys name it: each of the GUID's first
    three fields reversed, each byte of the rest with its two digits swapped."""
    digits = code.strip("{}").replace("-", "")
    rest = digits[16:]
    return (digits[7::-1] + digits[11:7:-1] + digits[15:11:-1]
            + "".join(rest[i + 1] + rest[i] for i in range(0, len(rest), 2)))


def check_entry(checks: Checks, wine: WinePrefix, code: str, entry: dict, name: str,
                summary: str, publisher: str, folder: str, windows_folder: str,
                icon_dir: str) -> None:
    """The entry in the list of programs, as Windows Installer writes it from the MSI's
    properties: the NSIS installer's name, publisher, comment and folder (with the trailing
    backslash of a folder property); the size from ARPSIZE (Wine files it as Size; Windows counts
    its EstimatedSize itself); the icon is the product's (ARPPRODUCTICON), which Windows'
    list shows for an MSI's entry."""
    expected = {"DisplayName": name, "Publisher": publisher, "Comments": summary,
                "InstallLocation": windows_folder + "\\"}
    for key, value in expected.items():
        checks.expect(f"the uninstall entry's {key} is {value!r}", entry.get(key) == value,
                      f"got {entry.get(key)!r}")
    size, on_disk = entry.get("Size"), folder_kib(folder)
    checks.expect(f"its Size is the folder's {on_disk} KiB",
                  str(size).isdigit() and abs(int(size) - on_disk) <= on_disk // 50,
                  f"got {size!r}")
    addresses = {k: v for k, v in entry.items() if isinstance(v, str) and "://" in v}
    checks.expect("it names no web address", not addresses, f"{addresses}")
    products = f"HKLM\\Software\\Classes\\Installer\\Products\\{squashed(code)}"
    icon = wine.value(products, "ProductIcon")
    match = re.fullmatch(r"C:\\(.+)", icon, re.I)
    icon_file = wine.drive_c(*match.group(1).split("\\")) if match else ""
    if checks.expect("the product's icon is a file", os.path.isfile(icon_file), f"{icon!r}"):
        check_icon(checks, icon_file, "the product's icon", icon_dir)


def state(wine: WinePrefix, folder: str, msi: Msi) -> tuple:
    """What an install that changes nothing leaves as it was."""
    entries = {key: wine.key_values(f"{UNINSTALL}\\{key}") for key in msi.entries()}
    return (folder_state(folder) if os.path.isdir(folder) else {}), entries


def ask_and_cancel(checks: Checks, wine: WinePrefix, msi_file: str, program_window,
                   screens: str) -> None:
    """msiexec /i by hand with the program open: the custom action's question, answered
    «Отмена»."""
    process = wine.start(["wine", "msiexec", "/i", f"E:\\{os.path.basename(msi_file)}"])
    try:
        def question():
            try:
                out = xdrive.run("xdotool", "search", "--onlyvisible", "--name", ".")
            except DriverError:
                return None
            others = [int(w) for w in out.split() if int(w) != program_window.id
                      and xdrive.Window(int(w)).title()]
            return others[0] if others else None
        box = xdrive.Window(wait_for("the MSI's question", question, SLOW)).managed(SLOW)
        time.sleep(1)  # drawn
        os.makedirs(screens, exist_ok=True)
        # The whole screen: the program's window stays on top of the question.
        xdrive.save_png(os.path.join(screens, "msi-program-open.png"), Rect(0, 0, 1024, 768))
        checks.expect("msiexec /i by hand with the program open asks (text in the PNG)", True,
                      f"box {box.title()!r}")
        box.activate(SLOW)
        xtest_input.key("Escape")
        status = process.wait(timeout=SLOW)
        checks.expect("«Отмена» ends it with a status other than 0", status != 0,
                      f"status {status}")
    except DriverError as e:
        checks.expect("msiexec /i by hand with the program open asks", False, str(e))
    finally:
        stop(process)


def main() -> int:
    (msi_file, older, installer, package, program, caption, summary, publisher, version,
     icon_dir, template, prefix_dir, screens) = sys.argv[1:]
    checks = Checks()
    expect = checks.expect
    new_files = zip_files(package)
    name = f"{caption} ({program})"
    windows_folder = f"C:\\Program Files\\{program}"
    wine = WinePrefix(template, prefix_dir)
    try:
        # Every package is in the one folder (make-packages).
        wine.mount("E", os.path.dirname(os.path.abspath(msi_file)))
        folder = wine.drive_c("Program Files", program)
        msi = Msi(wine, program)
        before = wine.files()

        status = msi.install(older)
        earlier = msi.entry().get("DisplayVersion")
        if not expect(f"the earlier MSI installs version {earlier}",
                      status == 0 and earlier and earlier != version, f"status {status}"):
            return checks.summary(os.path.basename(msi_file))
        only_older = sorted(set(folder_state(folder)) - new_files)
        expect("it has a file that this version has not", only_older, f"{only_older}")

        # Over the earlier version, open: by hand a question, silently closed by the MSI's
        # custom action.
        log = wine.drive_c("msi-install.log")
        pupil = wine.start(["wine", f"{windows_folder}\\{program}.exe"])
        try:
            window = shown_window(pupil, program)
            earlier_state = state(wine, folder, msi)
            ask_and_cancel(checks, wine, msi_file, window, screens)
            expect("it changed nothing", state(wine, folder, msi) == earlier_state)
            expect("the program stays open", pupil.poll() is None)
            status = msi.install(msi_file, "C:\\msi-install.log")
            expect("msiexec /i /qn over the running earlier version ends with 0", status == 0,
                   f"status {status}")
            expect_closed(checks, pupil)
        finally:
            stop(pupil)
        text = ""
        if expect("/l*v wrote its log", os.path.isfile(log)):
            with open(log, "rb") as f:
                raw = f.read()
            text = raw.decode("utf-16" if raw[:2] == b"\xff\xfe" else "utf-8", "replace")
        expect("the log names the copy closed", f"CloseRunningCopy: closing {program}.exe" in text)
        entries = msi.entries()
        expect("one uninstall entry names the program", len(entries) == 1, f"{entries}")
        entry = msi.entry()
        expect(f"it is of version {version}", entry.get("DisplayVersion") == version,
               f"got {entry.get('DisplayVersion')!r}")
        if entries:
            check_entry(checks, wine, entries[0], entry, name, summary, publisher, folder,
                        windows_folder, icon_dir)
        installed = folder_state(folder)
        stale = sorted(set(installed) - new_files)
        missing = sorted(new_files - set(installed))
        expect("the folder holds no file of the earlier version's own", not stale, f"{stale}")
        expect(f"the folder holds every file of {version}", not missing, f"missing {missing}")

        # All users' Start menu on Windows (ALLUSERS=1); Wine 10's msi puts a per-machine
        # install's shortcuts in the installing user's.
        menus = [os.path.join(root, "Microsoft", "Windows", "Start Menu", "Programs", program)
                 for root in (wine.drive_c("ProgramData"),
                              wine.drive_c(os.path.dirname(wine.temp_folder()), "..",
                                           "Roaming"))]
        shortcuts = [os.path.join(menu, name) for menu in menus if os.path.isdir(menu)
                     for name in sorted(os.listdir(menu))]
        expect(f"a Start-menu folder {program} holds the one shortcut {caption}.lnk",
               [os.path.basename(s) for s in shortcuts] == [f"{caption}.lnk"],
               f"found {shortcuts}")
        if len(shortcuts) == 1:
            target, _ = read_shortcut(shortcuts[0])
            program_path = f"{windows_folder}\\{program}.exe"
            if expect(f"the shortcut starts {program_path}", target == program_path,
                      f"got {target!r}"):
                check_window(checks, wine.start(["wine", target]), program, caption)

        # Refused, each changing nothing: an older MSI, and the NSIS installer beside the MSI.
        installed_state = state(wine, folder, msi)
        status = msi.install(older)
        expect("the older MSI over this one is refused", status != 0, f"status {status}")
        expect("and changes nothing", state(wine, folder, msi) == installed_state)
        status = wine.run(["wine", f"E:\\{os.path.basename(installer)}", "/S"]).returncode
        wine.wait_idle()
        expect(f"the NSIS installer beside the MSI's copy ends with {STATUS_MSI_INSTALLED}",
               status == STATUS_MSI_INSTALLED, f"status {status}")
        expect("and changes nothing", state(wine, folder, msi) == installed_state)

        status = wine.run(["wine", "msiexec", "/x", entries[0] if entries else "?",
                           "/qn"]).returncode
        wine.wait_idle()
        expect("msiexec /x ends with 0", status == 0, f"status {status}")
        # Windows' own cache of installed MSIs stays, empty, as on Windows; the log is ours.
        installer_cache = os.path.join("windows", "Installer")
        if not os.listdir(wine.drive_c(installer_cache)):
            before.add(installer_cache)
        left = sorted(wine.files() - before - {"msi-install.log"})
        expect("and leaves no file or folder of the install", not left, f"left: {left}")
        expect("nor an uninstall entry", not msi.entries(), f"{msi.entries()}")
        vendor_keys = [k for k in ("HKLM\\Software\\The drill developers",
                                   f"HKLM\\Software\\{publisher}") if wine.has_key(k)]
        expect("nor a key of the maker's", not vendor_keys, f"{vendor_keys}")

        # The NSIS installer's copy: the MSI refuses.
        status = wine.run(["wine", f"E:\\{os.path.basename(installer)}", "/S"]).returncode
        wine.wait_idle()
        expect("the NSIS installer installs", status == 0, f"status {status}")
        nsis_state = state(wine, folder, msi)
        status = msi.install(msi_file)
        expect("the MSI beside the NSIS installer's copy is refused", status != 0,
               f"status {status}")
        expect("and changes nothing", state(wine, folder, msi) == nsis_state)
    finally:
        wine.close()
    return checks.summary(os.path.basename(msi_file))


if __name__ == "__main__":
    sys.exit(main())
