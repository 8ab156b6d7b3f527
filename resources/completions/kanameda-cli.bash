# bash completion for kanameda-cli

_kanameda_cli()
{
    local cur prev words cword
    _init_completion || return

    local commands="list tree search find register unregister correct check help"
    local output="--json --jsonl --null -0 --null-input"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} != -* ]]; then
            command=${words[i]}
            break
        fi
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--help -h --version -V" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    case $prev in
        --fields)
            local IFS=,
            local done="${cur%,*}" last="${cur##*,}"
            [[ $cur == *,* ]] && done="$done," || done=""
            COMPREPLY=($(compgen -P "$done" -W "summary,classification,remarks,target,memo" -- "$last"))
            return
            ;;
        --summary | --classification | --remarks | --query | -e | --pattern)
            return
            ;;
    esac

    local options
    case $command in
        help)
            COMPREPLY=($(compgen -W "${commands% help}" -- "$cur"))
            return
            ;;
        list | tree) options="$output" ;;
        search) options="$output --query -e" ;;
        find) options="$output --query -e --fields" ;;
        check) options="$output --unlinked" ;;
        register) options="--summary --classification --remarks --new --pattern" ;;
        unregister) options="" ;;
        correct) options="--summary --classification --remarks" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help -h --version -V" -- "$cur"))
    elif [[ $command == register || $command == unregister || $command == correct ]]; then
        _filedir
    else
        _filedir -d
    fi
} &&
    complete -F _kanameda_cli kanameda-cli
