# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A program's portable .zip as a teacher uses it: unpacked onto a USB stick and started from
there on a computer where nothing was installed.

    with-x-session python3 check_portable.py ZIP PROGRAM "CAPTION" TEMPLATE STICK PREFIX

ZIP is the portable package, PROGRAM the program's name, CAPTION its window caption, TEMPLATE
the Wine prefix to start from, STICK a scratch folder that becomes the stick (drive E:), PREFIX
one for the fresh copy of the prefix. Checks:
the .zip unpacks into one folder holding PROGRAM.exe and the licence texts; started from E: with nothing else on the
DLL path, the program shows its window and ends with status 0 on Alt+F4.
"""

import os
import shutil
import sys
import zipfile

from wine_prefix import WinePrefix, check_window
from testkit import Checks  # noqa: E402 (on the path through wine_prefix)

LICENCES = ("Qt.txt", "LGPL-3.txt", "GPL-3.txt", "Qt-copyright.txt",
            "GCC-runtime-copyright.txt", "MinGW-w64-copyright.txt")


def main() -> int:
    package, program, caption, template, stick, prefix_dir = sys.argv[1:]
    checks = Checks()
    shutil.rmtree(stick, ignore_errors=True)
    os.makedirs(stick)
    with zipfile.ZipFile(package) as archive:
        archive.extractall(stick)
    folders = os.listdir(stick)
    if not checks.expect(f"the .zip holds one folder with {program}.exe",
                         len(folders) == 1 and os.path.isfile(
                             os.path.join(stick, folders[0], f"{program}.exe")),
                         f"found {folders}"):
        return checks.summary(os.path.basename(package))

    # What the LGPL asks of a program that ships Qt's libraries, and the runtime DLLs' notices.
    licences = os.path.join(stick, folders[0], "licences")
    present = sorted(os.listdir(licences)) if os.path.isdir(licences) else []
    checks.expect("the licence texts come along", set(LICENCES) <= set(present),
                  f"licences/ holds {present}")
    notice = os.path.join(licences, "Qt.txt")
    checks.expect("Qt.txt says which Debian source Qt was built from",
                  os.path.isfile(notice)
                  and "apt-get source qt6-base=" in open(notice, encoding="utf-8").read())

    wine = WinePrefix(template, prefix_dir)
    try:
        wine.mount("E", stick)
        check_window(checks, wine.start(["wine", f"E:\\{folders[0]}\\{program}.exe"]),
                     program, caption)
    finally:
        wine.close()
        shutil.rmtree(stick, ignore_errors=True)
    return checks.summary(os.path.basename(package))


if __name__ == "__main__":
    sys.exit(main())
