#!/bin/bash
# SPDX-License-Identifier: MIT
# The completion scripts load in their shells and offer yurn's commands,
# options and card names; zsh and fish are checked where installed.
set -eu
yurn_dir=$1
scripts=$2
export PATH="$yurn_dir:$PATH"
status=0
expect() {  # WHAT, the words offered, a word that must be among them
  case " $(echo $2) " in *" $3 "*) ;; *) echo "$1: '$3' not offered: $2"; status=1 ;; esac
}

bash_words() {  # the words bash's completion offers for the line "$@" (the last word being completed)
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _yurn; echo "${COMPREPLY[@]}"' \
    bash "$scripts/yurn.bash" "$@"
}
bash -c 'source "$1"; complete -p yurn' bash "$scripts/yurn.bash" | grep -q -- '-F _yurn yurn' || { echo "bash: no complete -F _yurn yurn"; status=1; }
expect "bash, commands" "$(bash_words yurn --sim sle4442 re)" read
expect "bash, commands" "$(bash_words yurn --sim sle4442 re)" restore
expect "bash, cards" "$(bash_words yurn read sle44)" sle4442
expect "bash, virtual cards" "$(bash_words yurn --sim cpu)" cpu-wtx
expect "bash, options" "$(bash_words yurn read --)" --json
expect "bash, a command's options" "$(bash_words yurn read --)" --code
expect "bash, links" "$(bash_words yurn --sim --link l)" lpt-byte

if command -v fish > /dev/null; then
  fish_words() { fish --no-config -c "source $scripts/yurn.fish; complete -C '$1'" | cut -f1; }
  expect "fish, commands" "$(fish_words 'yurn re')" read
  expect "fish, cards" "$(fish_words 'yurn read sle44')" sle4442
  expect "fish, virtual cards" "$(fish_words 'yurn --sim cpu')" cpu-wtx
  expect "fish, options" "$(fish_words 'yurn read --co')" --code
else
  echo "fish is not installed: its completion is not checked"
fi

if command -v zsh > /dev/null; then
  zsh -n "$scripts/_yurn" || { echo "zsh: the script does not parse"; status=1; }
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  loaded=$(zsh -f -c "fpath=($scripts \$fpath); autoload -Uz compinit; compinit -u -d $scratch/dump; print -r -- \${_comps[yurn]}")
  [ "$loaded" = _yurn ] || { echo "zsh: compinit did not bind _yurn to yurn ($loaded)"; status=1; }
else
  echo "zsh is not installed: its completion is not checked"
fi
exit $status
