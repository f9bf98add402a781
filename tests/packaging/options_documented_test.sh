#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every command and option the command-line tool accepts must be in its man page and offered
# by its bash completion, so neither falls behind when the tool grows.
# Usage: options_documented_test.sh CLI MAN_PAGE_MARKDOWN COMPLETION_FILE
set -euo pipefail
cli=$1
page=$2
# shellcheck disable=SC1090
source "$3"

failures=0
missing() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Prints the completion's offers for the words after the program name.
offers() {
    COMP_WORDS=(velmor-bintool-cli "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _velmor_bintool_cli
    printf '%s\n' "${COMPREPLY[@]}"
}

# Prints the options of one --help text, one a line, as "-o,--output" or "--json".
options_of() {
    "$cli" "$@" --help | sed -n 's/^  \(-[^ ]*\).*/\1/p'
}

# Checks the options one --help lists: the page names each spelling, and the completion offers
# the long one (the short one where there is no long) after the given words.
check_options() {
    local where=$1 spellings name offered
    shift
    offered=$(offers "$@" -)
    while IFS= read -r spellings; do
        IFS=, read -r -a names <<<"$spellings"
        for name in "${names[@]}"; do
            grep -qF -- "**$name**" "$page" || missing "$where option $name is not in $page"
        done
        grep -qxF -- "${names[-1]}" <<<"$offered" ||
            missing "$where option ${names[-1]} is not offered by the completion"
    done < <(options_of "$@")
}

mapfile -t commands < <("$cli" --help | sed -n '/^Subcommands:/,$s/^  \([a-z][a-z-]*\) .*/\1/p')
[ "${#commands[@]}" -gt 0 ] || missing "$cli --help lists no commands"

top_offers=$(offers "")
for command in "${commands[@]}"; do
    grep -qF -- "**$command** *" "$page" || missing "command $command is not in $page"
    grep -qxF -- "$command" <<<"$top_offers" || missing "command $command is not offered"
done

check_options "the program's"
for command in "${commands[@]}"; do
    check_options "$command" "$command"
done

if ((failures > 0)); then
    exit 1
fi
echo "man page and completion name all ${#commands[@]} commands and their options"
