# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""reuse lint fails on the tracked tree plus one file without licence information, naming it."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

reuse, git, source = sys.argv[1:4]
tracked = subprocess.run([git, "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"], check=True,
                         capture_output=True).stdout.decode().split("\0")
with tempfile.TemporaryDirectory() as tmp:
    copy = pathlib.Path(tmp)
    for name in filter(None, tracked):
        if (pathlib.Path(source) / name).is_file():
            (copy / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(pathlib.Path(source) / name, copy / name)
    clean = subprocess.run([reuse, "--root", tmp, "lint"], capture_output=True, text=True)
    if clean.returncode != 0:
        sys.exit("the copy of the tracked files is not REUSE-clean:\n" + clean.stdout[-3000:])
    (copy / "window" / "Stray.cpp").write_text("int stray;\n")
    stray = subprocess.run([reuse, "--root", tmp, "lint"], capture_output=True, text=True)
    if stray.returncode == 0 or "Stray.cpp" not in stray.stdout:
        sys.exit("reuse lint passed a file without licence information:\n" + stray.stdout)
print("reuse lint names the unlicensed window/Stray.cpp")
