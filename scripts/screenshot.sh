#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the main window (with an image loaded), the About box, the channel list
# window, the channel list beside a source list (the sample workbook) and the migration dialog
# (offering the loaded image's own parts), under Xvfb, in Chinese and in English; also prints
# the time from launch to the main window's first paint.
# Usage: scripts/screenshot.sh [BINARY] [IMAGE] [OUT_PREFIX]
# Builds nothing: BINARY defaults to the newer of out/release/src/ui/velmor-bintool (made by
# scripts/run.sh) and out/test/src/ui/velmor-bintool (made by scripts/test.sh), IMAGE to the
# sample image, OUT_PREFIX to /tmp/velmor-bintool (giving OUT_PREFIX-main.png,
# OUT_PREFIX-about.png, OUT_PREFIX-channels.png, OUT_PREFIX-source.png and
# OUT_PREFIX-migrate.png in Chinese,
# OUT_PREFIX-en-main.png and so on in English).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-}"
if [ -z "$binary" ]; then
  for candidate in "$root/out/release/src/ui/velmor-bintool" "$root/out/test/src/ui/velmor-bintool"; do
    if [ -x "$candidate" ] && { [ -z "$binary" ] || [ "$candidate" -nt "$binary" ]; }; then
      binary="$candidate"
    fi
  done
fi
image="${2:-$root/samples/sample-flashmap.bin}"
prefix="${3:-/tmp/velmor-bintool}"

if [ -z "$binary" ] || [ ! -x "$binary" ]; then
  echo "no application at ${binary:-out/release or out/test}; build it first" \
       "(scripts/run.sh, or cmake --build out/release --target velmor-bintool)" >&2
  exit 1
fi
if [ ! -f "$image" ]; then
  echo "no flash image at $image; pass one as the second argument" >&2
  exit 1
fi

echo "application: $binary"
for language in zh en; do
  out=$prefix
  [ "$language" = zh ] || out=$prefix-$language
  # A refused image would leave its message box waiting for a click; give up after a minute.
  timeout 60 xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -dpi 96" \
    "$binary" --language "$language" --load "$image" --screenshot "$out" \
    --screenshot-source "$root/samples/sample-channels.xls"
  echo "$out-main.png"
  echo "$out-about.png"
  echo "$out-channels.png"
  echo "$out-source.png"
  echo "$out-migrate.png"
done
