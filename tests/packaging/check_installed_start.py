# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts a program as its package installed it and checks what the desktop sees.

    with-x-session python3 check_installed_start.py ROOT APP_ID DEB "WINDOW CAPTION"

ROOT is the scratch root the package was unpacked into. The program is started by its desktop
entry's Exec line, resolved in ROOT's bin directory. Checks: the window shows up with the
caption; its WM_CLASS is the entry's StartupWMClass, so that docks and task bars match the
window with its menu entry; every shared library, plugin and font the running program has
mapped belongs to a package that the .deb's Depends pull in (a missing Depends would break the
program on a machine without the build's packages); Alt+F4 ends it with status 0.
"""

import configparser
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from drill_window import DrillWindow, check_close  # noqa: E402
from testkit import Checks, DriverError, package_names  # noqa: E402

# Mapped files that no package ships: caches, shared memory, the user's own files, and the
# locale archive that locale-gen builds from the locales the machine's owner chose (glibc maps
# it to look the session's locale up once it exists).
UNPACKAGED = ("/var/", "/tmp/", "/dev/", "/run/", "/proc/", "/memfd:",
              "/usr/lib/locale/locale-archive")
# Loaded with dlopen where present, with a fallback where not: no Depends needed.
OPTIONAL = {
    "libxcursor1": "libX11 tries it for themed cursors and falls back to core cursors",
    "libxrender1": "libxcursor1's own dependency",
}

checks = Checks()
expect = checks.expect


def dependency_closure(depends: str) -> set[str]:
    """The installed packages that Depends and Pre-Depends reach, virtual names resolved,
    together with the essential ones, which every Debian system has and nothing declares."""
    listing = subprocess.run(
        ["dpkg-query", "-W", "-f",
         "${Package}\t${Essential}\t${Depends}, ${Pre-Depends}\t${Provides}\n"],
        capture_output=True, text=True, check=True).stdout
    depends_of, providers, todo = {}, {}, package_names(depends)
    for line in listing.splitlines():
        package, essential, deps, provides = line.split("\t")
        depends_of[package] = package_names(deps)
        for virtual in package_names(provides):
            providers.setdefault(virtual, []).append(package)
        if essential == "yes":
            todo.append(package)
    reached = set()
    while todo:
        name = todo.pop()
        for package in [name] if name in depends_of else providers.get(name, []):
            if package not in reached:
                reached.add(package)
                todo.extend(depends_of[package])
    return reached


def owners(paths: list[str]) -> dict[str, str]:
    """The package that ships each path; with merged /usr, dpkg may know it without /usr."""
    candidates = {}
    for path in paths:
        for candidate in (path, re.sub(r"^/usr(/(lib|lib64|bin|sbin)/)", r"\1", path)):
            candidates.setdefault(candidate, path)
    # Exits 1 when some candidate has no owner, which the other spelling may have.
    listing = subprocess.run(["dpkg-query", "-S", *candidates], capture_output=True,
                             text=True).stdout
    owner = {}
    for line in listing.splitlines():
        packages, separator, path = line.partition(": ")
        if separator and path in candidates and not line.startswith("diversion "):
            owner.setdefault(candidates[path], packages.split(",")[0].split(":")[0].strip())
    return owner


def check_dependencies(pid: int, root: str, deb: str) -> None:
    with open(f"/proc/{pid}/maps") as maps:
        mapped = {line.split(None, 5)[5].strip() for line in maps if len(line.split()) == 6}
    files = sorted(p for p in mapped if p.startswith("/") and not p.startswith(UNPACKAGED)
                   and not p.startswith(os.path.realpath(root) + "/"))
    depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], capture_output=True, text=True,
                             check=True).stdout.strip()
    closure = dependency_closure(depends)
    owner = owners(files)
    unowned = [p for p in files if p not in owner]
    outside = {}  # package -> one of its files, for the report
    for p in files:
        if p in owner and owner[p] not in closure and owner[p] not in OPTIONAL:
            outside.setdefault(owner[p], p)
    libraries = [p for p in files if ".so" in os.path.basename(p)]
    fonts = [p for p in files if p.endswith((".ttf", ".otf"))]
    expect(f"the {len(libraries)} libraries and plugins and {len(fonts)} fonts it loaded come "
           f"from packages that Depends pulls in",
           libraries and not unowned and not outside,
           f"from no package: {unowned}; not pulled in: "
           + ", ".join(f"{package} ({path})" for package, path in sorted(outside.items())))


def main() -> int:
    root, app_id, deb, caption = sys.argv[1:]
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(root, f"usr/share/applications/{app_id}.desktop"), encoding="utf-8")
    desktop = entry["Desktop Entry"]
    binary = os.path.join(root, "usr/bin", desktop["Exec"].split()[0])
    if not expect(f"Exec={desktop['Exec']} is installed as {binary}", os.access(binary, os.X_OK)):
        return 1

    # As a desktop starts it: the session's own locale.
    try:
        drill = DrillWindow(binary, locale=None)
    except DriverError as e:
        expect("the installed program shows a window", False, str(e))
        return 1
    try:
        expect("the installed program shows a window", True)
        title = drill.window.title()
        expect(f"caption is {caption!r}", title == caption, f"got {title!r}")
        wm_class = re.findall(r'"([^"]*)"', drill.window.property("WM_CLASS") or "")
        expect("WM_CLASS class is the desktop entry's StartupWMClass",
               wm_class[-1:] == [desktop.get("StartupWMClass")],
               f"WM_CLASS {wm_class}, StartupWMClass {desktop.get('StartupWMClass')}")

        check_dependencies(drill.process.pid, root, deb)
        check_close(checks, drill)
    finally:
        drill.kill()
    return checks.summary(os.path.basename(binary))


if __name__ == "__main__":
    sys.exit(main())
