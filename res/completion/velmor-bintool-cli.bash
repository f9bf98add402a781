# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for velmor-bintool-cli
# Self-contained (plain compgen), so it works with or without the bash-completion package.

# Completes the file names in $1 whose extension is one of the rest (any file when none is
# given); folders always, so the user can walk into them.
_velmor_bintool_cli_files() {
    local cur=$1 f ext kind
    shift
    local -a found
    mapfile -t found < <(compgen -f -- "$cur")
    COMPREPLY=()
    for f in "${found[@]}"; do
        if [[ -d $f || $# -eq 0 ]]; then
            COMPREPLY+=("$f")
            continue
        fi
        ext=${f##*.}
        [[ $ext == "$f" ]] && continue
        for kind in "$@"; do
            if [[ ${ext,,} == "$kind" ]]; then
                COMPREPLY+=("$f")
                break
            fi
        done
    done
    compopt -o filenames 2>/dev/null
}

_velmor_bintool_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=''
    local -i at=$COMP_CWORD
    ((at > 0)) && prev=${COMP_WORDS[at - 1]}
    # "--volume=1" arrives as "--volume" "=" "1" because '=' breaks words.
    if [[ $cur == "=" ]]; then
        cur=
    elif [[ $prev == "=" ]] && ((at > 1)); then
        prev=${COMP_WORDS[at - 2]}
    fi

    local workbooks=(xls xlsx ods csv) command='' i
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
        info | compose | channels | diff | batch | extract)
            command=${COMP_WORDS[i]}
            break
            ;;
        esac
    done

    case $command:$prev in
    compose:-o | compose:--output) _velmor_bintool_cli_files "$cur" bin; return ;;
    compose:--logo | compose:--font) _velmor_bintool_cli_files "$cur"; return ;;
    compose:--from | compose:--settings-from) _velmor_bintool_cli_files "$cur" bin; return ;;
    extract:--logo | extract:--font) _velmor_bintool_cli_files "$cur" bin; return ;;
    extract:--channels) _velmor_bintool_cli_files "$cur" csv xlsx ods; return ;;
    extract:--settings) _velmor_bintool_cli_files "$cur" json; return ;;
    compose:--channels) _velmor_bintool_cli_files "$cur" "${workbooks[@]}" bin; return ;;
    compose:--service-type | channels:--service-type) mapfile -t COMPREPLY < <(compgen -W "tv radio all" -- "$cur"); return ;;
    compose:--bouquet | channels:--bouquet | compose:--position | channels:--position) COMPREPLY=(); return ;;
    compose:--error-log) _velmor_bintool_cli_files "$cur" log; return ;;
    compose:--order-like | channels:--order-like) _velmor_bintool_cli_files "$cur"; return ;;
    compose:--tv-mode) mapfile -t COMPREPLY < <(compgen -W "Auto Pal Ntsc" -- "$cur"); return ;;
    compose:--osd) mapfile -t COMPREPLY < <(compgen -W "0% 30% 60% 90%" -- "$cur"); return ;;
    compose:--volume) mapfile -t COMPREPLY < <(compgen -W "$(echo {0..36})" -- "$cur"); return ;;
    compose:--menu-language | compose:--software-version) COMPREPLY=(); return ;;
    *:--code-page) mapfile -t COMPREPLY < <(compgen -W "936 950 932 949 874 1250 1251 1252 1253 1254 1255 1256 1257 1258" -- "$cur"); return ;;
    channels:-o | channels:--output) _velmor_bintool_cli_files "$cur" csv xlsx ods; return ;;
    channels:--format) mapfile -t COMPREPLY < <(compgen -W "csv xlsx ods" -- "$cur"); return ;;
    batch:-j | batch:--jobs) mapfile -t COMPREPLY < <(compgen -W "$(seq 1 "$(nproc 2>/dev/null || echo 1)")" -- "$cur"); return ;;
    esac

    local options
    case $command in
    '') options="info compose channels diff batch extract --help --version" ;;
    info | diff) options="--json --code-page --help" ;;
    compose) options="--output --logo --font --channels --strict-names --error-log --tv-mode
                      --menu-language --osd --volume --software-version --code-page --bouquet
                      --position --service-type --free-only --from --settings-from
                      --order-like --help" ;;
    channels) options="--output --format --json --code-page --bouquet --position --service-type
                       --free-only --order-like --help" ;;
    batch) options="-j --jobs --help" ;;
    extract) options="--logo --font --channels --settings --code-page --help" ;;
    esac
    if [[ -z $command || $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    elif [[ $command == batch ]]; then
        _velmor_bintool_cli_files "$cur" "${workbooks[@]}"
    elif [[ $command == channels ]]; then
        _velmor_bintool_cli_files "$cur" bin "${workbooks[@]}"
    else
        _velmor_bintool_cli_files "$cur" bin
    fi
}

complete -F _velmor_bintool_cli velmor-bintool-cli
