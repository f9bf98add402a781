#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lists the functions one production-line compose runs (bench/compose_inputs.sh), start-up and
# exit included, as src/cli/function_order.txt keeps them: the release CLI is linked with them
# side by side, so that a run faults in few pages of code. Run it again when the compose path
# changes much; a name no longer in the program is passed over.
# Needs valgrind. Usage: scripts/function_order.sh [CLI] > src/cli/function_order.txt
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cli=$(realpath "${1:-$here/out/release/src/cli/velmor-bintool-cli}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$here/bench/compose_inputs.sh"
valgrind --tool=callgrind --demangle=no --callgrind-out-file=compose.out \
  "$cli" compose source.bin --logo logo.bin --font font.bin --channels channels.xls -o out.bin \
  >/dev/null 2>&1
# Callgrind names a function "fn=(id) name" where it first meets it, and a recursive call
# "name'2". The order of the list does not matter; names from the C library are passed over
# by the link.
sed -nE "s/^c?fn=\([0-9]+\) ([^ ]+)$/\1/p" compose.out | sed -E "s/'[0-9]+$//" |
  grep -vE '^(0x[0-9a-f]+|\(below)|.*@)' | LC_ALL=C sort -u
