# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a program's portable .zip against the project's list of licences and for the link time.

    check_zip.py ZIP PROGRAM LICENCES_JSON SOURCE_DIR

LICENCES_JSON is the list as the build wrote it from packaging/Licences.cmake. Checks: the
.zip's licences folder holds, for each licence of the Windows packages, LICENSES/<id>.txt byte
for byte, and PROGRAM.txt, which names them all; the program's PE header gives the time
SOURCE_DATE_EPOCH names, not that of the build: binutils' strip, which packing runs, writes it
there (the current time without it), so that two builds of one commit give the same bytes.
"""

import json
import os
import struct
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from testkit import Checks  # noqa: E402


def pe_time_stamp(data: bytes) -> int | None:
    if data[:2] != b"MZ":
        return None
    header = struct.unpack_from("<I", data, 0x3C)[0]
    if data[header:header + 4] != b"PE\0\0":
        return None
    # The COFF header follows the signature: machine (2 bytes), sections (2), then the time.
    return struct.unpack_from("<I", data, header + 8)[0]


def main() -> int:
    package, program, licences_json, source_dir = sys.argv[1:]
    checks = Checks()
    with open(licences_json, encoding="utf-8") as f:
        licences = json.load(f)["windows"]
    with zipfile.ZipFile(package) as archive:
        entries = {name.split("/", 1)[1]: name for name in archive.namelist() if "/" in name}

        def read(name: str) -> bytes | None:
            return archive.read(entries[name]) if name in entries else None

        for licence in licences:
            with open(os.path.join(source_dir, "LICENSES", f"{licence}.txt"), "rb") as f:
                text = f.read()
            checks.expect(f"licences/{licence}.txt is LICENSES/{licence}.txt",
                          read(f"licences/{licence}.txt") == text)
        notice = (read(f"licences/{program}.txt") or b"").decode("utf-8", "replace")
        expression = " AND ".join(licences)
        checks.expect(f"licences/{program}.txt says {expression} and names the texts",
                      expression in notice and all(f"{id}.txt" in notice for id in licences),
                      notice[:300])
        executable = read(f"{program}.exe")
        stamp = pe_time_stamp(executable) if executable else None
        epoch = int(os.environ["SOURCE_DATE_EPOCH"])
        checks.expect(f"{program}.exe's PE header has the time SOURCE_DATE_EPOCH={epoch}",
                      stamp == epoch, f"{stamp}")
    return checks.summary(os.path.basename(package))


if __name__ == "__main__":
    sys.exit(main())
