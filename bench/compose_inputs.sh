#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the inputs of one production-line compose into the current folder: the large image
# (source.bin), a logo, a font and the 1,499-row channel workbook (channels.xls).
# Usage: bench/compose_inputs.sh   (run from the folder to fill)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

PYTHONPATH="$here/bench" /usr/bin/python3 - <<'PY'
from large_image import image
open("source.bin", "wb").write(image())
open("logo.bin", "wb").write(bytes([1]) * 4000 + b"E")
open("font.bin", "wb").write(b"\x33" * 60000 + b"F")
PY
cp "$here/tests/fixtures/workbooks/bench/largest.xls" channels.xls
