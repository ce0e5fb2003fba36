#!/bin/sh
# SPDX-License-Identifier: MIT
# The written man pages render at 80 columns without a warning, have the
# sections a reader looks for, and name every card yurn takes.
set -eu
yurn=$1
pages=$2
status=0
for page in yurn yurn-sim; do
  warnings=$(MANWIDTH=80 man --warnings -l "$pages/$page.1" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page.1: $warnings"
    status=1
  fi
  for section in NAME SYNOPSIS DESCRIPTION CARDS EXAMPLES "EXIT STATUS" ENVIRONMENT FILES "SEE ALSO"; do
    grep -q "^\.SH \"*$section\"*\$" "$pages/$page.1" || { echo "$page.1: no $section section"; status=1; }
  done
done
# The page as a reader sees it, one word a line.
words=$(MANWIDTH=80 man -l "$pages/yurn.1" 2>/dev/null | col -b | tr -s ' ,()\t' '\n')
for card in $("$yurn" __complete cards); do
  case $card in at24c0[248]|at24c16|at24c32) continue ;; esac  # inside the range at24c01a .. at24c64
  echo "$words" | grep -qx -- "$card" || { echo "yurn.1: the card $card is missing"; status=1; }
done
for command in $("$yurn" __complete commands); do
  echo "$words" | grep -qx -- "$command" || { echo "yurn.1: the command $command is missing"; status=1; }
done
exit $status
