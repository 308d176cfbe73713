# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a Windows drill program carries in its .exe, read with Debian's binutils and icoutils.

    check_resources.py EXE OBJDUMP ICON_DIR

A GUI program (no console window beside the drill); its first icon group the owl, in every size
from 16 to 256 px that ICON_DIR (assets/icons/hicolor) has of it and the .ico holds, pixel for
pixel; the application manifest asking for the common controls version 6 and the DPI awareness
Qt 6 sets for itself; the version resource naming the program, as Task Manager and the
taskbar's group show it.
"""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from testkit import Checks  # noqa: E402

ICON_SIZES = (16, 24, 32, 48, 64, 256)


def run(*argv: str) -> bytes:
    return subprocess.run(argv, capture_output=True, check=True, timeout=60).stdout


def rgba(path: str) -> bytes:
    return run("convert", path, "-depth", "8", "rgba:-")


def check_owl_icon(checks: Checks, exe: str, group: str, icon_dir: str,
                   sizes: tuple[int, ...] = ICON_SIZES) -> None:
    """The icon group of exe is the owl: the sizes given, each pixel for pixel the PNG of ICON_DIR
    (assets/icons/hicolor)."""
    with tempfile.TemporaryDirectory() as scratch:
        ico = os.path.join(scratch, "icon.ico")
        with open(ico, "wb") as f:
            f.write(run("wrestool", "--extract", "--type=14", f"--name={group}", exe))
        run("icotool", "--extract", f"--output={scratch}", ico)
        extracted = {int(m.group(1)): os.path.join(scratch, name)
                     for name in os.listdir(scratch)
                     if (m := re.search(r"_(\d+)x\1x\d+\.png$", name))}
        checks.expect(f"the icon holds {sizes} px", sorted(extracted) == list(sizes),
                      f"{sorted(extracted)}")
        for size, path in sorted(extracted.items()):
            png = os.path.join(icon_dir, f"{size}x{size}", "apps", "drill-owl.png")
            checks.expect(f"its {size} px image is the owl's PNG",
                          os.path.exists(png) and rgba(path) == rgba(png))


def main() -> int:
    exe, objdump, icon_dir = sys.argv[1:]
    checks = Checks()
    headers = run(objdump, "-p", exe).decode()
    subsystem = re.search(r"^Subsystem\s+\S+\s+\((.*)\)", headers, re.M)
    checks.expect("a GUI program", subsystem and subsystem.group(1) == "Windows GUI",
                  subsystem.group(0) if subsystem else "no Subsystem line")

    listing = run("wrestool", "--list", exe).decode()
    groups = [name.strip("'") for name in re.findall(r"--type=14 --name=(\S+)", listing)]
    checks.expect("one icon group", len(groups) == 1, f"{groups}")
    manifest = run("wrestool", "--extract", "--raw", "--type=24", "--name=1", exe).decode()
    checks.expect("the manifest asks for the common controls 6.0.0.0",
                  re.search(r'name="Microsoft\.Windows\.Common-Controls"\s+version="6\.0\.0\.0"',
                            manifest))
    checks.expect("the manifest's DPI awareness is PerMonitorV2",
                  "<dpiAwareness" in manifest and ">PerMonitorV2<" in manifest)
    version = run("wrestool", "--extract", "--raw", "--type=16", exe).decode("utf-16-le", "replace")
    described = re.search(r"FileDescription\x00+([^\x00]*)", version)
    program = os.path.splitext(os.path.basename(exe))[0]
    checks.expect(f"the version resource names the program {program!r}",
                  described and described.group(1) == program,
                  described.group(1) if described else "no FileDescription")
    if groups:
        check_owl_icon(checks, exe, groups[0], icon_dir)
    return checks.summary(f"{os.path.basename(exe)}, resources")


if __name__ == "__main__":
    sys.exit(main())
