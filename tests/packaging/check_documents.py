# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the documents one program's package carries against what they describe.

    check_documents.py PROGRAM DEB ROOT REGIONAL_SETTINGS_CPP

ROOT is the scratch root the .deb was unpacked into. lintian finds the files and checks their
form; this checks what it does not: that the changelog's newest entry is this package's version
on the metainfo's release date, and that the manual page names the environment variables that
decide the decimal separator in the order the program reads them (the copyright file:
check_licences.py).
"""

import email.utils
import gzip
import os
import re
import sys
import xml.etree.ElementTree as ET

import debian.changelog
import debian.debfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from testkit import Checks  # noqa: E402

checks = Checks()
expect = checks.expect


def read_gzip(path: str) -> str | None:
    try:
        with gzip.open(path, "rt", encoding="utf-8") as f:
            return f.read()
    except (OSError, UnicodeDecodeError) as error:
        expect(f"{os.path.basename(path)} is readable UTF-8 text, gzip'd", False, str(error))
        return None


def check_changelog(program: str, doc: str, version: str, release_date: str) -> None:
    text = read_gzip(os.path.join(doc, "changelog.Debian.gz"))
    if text is None:
        return
    try:
        changelog = debian.changelog.Changelog(text, strict=True)
    except debian.changelog.ChangelogParseError as error:
        expect("the changelog is in Debian's format", False, str(error))
        return
    expect("the changelog names the package", changelog.package == program, changelog.package)
    expect(f"its newest entry is the package's version {version}",
           str(changelog.version) == version, str(changelog.version))
    date = email.utils.parsedate_to_datetime(changelog.date).date().isoformat()
    expect(f"its date is the metainfo's release date {release_date}", date == release_date,
           changelog.date)


def check_manual(program: str, root: str, regional_settings: str) -> None:
    page = read_gzip(os.path.join(root, f"usr/share/man/man1/{program}.1.gz"))
    if page is None:
        return
    section = re.search(r"^\.SH ENVIRONMENT\n(.*?)(?=^\.SH|\Z)", page, re.M | re.S)
    named = re.findall(r"\b(?:LC_[A-Z]+|LANG)\b", section.group(1) if section else "")
    with open(regional_settings, encoding="utf-8") as f:
        read = re.findall(r'qgetenv\("([A-Z_]+)"\)', f.read())
    expect("the manual page's ENVIRONMENT names the variables the program reads, in its order",
           read and named == read, f"page {named}, program {read}")


def main() -> int:
    program, deb, root, regional_settings = sys.argv[1:]
    doc = os.path.join(root, "usr/share/doc", program)
    version = debian.debfile.DebFile(deb).debcontrol()["Version"]
    upstream_version = version.rsplit("-", 1)[0]
    metainfo = ET.parse(next(os.path.join(root, "usr/share/metainfo", name)
                             for name in os.listdir(os.path.join(root, "usr/share/metainfo"))))
    release = metainfo.find(f"releases/release[@version='{upstream_version}']")
    check_changelog(program, doc, version, release.get("date") if release is not None else "?")
    check_manual(program, root, regional_settings)
    return checks.summary(f"{program}, package documents")


if __name__ == "__main__":
    sys.exit(main())
