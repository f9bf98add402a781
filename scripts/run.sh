#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts velmor-bintool on the bundled sample.
# Without a display it composes the sample with the command-line tool instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build_release.sh

gui=out/release/src/ui/velmor-bintool
cli=out/release/src/cli/velmor-bintool-cli
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$gui" ]; then
  exec "$gui" --load samples/sample-flashmap.bin
fi

echo "No display: composing the bundled sample with $cli"
"$cli" info samples/sample-flashmap.bin
channels=()
if [ -f samples/sample-channels.xls ]; then
  channels=(--channels samples/sample-channels.xls --error-log out/Error.log)
fi
"$cli" compose samples/sample-flashmap.bin --logo samples/sample-logo.bin \
       --font samples/sample-font.bin "${channels[@]}" -o out/FlashMapNew.bin
"$cli" info out/FlashMapNew.bin
