"""Start-up time and peak memory of two programs, side by side, on one X server.

    with-x-session python3 startup_bench.py [--runs N] [--warmup N] [--settle MS] \
        PROBE  NAME_A PROGRAM_A CAPTION_A  NAME_B PROGRAM_B CAPTION_B

PROBE is the startup_probe binary: it spawns one program, waits (on X events) until the window
with the caption is viewable, reads VmHWM and closes the window. This script runs A and B
alternately (A B A B ...) so that drifts of the machine hit both alike, after a few warm-up runs
of each that are not counted (file and font caches), and prints medians, ranges and the ratio of
the medians A / B.
"""

import argparse
import os
import statistics
import subprocess
import sys

# The locale the drills are written for; both programs see the same environment.
ENVIRONMENT = dict(os.environ, LC_ALL="ru_RU.UTF-8")


def measure(probe: str, program: str, caption: str, settle: int) -> tuple[float, int]:
    done = subprocess.run([probe, "--settle", str(settle), caption, program],
                          capture_output=True, text=True, timeout=60, env=ENVIRONMENT)
    if done.returncode != 0:
        sys.exit(f"startup_bench: {program}: {done.stderr.strip() or 'probe failed'}")
    ms, kb = done.stdout.split()
    return float(ms), int(kb)


def summary(values: list[float], unit: str) -> str:
    return (f"median {statistics.median(values):7.2f} {unit}  "
            f"range {min(values):7.2f} - {max(values):7.2f}")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20, help="counted runs of each program")
    parser.add_argument("--warmup", type=int, default=3, help="uncounted runs of each first")
    parser.add_argument("--settle", type=int, default=300,
                        help="ms between the window showing and reading VmHWM")
    parser.add_argument("probe")
    parser.add_argument("programs", nargs=6, metavar="NAME PROGRAM CAPTION")
    args = parser.parse_args()
    if args.runs < 1 or args.warmup < 0:
        parser.error("--runs must be at least 1 and --warmup at least 0")

    names = args.programs[0::3]
    targets = list(zip(args.programs[1::3], args.programs[2::3]))
    times: list[list[float]] = [[], []]
    peaks: list[list[float]] = [[], []]
    for run in range(args.warmup + args.runs):
        for i, (program, caption) in enumerate(targets):
            ms, kb = measure(args.probe, program, caption, args.settle)
            if run >= args.warmup:
                times[i].append(ms)
                peaks[i].append(kb / 1024)

    print(f"{args.runs} runs of each, interleaved, after {args.warmup} warm-up runs of each")
    label = f"ratio {names[0]}/{names[1]}"
    width = max(len(name) for name in names + [label]) + 2
    print(f"{'':{width}}{'time from spawn to viewable window':44}peak RSS (VmHWM)")
    for i, name in enumerate(names):
        print(f"{name:{width}}{summary(times[i], 'ms'):44}{summary(peaks[i], 'MB')}")
    time_ratio = statistics.median(times[0]) / statistics.median(times[1])
    rss_ratio = statistics.median(peaks[0]) / statistics.median(peaks[1])
    print(f"{label:{width}}{f'time {time_ratio:.3f}':44}rss {rss_ratio:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
