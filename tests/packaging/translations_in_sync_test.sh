#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The English translation holds exactly the texts the window's sources mark: a new text that
# never reached the .ts file would show in Chinese in the English window.
# Usage: translations_in_sync_test.sh LUPDATE SOURCE_ROOT
set -euo pipefail
lupdate=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/translations/velmor-bintool_en.ts" "$work/en.ts"
report=$("$lupdate" -recursive "$root/src/ui" -I "$root/src" -ts "$work/en.ts" -no-obsolete -locations none \
           -source-language zh_CN 2>&1)
if ! grep -q '(0 new and' <<<"$report" || grep -q 'obsolete' <<<"$report"; then
  echo "$report" >&2
  echo "translations/velmor-bintool_en.ts is behind the sources: build the target" \
       "update_translations and translate what it adds" >&2
  exit 1
fi
