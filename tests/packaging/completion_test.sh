#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sources a bash completion file for velmor-bintool-cli and checks what it offers, in a folder
# holding one file of each kind the options name.
# Usage: completion_test.sh COMPLETION_FILE
set -euo pipefail
completion=$(realpath "$1")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir sub
touch image.bin "my image.bin" list.csv sheet.XLSX book.ods notes.txt noext run.log

# shellcheck disable=SC1090
source "$completion"

# Prints, sorted and one a line, what the completion offers for the words of a command line;
# the last word is the one being completed.
offers() {
    COMP_WORDS=(velmor-bintool-cli "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _velmor_bintool_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

failures=0
# Each case: the words after the program name (the last one being typed), then the offers
# expected, separated by '|'.
cases=(
    "co|compose"
    "|batch|channels|compose|diff|extract|info|--help|--version"
    "info --|--code-page|--help|--json"
    "info image.bin --code-page 125|1250|1251|1252|1253|1254|1255|1256|1257|1258"
    "compose image.bin --code-page 9|932|936|949|950"
    "info |image.bin|my image.bin|sub"
    "compose image.bin --tv-mode |Auto|Ntsc|Pal"
    "compose image.bin --tv-mode = N|Ntsc"
    "compose --osd 3|30%"
    "compose image.bin --volume 3|3|30|31|32|33|34|35|36"
    "compose --vo|--volume"
    "compose --st|--strict-names"
    "compose |image.bin|my image.bin|sub"
    "compose image.bin -o my|my image.bin"
    "compose image.bin --channels |book.ods|image.bin|list.csv|my image.bin|sheet.XLSX|sub"
    "compose image.bin --error-log |run.log|sub"
    "compose image.bin --order-like |book.ods|image.bin|list.csv|my image.bin|noext|notes.txt|run.log|sheet.XLSX|sub"
    "compose image.bin --logo no|noext|notes.txt"
    "compose image.bin --software-version |"
    "channels |book.ods|image.bin|list.csv|my image.bin|sheet.XLSX|sub"
    "channels image.bin --format x|xlsx"
    "channels image.bin -o |book.ods|list.csv|sheet.XLSX|sub"
    "channels image.bin --|--bouquet|--code-page|--format|--free-only|--help|--json|--order-like|--output|--position|--service-type"
    "compose image.bin --service-type |all|radio|tv"
    "diff image.bin |image.bin|my image.bin|sub"
    "batch |book.ods|list.csv|sheet.XLSX|sub"
    "batch --|--help|--jobs"
    "compose image.bin --from |image.bin|my image.bin|sub"
    "compose image.bin --settings-from my|my image.bin"
    "extract image.bin --|--channels|--code-page|--font|--help|--logo|--settings"
    "extract image.bin --channels |book.ods|list.csv|sheet.XLSX|sub"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r -a parts <<<"$entry|"
    line=${parts[0]}
    expected=$(printf '%s\n' "${parts[@]:1}" | sed '/^$/d' | sort)
    read -r -a words <<<"$line"
    [[ $line == *" " || -z $line ]] && words+=("")
    actual=$(offers "${words[@]}" | sed '/^$/d')
    if [[ $actual != "$expected" ]]; then
        echo "FAIL: velmor-bintool-cli $line" >&2
        echo "  expected: $(echo "$expected" | paste -sd'|')" >&2
        echo "  got:      $(echo "$actual" | paste -sd'|')" >&2
        failures=$((failures + 1))
    fi
done

if ((failures > 0)); then
    exit 1
fi
echo "bash completion offers what each option names"
