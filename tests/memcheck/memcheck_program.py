# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drill programs under valgrind's memcheck: a start, a few checks and the exit.

    with-x-session python3 memcheck_program.py SUPPRESSIONS BINARY...

Real pointer clicks drive the program through a judged check, the missing-answer
box, the error report and a new task, and then the exit button. Fails on any
memory error that memcheck reports (invalid reads or writes, uses of undefined
values, bad frees) and on any definite leak allocated by the project's own code,
which is linked into the binary; definite leaks that the system's libraries make
for themselves are listed but pass. SUPPRESSIONS names the few library reports
that are known false alarms.
"""

import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import xdrive  # noqa: E402
import xtest_input  # noqa: E402
from drill_window import LIGHT_GREEN, LIGHT_RED, WHITE, DrillWindow  # noqa: E402
from testkit import DriverError, wait_for  # noqa: E402

# Everything runs some 20 to 50 times slower under memcheck.
TIMEOUT = 120.0

# Frames of memcheck's own allocator stand-ins; the frame below them made the allocation.
ALLOCATOR_OBJECT = "vgpreload_memcheck"


def memchecked(binary: str, suppressions: str, xml_file: str) -> DrillWindow:
    """The drill program started under memcheck, writing its report to xml_file."""
    valgrind = ("valgrind", "--tool=memcheck", "--xml=yes", f"--xml-file={xml_file}",
                "--child-silent-after-fork=yes", "--leak-check=full",
                "--show-leak-kinds=definite", "--num-callers=40",
                f"--suppressions={suppressions}")
    return DrillWindow(binary, prefix=valgrind, timeout=TIMEOUT)


def answer_message_box(drill: DrillWindow, what: str) -> None:
    """Waits for a message box beside the window and presses its OK button."""
    box = xdrive.Window.beside(drill.process, drill.window, what, TIMEOUT)
    box.activate(TIMEOUT)
    xtest_input.key("Return")
    wait_for(f"{what} to close",
             lambda: box.id not in xdrive.windows_of_process(drill.process.pid), TIMEOUT)


def drive(drill: DrillWindow) -> None:
    drill.wait_for_text("ST_zn")
    drill.key_in("0")
    drill.click("SpeedButton1")
    drill.wait_for_colour("ST_ot", (LIGHT_RED,))  # no task has the answer 0
    print("judged a wrong answer", flush=True)

    drill.key_in(",5")
    drill.click("SpeedButton1")
    drill.wait_for_colour("ST_ot", (LIGHT_GREEN, LIGHT_RED))
    for _ in "0,5":
        drill.click("oBS")
    drill.wait_for_empty("ST_ot")
    drill.click("SpeedButton1")
    answer_message_box(drill, "the missing-answer box")
    print("answered the missing-answer box", flush=True)

    # Too large to round; the box shows only its first digits, so there is nothing to wait for.
    for _ in range(17):
        drill.click("o9")
    drill.click("SpeedButton1")
    answer_message_box(drill, "the error report")
    print("answered the error report", flush=True)

    drill.click("B1")
    drill.wait_for_colour("ST_ot", (WHITE,))
    drill.wait_for_empty("ST_ot")
    drill.click("SpeedButton2")


def innermost_caller(error: ET.Element) -> str:
    """The object file of the first frame outside memcheck's allocator."""
    for frame in error.iter("frame"):
        obj = frame.findtext("obj") or ""
        if ALLOCATOR_OBJECT not in os.path.basename(obj):
            return obj
    return ""


def describe(error: ET.Element) -> str:
    what = error.findtext("xwhat/text") or error.findtext("what") or ""
    frames = [f"    {f.findtext('fn') or '?'} ({os.path.basename(f.findtext('obj') or '?')})"
              for f in list(error.iter("frame"))[:12]]
    return "\n".join([f"{error.findtext('kind')}: {what}"] + frames)


def judge(xml_file: str, binary: str) -> int:
    root = ET.parse(xml_file).getroot()
    ours = os.path.realpath(binary)
    failures, outside = [], []
    for error in root.iter("error"):
        kind = error.findtext("kind") or ""
        if kind.startswith("Leak_"):
            caller = innermost_caller(error)
            (failures if os.path.realpath(caller) == ours else outside).append(error)
        else:
            failures.append(error)
    for error in outside:
        print("definite leak outside the project (passes):\n" + describe(error))
    for error in failures:
        print("FAILED:\n" + describe(error))
    suppressed = sum(int(p.findtext("count") or 0) for p in root.iter("pair"))
    print(f"{os.path.basename(binary)}: {len(failures)} memcheck errors, "
          f"{len(outside)} library leaks, {suppressed} suppressed reports")
    return 1 if failures else 0


def run(binary: str, suppressions: str) -> int:
    xml_file = os.path.abspath(f"memcheck-{os.path.basename(binary)}.xml")
    started = time.monotonic()
    drill = memchecked(binary, suppressions, xml_file)
    try:
        drive(drill)
        status = drill.process.wait(timeout=TIMEOUT)
    except (DriverError, subprocess.TimeoutExpired) as e:
        print(f"FAILED: the drill did not go through its steps: {e}")
        xdrive.save_failure_screen(f"memcheck-{os.path.basename(binary)}")
        drill.kill()
        return 1
    print(f"the program exited with status {status} after {time.monotonic() - started:.0f} s")
    if status != 0:
        return 1
    return judge(xml_file, binary)


def main() -> int:
    suppressions, binaries = sys.argv[1], sys.argv[2:]
    failed = [binary for binary in binaries if run(binary, suppressions) != 0]
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
