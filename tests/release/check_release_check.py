# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the release's own check (scripts/release --check DIR BUILD) on folders made up as a
release of this build's version and programs: a whole one passes; one that lacks a file, holds
one twice, or holds a file whose bytes SHA256SUMS does not give fails, and says what is wrong.

    check_release_check.py RELEASE_SCRIPT BUILD SCRATCH VERSION PROGRAM...
"""

import hashlib
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from testkit import Checks  # noqa: E402


def release_files(version: str, programs: list[str]) -> list[str]:
    files = [f"drill-{version}.tar.gz"]
    for program in programs:
        files += [f"{program}_{version}-1+deb12_amd64.deb", f"{program}_{version}-1+deb13_amd64.deb",
                  f"{program}-{version}-1.x86_64.rpm", f"{program}-{version}-win64.exe",
                  f"{program}-{version}-win64.zip", f"{program}-{version}-win64.msi"]
    return files


def make_dist(folder: str, files: list[str], altered: str | None) -> None:
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    sums = []
    for name in files:
        data = f"the bytes of {name}\n".encode()
        sums.append(f"{hashlib.sha256(data).hexdigest()}  {name}\n")
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data + (b"changed after the sums\n" if name == altered else b""))
    with open(os.path.join(folder, "SHA256SUMS"), "w", encoding="utf-8") as f:
        f.writelines(sums)


def main() -> int:
    script, build, scratch, version, *programs = sys.argv[1:]
    checks = Checks()
    whole = release_files(version, programs)
    deb12 = whole[1]
    # (what, the folder's files, the file changed after SHA256SUMS, passes, words of the report)
    cases = [
        ("a whole release", whole, None, True, "holds every file"),
        ("without a Debian 12 .deb", [f for f in whole if f != deb12], None, False, "+deb12"),
        ("with a .deb twice", whole + [deb12.replace("-1+", "-2+")], None, False, "+deb12"),
        ("a file not as SHA256SUMS says", whole, whole[-1], False, "SHA256SUMS"),
    ]
    for what, files, altered, passes, words in cases:
        folder = os.path.join(scratch, what.replace(" ", "-"))
        make_dist(folder, files, altered)
        result = subprocess.run([script, "--check", folder, build], capture_output=True, text=True)
        checks.expect(f"{what}: the check {'passes' if passes else 'fails'} and says so",
                      (result.returncode == 0) == passes and words in result.stderr,
                      f"status {result.returncode}: {result.stderr.strip()}")
    return checks.summary("the release's check")


if __name__ == "__main__":
    sys.exit(main())
