# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that one program's packages state the licences of the project's list.

    check_licences.py PROGRAM ROOT RPM LICENCES_JSON SOURCE_DIR

ROOT is the scratch root the .deb was unpacked into, LICENCES_JSON the list as the build wrote it
from packaging/Licences.cmake. Checks: each group's licences are those the tree records for its
sources (their SPDX headers, else .reuse/dep5); the .deb's copyright file is machine-readable,
gives every file the licences of the last group whose pattern matches it, and has a paragraph
for each licence that is its full text or refers to a common licence of this system holding the
same text as LICENSES/; the metainfo's project_license and metadata_license and the .rpm's
License are the list's.
"""

import fnmatch
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

import debian.copyright

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from testkit import Checks  # noqa: E402

checks = Checks()
expect = checks.expect


def read_copyright(path: str) -> debian.copyright.Copyright | None:
    try:
        with open(path, encoding="utf-8") as f:
            return debian.copyright.Copyright(f, strict=True)
    except (OSError, debian.copyright.Error, ValueError) as error:
        expect(f"{path} is in the machine-readable format", False, str(error))
        return None


def licences_of(synopsis: str | None) -> set[str]:
    return set(re.split(r"\s+and\s+|\s+AND\s+", synopsis.strip())) if synopsis else set()


def tree_licences(source_dir: str, path: str, dep5: debian.copyright.Copyright | None) -> set[str]:
    """The licences the tree records for one of its files."""
    with open(os.path.join(source_dir, path), "rb") as f:
        head = f.read(2000).decode("utf-8", "replace")
    # The tag's name split, or reuse would take this line for this file's own licence.
    found = re.findall("SPDX-" + r"License-Identifier: ([\w.+]+(?:-[\w.+]+)*)", head)
    if found:
        return set(found)
    paragraph = dep5.find_files_paragraph(path) if dep5 else None
    return licences_of(paragraph.license.synopsis if paragraph and paragraph.license else None)


def check_groups(groups: list[dict], source_dir: str) -> None:
    dep5 = read_copyright(os.path.join(source_dir, ".reuse", "dep5"))
    for group in groups:
        recorded = set()
        for source in group["sources"]:
            recorded |= tree_licences(source_dir, source, dep5)
        expect(f"the {group['name']} group's licences {group['licences']} are those the tree "
               "records for its sources", recorded == set(group["licences"]), f"{sorted(recorded)}")


def expected_licences(groups: list[dict], path: str) -> set[str]:
    # As the copyright format reads its Files fields: "*" matches "/" too, the last match wins.
    licences = set()
    for group in groups:
        if any(fnmatch.fnmatchcase(path, pattern) for pattern in group["files"]):
            licences = set(group["licences"])
    return licences


def check_copyright(program: str, root: str, groups: list[dict], source_dir: str) -> None:
    copyright = read_copyright(os.path.join(root, "usr/share/doc", program, "copyright"))
    if copyright is None:
        return
    wrong = []
    count = 0
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.relpath(os.path.join(folder, name), root)
            paragraph = copyright.find_files_paragraph(path)
            stated = licences_of(paragraph.license.synopsis
                                 if paragraph and paragraph.license else None)
            count += 1
            if stated != expected_licences(groups, path):
                wrong.append(f"{path}: {sorted(stated)}")
    expect(f"each of the package's {count} files has the licences of its group", count and not wrong,
           "; ".join(wrong))

    paragraphs = {p.license.synopsis: p.license.text for p in copyright.all_license_paragraphs()}
    for licence in sorted({id for group in groups for id in group["licences"]}):
        with open(os.path.join(source_dir, "LICENSES", f"{licence}.txt"), encoding="utf-8") as f:
            full_text = f.read()
        text = paragraphs.get(licence, "")
        common = re.search(r'"(/usr/share/common-licenses/[^"]+)"', text)
        if common:
            try:
                # Debian 13's CC-BY-SA-4.0 ends in one empty line more.
                with open(common.group(1), encoding="utf-8") as f:
                    same = f.read().rstrip() == full_text.rstrip()
            except OSError:
                same = False
            expect(f"{licence}: refers to {common.group(1)}, which holds LICENSES/{licence}.txt",
                   same)
        else:
            expect(f"{licence}: the paragraph is LICENSES/{licence}.txt in full",
                   text.strip() == full_text.strip(), f"{len(text)} characters")


def main() -> int:
    program, root, rpm, licences_json, source_dir = sys.argv[1:]
    with open(licences_json, encoding="utf-8") as f:
        licences = json.load(f)
    check_groups(licences["groups"], source_dir)
    check_copyright(program, root, licences["groups"], source_dir)

    folder = os.path.join(root, "usr/share/metainfo")
    metainfo = ET.parse(os.path.join(folder, os.listdir(folder)[0]))
    for field, key in (("project_license", "project"), ("metadata_license", "metadata")):
        expect(f"the metainfo's {field} is {licences[key]}",
               metainfo.findtext(field) == licences[key], metainfo.findtext(field))
    stated = subprocess.run(["rpm", "-qp", "--qf", "%{LICENSE}", rpm], capture_output=True,
                            text=True).stdout
    expect(f"the .rpm's License is {licences['package']}", stated == licences["package"], stated)
    return checks.summary(f"{program}, licences")


if __name__ == "__main__":
    sys.exit(main())
