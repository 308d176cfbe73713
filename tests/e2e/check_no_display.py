# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A drill program started where no display can be reached: one line, exit status 1.

    with-weston --no-x python3 check_no_display.py BINARY XCB_PLUGIN

Runs beside a live Wayland compositor with no X server, so that the last case, a
copy of the program whose Qt finds no Wayland plugin (a qt.conf beside it names
a plugin directory with the X11 plugin alone), meets the Wayland-only session it
cannot use. Each case must end with status 1 (no abort: no signal, no core file)
and print exactly one line, saying that no display could be reached.
"""

import os
import resource
import shutil
import subprocess
import sys
import tempfile

from testkit import Checks


def unused_x_display() -> str:
    number = 4242
    while any(os.path.exists(p) for p in (f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock")):
        number += 1
    return f":{number}"


def without_wayland_plugin(binary: str, xcb_plugin: str, where: str) -> str:
    """A copy of binary whose Qt loads its platform plugins from a directory with xcb's alone."""
    platforms = os.path.join(where, "plugins", "platforms")
    os.makedirs(platforms)
    os.symlink(xcb_plugin, os.path.join(platforms, os.path.basename(xcb_plugin)))
    copy = os.path.join(where, os.path.basename(binary))
    shutil.copy(binary, copy)
    with open(os.path.join(where, "qt.conf"), "w") as f:
        f.write(f"[Paths]\nPlugins={os.path.join(where, 'plugins')}\n")
    return copy


def run(binary: str, env: dict[str, str], cwd: str) -> subprocess.CompletedProcess:
    def allow_cores():
        resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
    return subprocess.run([binary], env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=60, preexec_fn=allow_cores)


def main() -> int:
    binary, xcb_plugin = os.path.abspath(sys.argv[1]), sys.argv[2]
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY")}
    wayland = os.environ.get("WAYLAND_DISPLAY")
    if not wayland:
        print("FAILED: run beside a Wayland compositor (with-weston --no-x)")
        return 1
    checks = Checks()
    with tempfile.TemporaryDirectory() as scratch:
        cases = {
            "no DISPLAY, no WAYLAND_DISPLAY": (binary, {}),
            "DISPLAY naming no server": (binary, {"DISPLAY": unused_x_display()}),
            "WAYLAND_DISPLAY naming no compositor": (binary, {"WAYLAND_DISPLAY": "no-such-socket"}),
            "Wayland only, no Wayland plugin": (
                without_wayland_plugin(binary, xcb_plugin, os.path.join(scratch, "copy")),
                {"WAYLAND_DISPLAY": wayland}),
        }
        for what, (program, extra) in cases.items():
            cwd = os.path.join(scratch, f"cwd-{len(os.listdir(scratch))}")
            os.mkdir(cwd)
            done = run(program, {**base, **extra}, cwd)
            lines = done.stderr.splitlines()
            checks.expect(f"{what}: exit status 1", done.returncode == 1,
                          f"status {done.returncode}")
            checks.expect(f"{what}: one line saying no display could be reached",
                          len(lines) == 1 and "no display could be reached" in lines[0],
                          f"stderr {done.stderr!r}")
            cores = [f for f in os.listdir(cwd) if f.startswith("core")]
            checks.expect(f"{what}: no core file", not cores, f"found {cores}")
    name = os.path.basename(binary)
    return checks.summary(f"{name} without a display")


if __name__ == "__main__":
    sys.exit(main())
