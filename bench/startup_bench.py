# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up time and peak memory of programs, side by side, on one X server.

    with-x-session python3 startup_bench.py [--runs N] [--warmup N] [--settle MS] \
        PROBE  NAME PROGRAM CAPTION  [NAME PROGRAM CAPTION ...]  BASE_NAME BASE_PROGRAM BASE_CAPTION

PROBE is the startup_probe binary: it spawns one program, waits (on X events) until the window
with the caption is viewable and then painted whole, reads VmHWM and closes the window. This script
runs the programs in turn (A B A B ...) so that drifts of the machine hit all alike, after a few
warm-up runs of each that are not counted (file and font caches), and prints medians, ranges and
the ratio of each program's median to the last one's (the yardstick): wall time from spawn to the
viewable window, the CPU time the process used until then (all threads; steadier than wall time
when other work shares the machine), the peak resident set size, and wall time from spawn to the
first complete paint. The paired ratio is the median of each run's value over the yardstick's in
the same round, with the 95 % interval of that median (distribution-free, from the ranks): a
round's programs share the machine's load of the moment, so it moves less than the ratio of
medians.
"""

import argparse
import math
import os
import statistics
import subprocess
import sys

# The locale the drills are written for; both programs see the same environment.
ENVIRONMENT = dict(os.environ, LC_ALL="ru_RU.UTF-8")
FIGURES = [("time to viewable window", "ms"), ("CPU time until then", "ms"),
           ("peak RSS (VmHWM)", "MB"), ("time to first complete paint", "ms")]


def measure(probe: str, program: str, caption: str, settle: int) -> list[float]:
    done = subprocess.run([probe, "--settle", str(settle), caption, program],
                          capture_output=True, text=True, timeout=60, env=ENVIRONMENT)
    if done.returncode != 0:
        sys.exit(f"startup_bench: {program}: {done.stderr.strip() or 'probe failed'}")
    ms, kb, cpu_ms, paint_ms = done.stdout.split()
    return [float(ms), float(cpu_ms), int(kb) / 1024, float(paint_ms)]


def paired_ratio(values: list[float], base: list[float]) -> tuple[float, float, float]:
    """Median of the per-round ratios and its 95 % interval (ranks n/2 -+ 0.98 sqrt(n))."""
    ratios = sorted(value / reference for value, reference in zip(values, base))
    n = len(ratios)
    half = 0.98 * math.sqrt(n)
    low = max(0, math.floor(n / 2 - half))
    high = min(n - 1, math.ceil(n / 2 + half) - 1)
    return statistics.median(ratios), ratios[low], ratios[high]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20, help="counted runs of each program")
    parser.add_argument("--warmup", type=int, default=3, help="uncounted runs of each first")
    parser.add_argument("--settle", type=int, default=300,
                        help="ms between the window showing and reading VmHWM")
    parser.add_argument("probe")
    parser.add_argument("programs", nargs="+", metavar="NAME PROGRAM CAPTION")
    args = parser.parse_args()
    if args.runs < 1 or args.warmup < 0:
        parser.error("--runs must be at least 1 and --warmup at least 0")
    if len(args.programs) < 6 or len(args.programs) % 3 != 0:
        parser.error("give NAME PROGRAM CAPTION for two programs or more")

    names = args.programs[0::3]
    targets = list(zip(args.programs[1::3], args.programs[2::3]))
    # samples[program][figure] is the list of counted values
    samples = [[[] for _ in FIGURES] for _ in targets]
    for run in range(args.warmup + args.runs):
        for i, (program, caption) in enumerate(targets):
            values = measure(args.probe, program, caption, args.settle)
            if run >= args.warmup:
                for figure, value in enumerate(values):
                    samples[i][figure].append(value)

    print(f"{args.runs} runs of each, interleaved, after {args.warmup} warm-up runs of each")
    width = max(len(name) for name in names) + 2
    for figure, (title, unit) in enumerate(FIGURES):
        print(f"{title} ({unit}):")
        for i, name in enumerate(names):
            values = samples[i][figure]
            print(f"  {name:{width}}median {statistics.median(values):8.2f}   "
                  f"range {min(values):8.2f} - {max(values):8.2f}")
        base = statistics.median(samples[-1][figure])
        for i, name in enumerate(names[:-1]):
            ratio = statistics.median(samples[i][figure]) / base
            print(f"  {'ratio':{width}}{ratio:.3f}  ({name} / {names[-1]}, medians)")
        for i, name in enumerate(names[:-1]):
            middle, low, high = paired_ratio(samples[i][figure], samples[-1][figure])
            print(f"  {'paired':{width}}{middle:.3f}  ({low:.3f} - {high:.3f}; {name} / "
                  f"{names[-1]} in each round)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
