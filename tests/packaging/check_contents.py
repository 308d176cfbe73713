# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks one program's package as installed into a scratch root: what files it holds and that
its desktop entry, metainfo, icons, control fields and install rules agree with each other.

    check_contents.py PROGRAM APP_ID DEB ROOT BUILD_DIR VERSION CMAKE

The validators check each file's own format; this checks what they cannot: that the names one
file gives (binary, icon, desktop id, maker, version) exist in the others.
"""

import configparser
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from testkit import Checks, package_names  # noqa: E402

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
QT_LIBRARIES = ("libqt6core6", "libqt6gui6", "libqt6widgets6")
FONTS = ("fonts-dejavu-core", "fonts-dejavu-extra")
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
CYRILLIC = re.compile("[\u0400-\u04ff]")

checks = Checks()
expect = checks.expect


def files_under(top: str) -> set[str]:
    found = set()
    for folder, _, names in os.walk(top):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), top))
    return found


def png_size(path: str) -> tuple[int, int]:
    """Width and height from the PNG header; (0, 0) for a missing file or another format."""
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        return (0, 0)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return (0, 0)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def provided(names: list[str]) -> set[str]:
    """The names, and those that the installed packages of those names provide: Debian 13's
    libraries of the 64-bit time transition (libqt6core6t64) provide their old names."""
    found = subprocess.run(["dpkg-query", "-W", "-f", "${Provides}\n", *names],
                           capture_output=True, text=True).stdout
    return set(names) | {name for line in found.splitlines() for name in package_names(line)}


def control_field(deb: str, field: str) -> str:
    return subprocess.run(["dpkg-deb", "-f", deb, field], capture_output=True, text=True,
                          check=True).stdout.strip()


def check_files(program: str, app_id: str, root: str) -> None:
    expected = {f"usr/bin/{program}",
                f"usr/share/applications/{app_id}.desktop",
                f"usr/share/metainfo/{app_id}.metainfo.xml",
                f"usr/share/icons/hicolor/scalable/apps/{app_id}.svg",
                f"usr/share/doc/{program}/copyright",
                f"usr/share/doc/{program}/changelog.Debian.gz",
                f"usr/share/man/man1/{program}.1.gz"}
    expected |= {f"usr/share/icons/hicolor/{n}x{n}/apps/{app_id}.png" for n in ICON_SIZES}
    found = files_under(root)
    expect("the package holds exactly its program, desktop entry, metainfo, icons and documents",
           found == expected,
           f"missing {sorted(expected - found)}, unexpected {sorted(found - expected)}")
    expect(f"usr/bin/{program} is executable",
           os.access(os.path.join(root, "usr/bin", program), os.X_OK))
    for n in ICON_SIZES:
        path = os.path.join(root, f"usr/share/icons/hicolor/{n}x{n}/apps/{app_id}.png")
        if os.path.exists(path):
            size = png_size(path)
            expect(f"the {n}x{n} icon is an {n} x {n} PNG", size == (n, n), f"got {size}")
    svg = os.path.join(root, f"usr/share/icons/hicolor/scalable/apps/{app_id}.svg")
    if os.path.exists(svg):
        expect("the scalable icon is an SVG drawing", ET.parse(svg).getroot().tag.endswith("svg"))


def check_control(program: str, deb: str, version: str) -> None:
    expect("package name", control_field(deb, "Package") == program,
           control_field(deb, "Package"))
    expect(f"package version is the project's {version}",
           control_field(deb, "Version").startswith(f"{version}-"), control_field(deb, "Version"))
    arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                          check=True).stdout.strip()
    expect("architecture", control_field(deb, "Architecture") == arch,
           control_field(deb, "Architecture"))
    depends = control_field(deb, "Depends")
    missing = set(QT_LIBRARIES + FONTS) - provided(package_names(depends))
    expect("Depends names the Qt runtime libraries and the substitute fonts", not missing,
           f"missing {sorted(missing)} in {depends!r}")


def check_desktop_entry(program: str, app_id: str, root: str) -> None:
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str  # keys are case-sensitive
    entry.read(os.path.join(root, f"usr/share/applications/{app_id}.desktop"), encoding="utf-8")
    desktop = entry["Desktop Entry"]
    expect("Exec starts the packaged binary", desktop.get("Exec", "").split()[:1] == [program],
           desktop.get("Exec"))
    expect("Icon is the application id, installed in every size", desktop.get("Icon") == app_id,
           desktop.get("Icon"))
    expect("StartupWMClass is the binary's name, which Qt puts in WM_CLASS",
           desktop.get("StartupWMClass") == program, desktop.get("StartupWMClass"))
    expect("Categories=Education;Math;", desktop.get("Categories") == "Education;Math;",
           desktop.get("Categories"))
    for key in ("Name", "GenericName", "Comment"):
        english, russian = desktop.get(key, ""), desktop.get(f"{key}[ru]", "")
        expect(f"{key} has an English default and a Russian translation",
               english and not CYRILLIC.search(english) and CYRILLIC.search(russian),
               f"{english!r} / {russian!r}")


def check_same_names(app_id: str, root: str) -> None:
    """Menus show the desktop entry, software centres the metainfo: the same name and summary
    in each language."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(root, f"usr/share/applications/{app_id}.desktop"), encoding="utf-8")
    desktop = entry["Desktop Entry"]
    component = ET.parse(os.path.join(root, f"usr/share/metainfo/{app_id}.metainfo.xml")).getroot()
    for key, tag in (("Name", "name"), ("Comment", "summary")):
        for language, suffix in ((None, ""), ("ru", "[ru]")):
            texts = [e.text for e in component.findall(tag) if e.get(XML_LANG) == language]
            expect(f"{key}{suffix} is the metainfo's <{tag}> in that language",
                   texts == [desktop.get(key + suffix)], f"{desktop.get(key + suffix)!r} / {texts}")


