#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages needed to build, run and test velmor-bintool.
# Checks first and installs only what is missing; runs apt-get update once.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build lld
  libgsf-1-dev libxml2-dev libglib2.0-dev
  libicu-dev libffi-dev libpcre2-dev zlib1g-dev liblzma-dev libbz2-dev
  libcli11-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  fonts-wqy-microhei xvfb xauth
  python3-openpyxl python3-odf
  lintian desktop-file-utils appstream go-md2man imagemagick xdotool x11-utils man-db
)
if [ "${BINTOOL_SETUP_EXTRA:-}" != "" ]; then
  # shellcheck disable=SC2206
  packages+=(${BINTOOL_SETUP_EXTRA})
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
