#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for a fixed time.
#   scripts/fuzz.sh [SECONDS_PER_HARNESS] [HARNESS...]
# Crashes land in out/fuzz/findings/<harness>/; the corpus grows in out/fuzz/corpus/<harness>/,
# seeded from the test fixtures.
set -euo pipefail
cd "$(dirname "$0")/.."

BINTOOL_SETUP_EXTRA="clang libclang-rt-14-dev" scripts/setup.sh
seconds=${1:-60}
shift || true
cmake -S . -B out/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBINTOOL_BUILD_FUZZ=ON -DBINTOOL_BUILD_GUI=OFF -DBINTOOL_BUILD_TESTS=OFF \
      -DBINTOOL_BUILD_BENCH=OFF >/dev/null
cmake --build out/fuzz

harnesses=("$@")
if [ "${#harnesses[@]}" -eq 0 ]; then
  mapfile -t harnesses < <(find out/fuzz/fuzz -maxdepth 1 -type f -name '*_fuzz' -printf '%f\n' | sort)
fi

for h in "${harnesses[@]}"; do
  corpus=out/fuzz/corpus/$h
  findings=out/fuzz/findings/$h
  mkdir -p "$corpus" "$findings"
  seeds=fuzz/seeds/$h
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  echo "== $h for ${seconds}s"
  out/fuzz/fuzz/"$h" "$corpus" -max_total_time="$seconds" -artifact_prefix="$findings/" \
      -print_final_stats=1 -rss_limit_mb=2048 2>&1 | tail -n 20 | tee "out/fuzz/$h.log"
done
