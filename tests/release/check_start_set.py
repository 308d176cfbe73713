# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the package lists of scripts/packages.txt: what scripts/start installs never names a
tool only the tests use.

    check_start_set.py INSTALL_DEPS

For Debian 12 and 13: the start set (install-deps --build --list) is part of the whole list
(install-deps --list), and none of the test tools below is in it; each of them is in the whole
list of some release, so that the table keeps up with the lists.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from testkit import Checks  # noqa: E402

# The tools of the tests, benchmarks, packages and release, by what uses them.
TEST_TOOLS = {
    "libgtest-dev": "the engine's tests", "googletest": "the aarch64 tests",
    "libbenchmark-dev": "the benchmarks", "clang-format": "the format check",
    "g++-aarch64-linux-gnu": "the aarch64 tests", "qemu-user": "the aarch64 tests",
    "clang": "the fuzzers", "valgrind": "memcheck", "xvfb": "the window tests",
    "openbox": "the window tests", "xdotool": "the e2e tests", "imagemagick": "the e2e tests",
    "python3": "the test drivers", "orca": "the screen reader test",
    "speech-dispatcher": "the screen reader test", "weston": "the Wayland test",
    "reuse": "the licence lint", "git": "the licence lint", "dpkg-dev": "the packages",
    "lintian": "the packages", "rpm": "the packages", "rpmlint": "the packages",
    "appstream": "the packages", "wine": "the Windows tests", "nsis": "the Windows packages",
    "g++-mingw-w64-x86-64-posix": "the Windows build", "mmdebstrap": "the Debian 13 root",
    "bubblewrap": "the Debian 13 root",
}


def names(install_deps: str, *args: str) -> set[str]:
    result = subprocess.run([install_deps, *args], capture_output=True, text=True, check=True)
    return set(result.stdout.split())


def main() -> int:
    install_deps = sys.argv[1]
    checks = Checks()
    listed = set()
    for release in ("12", "13"):
        start = names(install_deps, "--build", "--list", release)
        whole = names(install_deps, "--list", release)
        listed |= whole
        checks.expect(f"Debian {release}: the start set ({len(start)} names) is part of the whole "
                      f"list ({len(whole)})", start and start <= whole, f"{sorted(start - whole)}")
        found = sorted(f"{name} ({TEST_TOOLS[name]})" for name in start & TEST_TOOLS.keys())
        checks.expect(f"Debian {release}: the start set names no test tool", not found,
                      ", ".join(found))
    checks.expect("every test tool of the table is in the lists", TEST_TOOLS.keys() <= listed,
                  f"{sorted(TEST_TOOLS.keys() - listed)}")
    return checks.summary("the package lists")


if __name__ == "__main__":
    sys.exit(main())