def check_metainfo(program: str, app_id: str, root: str, deb: str, version: str) -> None:
    component = ET.parse(os.path.join(root, f"usr/share/metainfo/{app_id}.metainfo.xml")).getroot()
    expect("metainfo id is the desktop file's id", component.findtext("id") == app_id,
           component.findtext("id"))
    expect("launchable names the installed desktop file",
           component.findtext("launchable[@type='desktop-id']") == f"{app_id}.desktop",
           component.findtext("launchable"))
    expect("provides the packaged binary", component.findtext("provides/binary") == program,
           component.findtext("provides/binary"))
    release = component.find("releases/release")
    expect(f"the newest release entry is the project's version {version}",
           release is not None and release.get("version") == version,
           release.get("version") if release is not None else "no release")
    for tag in ("name", "summary", "description/p"):
        texts = {e.get(XML_LANG): "".join(e.itertext()) for e in component.findall(tag)}
        expect(f"<{tag}> has an English default and a Russian translation",
               None in texts and not CYRILLIC.search(texts[None])
               and CYRILLIC.search(texts.get("ru", "")), f"languages {sorted(map(str, texts))}")

    # The developer as the package names its maker; no web address, the project having none.
    maker = re.sub(r"\s*<[^>]*>$", "", control_field(deb, "Maintainer"))
    developer = component.findtext("developer/name") or component.findtext("developer_name")
    expect(f"the developer is the package's maintainer, {maker!r}", developer == maker,
           developer)
    addresses = re.findall(r"\w+://\S+", ET.tostring(component, encoding="unicode"))
    expect("no web address", not addresses, f"{addresses}")


def check_install_rules(program: str, root: str, build: str, cmake: str) -> None:
    """cmake --install under another prefix lays out the same files below it (GNUInstallDirs)."""
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run([cmake, "--install", build, "--component", program, "--prefix", prefix],
                       capture_output=True, check=True)
        below_prefix = files_under(prefix)
    packaged = {os.path.relpath(f, "usr") for f in files_under(root)}
    expect("cmake --install --prefix installs the packaged files under the prefix",
           below_prefix == packaged,
           f"only installed {sorted(below_prefix - packaged)}, only packaged "
           f"{sorted(packaged - below_prefix)}")


def main() -> int:
    program, app_id, deb, root, build, version, cmake = sys.argv[1:]
    check_files(program, app_id, root)
    check_control(program, deb, version)
    check_desktop_entry(program, app_id, root)
    check_metainfo(program, app_id, root, deb, version)
    check_same_names(app_id, root)
    check_install_rules(program, root, build, cmake)
    return checks.summary(program)


if __name__ == "__main__":
    sys.exit(main())
