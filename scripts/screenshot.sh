#!/usr/bin/env bash
# Screenshots of the main window (with an image loaded) and of the About box, under Xvfb.
# Usage: scripts/screenshot.sh [BINARY] [IMAGE] [OUT_PREFIX]
# Builds nothing: BINARY defaults to build-gui/src/ui/velmor-bintool, IMAGE to the sample
# image, OUT_PREFIX to /tmp/velmor-bintool (giving OUT_PREFIX-main.png, OUT_PREFIX-about.png).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build-gui/src/ui/velmor-bintool}"
image="${2:-$root/samples/sample-flashmap.bin}"
prefix="${3:-/tmp/velmor-bintool}"

if [ ! -x "$binary" ]; then
  echo "no application at $binary; build it first (ninja -C build-gui velmor-bintool)" >&2
  exit 1
fi
if [ ! -f "$image" ]; then
  echo "no flash image at $image; pass one as the second argument" >&2
  exit 1
fi

# A refused image would leave its message box waiting for a click; give up after a minute.
timeout 60 xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -dpi 96" \
  "$binary" --load "$image" --screenshot "$prefix"
echo "$prefix-main.png"
echo "$prefix-about.png"
