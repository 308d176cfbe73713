# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What every test driver here shares: the tally of checks, waiting on a condition, starting and
stopping the program under test and checking how it ends, and reading a package's dependency
fields.

Drivers outside this folder (tests/memcheck, tests/packaging) put it on sys.path themselves.
"""

import os
import re
import subprocess
import time

# The regional settings the programs are written for: the comma as the decimal separator.
LOCALE = "ru_RU.UTF-8"
# The message boxes' one button, captioned in Cyrillic letters as on Russian Windows.
OK_CAPTION = "ОК"
# The missing-answer box's title and text.
ERROR_TITLE = "Ошибка"
MISSING_ANSWER = "Не введен ответ"


class DriverError(Exception):
    """A step the driver could not take: a tool that failed, a condition that never came true,
    a program that does not answer."""


class Checks:
    """One line per check; the driver's exit status follows from the tally."""

    def __init__(self):
        self.failed = 0

    def expect(self, what: str, ok, detail: str = "") -> bool:
        ok = bool(ok)
        print(f"{'ok' if ok else 'FAILED'}: {what}" + (f" ({detail})" if detail else ""),
              flush=True)
        self.failed += not ok
        return ok

    def summary(self, name: str, extra: str = "") -> int:
        """Prints the verdict of the whole run and returns the exit status."""
        print(f"{name}: " + (f"{self.failed} checks failed" if self.failed
                             else "all checks passed") + extra, flush=True)
        return 1 if self.failed else 0


def wait_for(what: str, probe, timeout: float = 10.0, step: float = 0.05):
    """Returns the first truthy result of probe(), called every step seconds; raises DriverError
    naming `what` once timeout seconds have passed without one."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise DriverError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(step)


def start(command: list[str], locale: str | None = LOCALE,
          unset: tuple[str, ...] = ()) -> subprocess.Popen:
    """Starts the program under test with LC_ALL=locale (None: the caller's environment as it is)
    and without the variables named in unset."""
    env = dict(os.environ)
    if locale is not None:
        env["LC_ALL"] = locale
    for name in unset:
        env.pop(name, None)
    return subprocess.Popen(command, stdin=subprocess.DEVNULL, env=env)


def stop(process: subprocess.Popen) -> None:
    """Kills the process unless it has ended already, and reaps it."""
    if process.poll() is None:
        process.kill()
        process.wait()


def expect_exit(checks: Checks, process: subprocess.Popen, what: str, timeout: float) -> bool:
    """Checks that the process ends with status 0 within timeout seconds; `what` names the cause,
    "Alt+F4 ends the program"."""
    try:
        status = process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        return checks.expect(what, False, f"still running after {timeout:g} s")
    return checks.expect(f"{what} with status 0", status == 0, f"exit status {status}")


def package_names(field: str) -> list[str]:
    """The package names in a Depends-style field, every alternative included, without
    version constraints or architecture qualifiers."""
    names = []
    for clause in field.split(","):
        for alternative in clause.split("|"):
            name = re.sub(r"\(.*?\)|:any", "", alternative).strip()
            if name:
                names.append(name)
    return names
