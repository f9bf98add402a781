#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer harnesses with clang and runs each for a fixed time, one at a time.
#   scripts/fuzz.sh [SECONDS_PER_HARNESS] [HARNESS...]
# Crashes land in out/fuzz/findings/<harness>/; the corpus grows in out/fuzz/corpus/<harness>/,
# seeded from fuzz/seeds/<harness>/ and the workbook fixtures of its format. Each run's last
# whole output goes to out/fuzz/<harness>.log; the summary is printed.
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

# Whole files of the harness's format, beside its own seeds.
fixtures() {
  local w=tests/fixtures/workbooks
  case "$1" in
    xls_file_fuzz) ls "$w"/xls/*.xls "$w"/same_sheet/*.xls samples/*.xls ;;
    zip_workbook_fuzz) ls "$w"/zipxml/*.xlsx "$w"/zipxml/*.ods "$w"/zipxml/*.zip \
                          "$w"/zipxml/*.docx "$w"/same_sheet/*.xlsx "$w"/same_sheet/*.ods ;;
  esac
}

for h in "${harnesses[@]}"; do
  corpus=out/fuzz/corpus/$h
  findings=out/fuzz/findings/$h
  mkdir -p "$corpus" "$findings"
  seeds=fuzz/seeds/$h
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  fixtures "$h" | while read -r f; do
    cp -n "$f" "$corpus/$(echo "$f" | tr / -)"
  done
  echo "== $h for ${seconds}s"
  # One process: the machine is shared.
  out/fuzz/fuzz/"$h" "$corpus" -max_total_time="$seconds" -artifact_prefix="$findings/" \
      -print_final_stats=1 -rss_limit_mb=2048 -timeout=20 >"out/fuzz/$h.log" 2>&1 || true
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::|ERROR|SUMMARY|Test unit written' "out/fuzz/$h.log" || true
done
