#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: once in a plain build and once
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each stage says how long it took, so that a slow one shows.
stage() {
  local name=$1 start=$SECONDS; shift
  "$@"
  echo "== stage \"$name\": $((SECONDS - start)) s"
}

stage setup scripts/setup.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1

configure_build_test() {
  local dir=$1; shift
  # Line tables are all a failing test's stack trace needs, and they build much faster.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@" >/dev/null
  stage "build $dir" cmake --build "$dir" -j "$jobs"
  stage "tests $dir" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

configure_build_test out/asan -DBINTOOL_SANITIZE=ON -DBINTOOL_BUILD_BENCH=OFF
configure_build_test out/test
# The CLI as scripts/run.sh builds it carries its own C library: it must do what the test
# build's does.
stage "build static CLI" scripts/build_release.sh velmor-bintool-cli
stage "static CLI test" scripts/static_cli_test.sh out/release/src/cli/velmor-bintool-cli \
  out/test/src/cli/velmor-bintool-cli
