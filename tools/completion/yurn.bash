# SPDX-License-Identifier: MIT
# bash completion for yurn: commands, options and card names, asked of
# yurn itself (yurn __complete) so that they follow the installed program.

_yurn_words() {
  "${COMP_WORDS[0]}" __complete "$@" 2>/dev/null
}

_yurn() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local commands command="" word i
  commands=$(_yurn_words commands)
  for ((i = 1; i < COMP_CWORD; i++)); do
    for word in $commands; do
      if [[ ${COMP_WORDS[i]} == "$word" ]]; then
        command=$word
        break 2
      fi
    done
  done
  case $prev in
    --sim) COMPREPLY=($(compgen -W "$(_yurn_words sim-cards)" -- "$cur")); return ;;
    --link) COMPREPLY=($(compgen -W "$(_yurn_words links)" -- "$cur")); return ;;
    --device) COMPREPLY=($(compgen -f -- "${cur:-/dev/tty}")); return ;;
    -o | --output | -i | --input | -f | --file | --image) COMPREPLY=($(compgen -f -- "$cur")); return ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(_yurn_words options "$command")" -- "$cur"))
  elif [[ -z $command || $command == help ]]; then
    COMPREPLY=($(compgen -W "$commands" -- "$cur"))
  else
    COMPREPLY=($(compgen -W "$(_yurn_words cards)" -- "$cur"))
  fi
}

complete -F _yurn yurn
