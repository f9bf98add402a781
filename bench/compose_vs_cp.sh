#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One compose as a production line runs it, against its floor and against a script:
#   the release CLI composing the large image with a logo, a font and the 1,499-row .xls,
#   `cp` of the same image, and bench/compose_with_xlrd.py doing the same work with xlrd.
# The three run in turn, ROUNDS times (the first round is a warm-up), so that a machine whose
# speed drifts slows all of them alike; the figures are medians, CPU time (user + system, as
# the kernel accounts it) first, since wall time also holds the wait for the disk.
# Needs /usr/bin/python3 with Debian's python3-xlrd.
# Usage: bench/compose_vs_cp.sh [CLI] [ROUNDS]   (CLI defaults to the build of scripts/run.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cli=$(realpath "${1:-$here/out/release/src/cli/velmor-bintool-cli}")
rounds=${2:-31}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$here/bench/compose_inputs.sh"

"$cli" compose source.bin --logo logo.bin --font font.bin --channels channels.xls -o cli.bin \
  >/dev/null
/usr/bin/python3 "$here/bench/compose_with_xlrd.py" source.bin logo.bin font.bin channels.xls \
  script.bin >/dev/null
cmp -s cli.bin script.bin || { echo "the script's image differs from the tool's" >&2; exit 1; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) CPUs"
/usr/bin/python3 - "$rounds" "$cli" "$here/bench/compose_with_xlrd.py" <<'PY'
import os
import statistics
import sys
import time

rounds, cli, script = int(sys.argv[1]), sys.argv[2], sys.argv[3]
commands = {
    "compose": [cli, "compose", "source.bin", "--logo", "logo.bin", "--font", "font.bin",
                "--channels", "channels.xls", "-o", "out.bin"],
    "cp": ["cp", "source.bin", "copy.bin"],
    "script": ["/usr/bin/python3", script, "source.bin", "logo.bin", "font.bin",
               "channels.xls", "script.bin"],
}


# posix_spawn: the child runs no Python between its start and the command, so only the
# command's own work is counted.
def run(argv):
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, os.environ,
                          file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit("%s failed" % argv[0])
    return usage.ru_utime + usage.ru_stime, wall


figures = {name: [] for name in commands}
names = list(commands)
for r in range(rounds + 1):
    order = names[r % 3:] + names[:r % 3]
    for name in order:
        figure = run(commands[name])
        if r > 0:
            figures[name].append(figure)


def median(name, i):
    return statistics.median(f[i] for f in figures[name])


for name in names:
    print("%-8s CPU %6.2f ms  wall %6.2f ms  (medians of %d)" %
          (name, 1000 * median(name, 0), 1000 * median(name, 1), rounds))
for i, what in ((0, "CPU"), (1, "wall")):
    pairs = [a[i] / b[i] for a, b in zip(figures["compose"], figures["cp"])]
    script = [b[i] / a[i] for a, b in zip(figures["compose"], figures["script"])]
    print("%-4s compose / cp %.2f (median of the rounds' ratios %.2f); script / compose %.1f "
          "(%.1f)" % (what, median("compose", i) / median("cp", i), statistics.median(pairs),
                      median("script", i) / median("compose", i), statistics.median(script)))
PY
for _ in 1 2 3; do
  /usr/bin/time -f "%M" -a -o peaks.txt "$cli" compose source.bin --logo logo.bin --font font.bin \
    --channels channels.xls -o out.bin >/dev/null
done
echo "compose peak memory: $(sort -n peaks.txt | sed -n 2p) KiB (median of 3)"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
