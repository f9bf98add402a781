#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the release build in out/release: the window, and the CLI linked whole
# with its libraries. Given targets, builds only those.
# Usage: scripts/build_release.sh [TARGET…]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B out/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBINTOOL_BUILD_TESTS=OFF -DBINTOOL_BUILD_BENCH=OFF -DBINTOOL_STATIC_CLI=ON >/dev/null
if [ $# -gt 0 ]; then
  cmake --build out/release --target "$@"
else
  cmake --build out/release
fi
