# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks one program's .rpm against its .deb and what its binary needs.

    check_rpm.py PROGRAM APP_ID RPM DEB ROOT RPMLINT_CONFIG

ROOT is the scratch root the .deb was unpacked into. Checks: rpmlint reports nothing beyond what
RPMLINT_CONFIG filters, with reasons; name, version and release are the .deb's; the .rpm holds
the .deb's files with the same bytes and modes and owns no directory but its documentation
folder; its requirements are the binary's shared libraries (found by rpm from the binary), the
fonts the window uses as fontconfig capabilities, and the icon theme whose folders it uses; it
provides its desktop entry and metainfo as the capabilities software centres look up.
"""

import hashlib
import os
import re
import stat
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from testkit import Checks  # noqa: E402

QT_SONAMES = ("libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6")
# The family the window substitutes for the fonts it names (window/Look.cpp).
WINDOW_FONT = "DejaVu Sans Condensed"
# Owner of the hicolor icon folders on RPM distributions.
OTHER_REQUIRES = {"hicolor-icon-theme"}
# rpm's own markers of the package format and the dynamic linker's hash style.
FORMAT_REQUIRE = re.compile(r"rpmlib\(.*|rtld\(GNU_HASH\)")
RPM_SHA256 = 8

checks = Checks()
expect = checks.expect


def run(*argv: str, check: bool = True) -> subprocess.CompletedProcess:
    return subprocess.run(argv, capture_output=True, text=True, check=check)


def query(rpm: str, fmt: str) -> str:
    return run("rpm", "-qp", "--qf", fmt, rpm).stdout


def check_rpmlint(rpm: str, config: str) -> None:
    result = run("rpmlint", "-c", config, rpm, check=False)
    findings = [line for line in result.stdout.splitlines() if re.search(r": [EW]: ", line)]
    expect("rpmlint reports no error and no warning", result.returncode == 0 and not findings,
           "; ".join(findings) or f"status {result.returncode}: {result.stderr.strip()}")


def check_header(program: str, rpm: str, deb: str) -> None:
    name, version, release = query(rpm, "%{NAME}\t%{VERSION}\t%{RELEASE}").split("\t")
    deb_version = run("dpkg-deb", "-f", deb, "Version").stdout.strip()
    expect("name is the program's", name == program, name)
    # The .deb's revision names the Debian release it is for (1+deb12); the .rpm's is for none.
    expect(f"version-release is the .deb's {deb_version} without its Debian release",
           re.sub(r"\+deb[0-9]+$", "", deb_version) == f"{version}-{release}",
           f"{version}-{release}")


def deb_files(root: str) -> dict[str, tuple[str, str]]:
    """Path -> (permissions as ls writes them, SHA-256) of every file below ROOT."""
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            files["/" + os.path.relpath(path, root)] = (stat.filemode(os.lstat(path).st_mode),
                                                        digest)
    return files


def check_contents(program: str, rpm: str, root: str) -> None:
    algorithm = query(rpm, "%{FILEDIGESTALGO}")
    expect("the .rpm's file digests are SHA-256", algorithm == str(RPM_SHA256), algorithm)
    files, dirs = {}, set()
    listing = query(rpm, "[%{FILENAMES}\t%{FILEMODES:perms}\t%{FILEDIGESTS}\n]")
    for line in listing.splitlines():
        path, mode, digest = line.split("\t")
        if mode.startswith("d"):
            dirs.add(path)
        else:
            files[path] = (mode, digest)
    expected = deb_files(root)
    differ = sorted(p for p in files.keys() & expected.keys() if files[p] != expected[p])
    expect("the .rpm holds the .deb's files, with the same modes and bytes",
           files == expected,
           f"only in the .rpm {sorted(files.keys() - expected.keys())}, only in the .deb "
           f"{sorted(expected.keys() - files.keys())}, different {differ}")
    expect("the only directory it owns is its documentation folder",
           dirs == {f"/usr/share/doc/{program}"}, f"{sorted(dirs)}")
    expect("rpm -qpl lists the same", set(run("rpm", "-qpl", rpm).stdout.split())
           == files.keys() | dirs)


def needed_sonames(binary: str) -> set[str]:
    dynamic = run("readelf", "--dynamic", binary).stdout
    return set(re.findall(r"\(NEEDED\)\s+Shared library: \[([^]]+)\]", dynamic))


def check_requires(program: str, rpm: str, root: str) -> None:
    requires = set(run("rpm", "-qpR", rpm).stdout.splitlines())
    requires = {r.strip() for r in requires}
    libraries = {r for r in requires if re.fullmatch(r"[^ ()]+\.so[^ ()]*\(.*\)\(64bit\)", r)}
    fonts = {r for r in requires if r.startswith("font(")}
    rest = requires - libraries - fonts - OTHER_REQUIRES
    rest = {r for r in rest if not FORMAT_REQUIRE.fullmatch(r)}

    sonames = {r.split("(", 1)[0] for r in libraries}
    needed = needed_sonames(os.path.join(root, "usr/bin", program))
    expect("the library requirements are the binary's NEEDED entries", sonames == needed,
           f"required {sorted(sonames)}, needed {sorted(needed)}")
    expect("among them the Qt 6 runtime", set(QT_SONAMES) <= sonames, f"{sorted(sonames)}")

    # rpm distributions' font packages provide font(<family>) from each file's fontconfig data,
    # which fc-query's pkgkit format writes; the same files give the same capabilities here.
    font_file = run("fc-match", "--format=%{file}", WINDOW_FONT).stdout
    window_font = set(run("fc-query", "--format=%{=pkgkit}", font_file).stdout.split())
    installed = set(run("fc-list", "--format=%{=pkgkit}").stdout.split())
    expect(f"a font requirement is a capability of {WINDOW_FONT} ({font_file})",
           bool(fonts & window_font) and WINDOW_FONT in run("fc-query", "--format=%{family}",
                                                            font_file).stdout,
           f"requires {sorted(fonts)}")
    expect("every font requirement is a capability some font file provides",
           fonts <= installed, f"unknown {sorted(fonts - installed)}")
    expect("the icon theme is required", OTHER_REQUIRES <= requires)
    expect("nothing else is required", not rest, f"{sorted(rest)}")


def check_provides(app_id: str, rpm: str) -> None:
    provides = {p.strip() for p in run("rpm", "-qpP", rpm).stdout.splitlines()}
    wanted = {f"application({app_id}.desktop)", f"metainfo({app_id}.metainfo.xml)"}
    expect("provides its desktop entry and metainfo", wanted <= provides, f"{sorted(provides)}")


def main() -> int:
    program, app_id, rpm, deb, root, config = sys.argv[1:]
    rpm = os.path.realpath(rpm)  # rpmlint compares the file's name with the header
    check_rpmlint(rpm, config)
    check_header(program, rpm, deb)
    check_contents(program, rpm, root)
    check_requires(program, rpm, root)
    check_provides(app_id, rpm)
    return checks.summary(f"{program}, RPM package")


if __name__ == "__main__":
    sys.exit(main())
