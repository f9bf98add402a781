#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the inputs of one production-line compose into the current folder: the large image
# (source.bin), a logo, a font and the 1,499-row channel workbook (channels.xls).
# Usage: bench/compose_inputs.sh   (run from the folder to fill)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

/usr/bin/python3 - <<'PY'
import struct
b = bytearray(b"\x5a" * 0xE0000)
b[0x100:0x108] = b"T7QMEJRV"
s = 0x108
b[s:s + 0x38] = bytes(0x38)
b[s] = 3
b[s + 1], b[s + 2], b[s + 3], b[s + 6] = 1, 0, 2, 20
b[s + 0x0E:s + 0x12] = b"V1.0"
b[s + 0x30:s + 0x33] = bytes([1, 0, 7])
b[-12:] = struct.pack(">III", 0x20000, 0x60000, 0x80000)
open("source.bin", "wb").write(b)
open("logo.bin", "wb").write(bytes([1]) * 4000 + b"E")
open("font.bin", "wb").write(b"\x33" * 60000 + b"F")
PY
cp "$here/tests/fixtures/workbooks/bench/largest.xls" channels.xls
