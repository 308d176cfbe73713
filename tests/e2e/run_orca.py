# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs Debian's Orca for one test: its debug log written line by line, and blind to the Orcas
of other tests.

    python3 run_orca.py LOG [orca arguments...]

Orca opens its --debug-file as an ordinary buffered file, so the log reaches the disk 8 KiB at a
time: the last things spoken stay unwritten while Orca is idle, which looks like speech that never
came. Here that one file is opened line-buffered.

Orca refuses to start while any process of the user is named "orca" (`pgrep -x orca`), and
`--replace` kills them all: tests running side by side, each with its own session bus, would
stop one another. Here Orca neither looks for others nor takes that name. The rest of Orca runs
unchanged.
"""

import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"

log = sys.argv[1]
_open = builtins.open


def _open_log(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return _open(file, mode, buffering=1, encoding="utf-8")
    return _open(file, mode, *args, **kwargs)


builtins.open = _open_log
sys.argv = [ORCA, "--debug-file", log, *sys.argv[2:]]
# Not as __main__: the script's functions are defined, and main() is called below.
main = runpy.run_path(ORCA, run_name="orca_script")["main"]
# Orca 43 and 48 name them in camel case, Orca 51 in snake case.
for name in ("otherOrcas", "other_orcas"):
    main.__globals__[name] = lambda: []
for name in ("setProcessName", "set_process_name"):
    main.__globals__[name] = lambda name: None
sys.exit(main())
