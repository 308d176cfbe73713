# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finishes an MSI that wixl wrote, through libmsi itself: the tables' strings in the Cyrillic
code page and the summary information fixed, so that two builds of one commit are one file.

    WINDOWS_LANGUAGE=ru python3 set-summary.py MSI PACKAGE_CODE EPOCH

wixl 0.106 writes its strings in the code page of WINDOWS_LANGUAGE (libgsf's guess of the
system's ANSI code page) and marks the database with none, so that a Windows of another
language would read them in its own; here the database is marked 1251, Cyrillic. The summary
information gets the package code PACKAGE_CODE (wixl's is random), EPOCH (seconds since 1970)
as its creation and saving times (wixl's are the time of the build), and the language Russian.
"""

import os
import sys
import tempfile

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

CODEPAGE = 1251
LANGUAGE = 1049  # Russian
# FILETIME counts 100 ns from 1601; Unix time seconds from 1970.
FILETIME_1970 = 116444736000000000


def main() -> int:
    msi, package_code, epoch = sys.argv[1:]
    if os.environ.get("WINDOWS_LANGUAGE") != "ru":
        sys.exit("set-summary.py: run with WINDOWS_LANGUAGE=ru, as wixl was")
    db = Libmsi.Database.new(msi, Libmsi.DbFlags.TRANSACT, None)
    with tempfile.TemporaryDirectory() as folder:
        idt = os.path.join(folder, "_ForceCodepage.idt")
        with open(idt, "w", newline="") as f:
            f.write(f"\r\n\r\n{CODEPAGE}\t_ForceCodepage\r\n")
        db.import_(idt)
    info = Libmsi.SummaryInfo.new(db, 10)
    template = info.get_string(Libmsi.Property.TEMPLATE)
    platform = template.split(";")[0]
    info.set_string(Libmsi.Property.TEMPLATE, f"{platform};{LANGUAGE}")
    info.set_string(Libmsi.Property.UUID, "{" + package_code.upper() + "}")
    filetime = FILETIME_1970 + int(epoch) * 10_000_000
    info.set_filetime(Libmsi.Property.CREATED_TM, filetime)
    info.set_filetime(Libmsi.Property.LASTSAVED_TM, filetime)
    info.set_int(Libmsi.Property.CODEPAGE, CODEPAGE)
    info.persist()
    db.commit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
