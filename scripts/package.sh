#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a release of velmor-bintool and its Debian package,
# out/package/velmor-bintool_<version>_<arch>.deb. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
build=out/package-build
dest=out/package

# The compiler and linker flags a Debian build uses, with every hardening feature on.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBINTOOL_BUILD_TESTS=OFF -DBINTOOL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

rm -rf "$dest"
cpack --config "$build/CPackConfig.cmake" -B "$PWD/$dest" >&2
rm -rf "$dest/_CPack_Packages"
ls "$dest"/velmor-bintool_*.deb
