#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Production-line figures, whole processes, median of RUNS runs:
#   200 rows by `batch` vs 200 `compose` runs vs 200 `cp` of the sources;
#   one `compose` (CPU, peak memory); `batch -j 2` (peak memory).
# Workload: 0xE0000 images, 4 channel workbooks of 1499 rows, 5 logos, 10 settings variants.
# Usage: bench/batch_figures.sh [CLI] [RUNS] [EARLIER_CLI]   (CLI defaults to the release build)
# With EARLIER_CLI, the single compose is measured with both, turn about, and compared.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cli=$(realpath "${1:-$here/out/release/src/cli/velmor-bintool-cli}")
runs=${2:-5}
earlier=${3:+$(realpath "$3")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

PYTHONPATH="$here/bench" /usr/bin/python3 - <<'PY'
from large_image import image
for i in range(200):
    open("src%03d.bin" % i, "wb").write(image(b"V1.%d" % i))
for i in range(5):
    open("logo%d.bin" % i, "wb").write(bytes([i + 1]) * (4000 + 1000 * i) + b"E")
open("font.bin", "wb").write(b"\x33" * 60000 + b"F")
settings = [("Auto", "English", "0%", 0), ("Pal", "Chinese", "30%", 10), ("Ntsc", "Thai", "60%", 20),
            ("Pal", "0", "90%", 36), ("Auto", "1", "30%", 5), ("Ntsc", "2", "0%", 15),
            ("Pal", "English", "60%", 25), ("Auto", "Thai", "90%", 30), ("Ntsc", "Chinese", "0%", 7),
            ("Pal", "2", "30%", 33)]
with open("manifest.csv", "w") as m:
    m.write("output,source,logo,font,channels,tv-mode,menu-language,osd,volume,software-version\n")
    for i in range(200):
        tv, lang, osd, vol = settings[i % 10]
        m.write("out/%03d.bin,src%03d.bin,logo%d.bin,font.bin,wb%d.%s,%s,%s,%s,%d,V2.%d\n" %
                (i, i, i % 5, i % 4, "xls" if i % 2 == 0 else "xlsx", tv, lang, osd, vol, i))
PY
for i in 0 1 2 3; do
  ext=$([ $((i % 2)) = 0 ] && echo xls || echo xlsx)
  cp "$here/tests/fixtures/workbooks/bench/largest.$ext" "wb$i.$ext"
done
mkdir -p out copies

# Wall seconds of a command, median of $runs.
median() {
  local times=()
  for _ in $(seq "$runs"); do
    rm -rf out/* copies/*
    local t0=$(date +%s.%N)
    "$@" >/dev/null
    local t1=$(date +%s.%N)
    times+=("$(echo "$t1 - $t0" | bc)")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}
composes() {
  tail -n +2 manifest.csv | while IFS=, read -r out src logo font wb tv lang osd vol ver; do
    "$cli" compose "$src" -o "$out" --logo "$logo" --font "$font" --channels "$wb" \
      --tv-mode "$tv" --menu-language "$lang" --osd "$osd" --volume "$vol" --software-version "$ver"
  done
}
copies() {
  for f in src*.bin; do cp "$f" "copies/$f"; done
}
batch_default() { "$cli" batch manifest.csv; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) CPUs"
b=$(median batch_default)
c=$(median composes)
p=$(median copies)
echo "200 rows: batch ${b}s, 200 compose runs ${c}s, 200 cp ${p}s"
echo "batch is $(echo "scale=1; $c / $b" | bc)x faster than the compose runs, $(echo "scale=2; $b / $p" | bc)x the time of cp"

# One compose of row 0: CPU milliseconds and peak RSS, median of 31 runs. The machine's speed
# drifts over minutes, so a comparison runs both programs turn about.
args=(compose src000.bin -o single.bin --logo logo0.bin --font font.bin --channels wb0.xls
      --tv-mode Auto --menu-language English --osd 0% --volume 0 --software-version V2.0)
cpu_ms() { perf stat -x, -e task-clock -- "$1" "${args[@]}" 2>&1 >/dev/null | cut -d, -f1 | tail -1; }
middle() { sort -n | sed -n 16p; }
ours=() theirs=() peaks=()
for _ in $(seq 31); do
  ours+=("$(cpu_ms "$cli")")
  if [ -n "$earlier" ]; then theirs+=("$(cpu_ms "$earlier")"); fi
  /usr/bin/time -f "%M" -o t.txt "$cli" "${args[@]}" >/dev/null
  peaks+=("$(cat t.txt)")
done
mine=$(printf '%s\n' "${ours[@]}" | middle)
echo "single compose: CPU ${mine} ms, peak $(printf '%s\n' "${peaks[@]}" | middle) KiB"
if [ -n "$earlier" ]; then
  before=$(printf '%s\n' "${theirs[@]}" | middle)
  echo "earlier build: CPU ${before} ms; $(echo "scale=2; $before / $mine" | bc)x less CPU now"
fi

rm -rf out/*
/usr/bin/time -f "%M" -o t.txt "$cli" batch manifest.csv -j 2 >/dev/null
echo "batch -j 2 peak KiB: $(cat t.txt)"
