#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The release CLI as scripts/run.sh builds it, linked whole with its own C library, against the
# test build's CLI: on the bundled sample, .xls, .xlsx and .ods workbooks, receivers' code pages
# that join letters and marks, and an Enigma2 source whose satellites.xml is in windows-1251,
# both must print the same and write the same bytes.
# Usage: scripts/static_cli_test.sh STATIC_CLI REFERENCE_CLI
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
static=$(realpath "$1")
reference=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

samples=$here/samples
workbooks=$here/tests/fixtures/workbooks
mkdir "$work/enigma2"
cp "$here"/tests/fixtures/enigma2/settings4/* "$work/enigma2/"
sed -e '1s/encoding="[^"]*"/encoding="windows-1251"/' -e 's/name="Astra/name="Астра/' \
  "$here/tests/fixtures/enigma2/settings4/satellites.xml" |
  iconv -f UTF-8 -t CP1251 >"$work/enigma2/satellites.xml"

# Runs one command with each program in a folder of its own; their output and files must match.
same() {
  local name=$1
  shift
  for side in static reference; do
    local cli=${!side}
    mkdir -p "$work/$side/$name"
    local status=0
    (cd "$work/$side/$name" && "$cli" "$@" >stdout 2>stderr) || status=$?
    echo "exit $status" >>"$work/$side/$name/stdout"
  done
  if ! diff -r "$work/static/$name" "$work/reference/$name" >&2; then
    echo "static_cli_test: the static CLI differs on $name" >&2
    exit 1
  fi
}

same info info "$samples/sample-flashmap.bin" --json
for page in 936 1251 1255 1258; do
  same "compose-$page" compose "$samples/sample-flashmap.bin" --logo "$samples/sample-logo.bin" \
    --font "$samples/sample-font.bin" --channels "$samples/sample-channels.xls" \
    --error-log Error.log --code-page "$page" -o out.bin
done
for workbook in xls/channels.xls zipxml/libreoffice.xlsx zipxml/libreoffice.ods; do
  same "channels-${workbook//\//-}" channels "$workbooks/$workbook" --json
done
same enigma2-windows-1251 channels "$work/enigma2" --json
grep -q 'Астра' "$work/static/enigma2-windows-1251/stdout" || {
  echo "static_cli_test: the windows-1251 satellite name was not read" >&2
  exit 1
}
echo "static_cli_test: the static CLI prints and writes what the test build's does"
