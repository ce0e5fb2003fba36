#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/install-windows-tools.sh as a user who may sudo, on a machine
# without the tools: the i386 architecture and the packages go through
# sudo, as in install-deps.sh. The system tools are stand-ins that record
# what they were asked.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bin="$scratch/bin"
mkdir -p "$bin"
calls="$scratch/calls"
: > "$calls"
stub() { printf '#!/bin/sh\n%s\n' "$2" > "$bin/$1"; chmod +x "$bin/$1"; }
stub id 'echo 1000'
stub dpkg-query 'exit 1'
stub dpkg "echo \"dpkg \$*\" >> \"$calls\""
stub apt-get "echo \"apt-get \$*\" >> \"$calls\""
stub sudo "echo \"sudo \$*\" >> \"$calls\""

PATH="$bin:$PATH" bash "$source_dir/scripts/install-windows-tools.sh" > "$scratch/log" 2>&1 || { cat "$scratch/log"; exit 1; }
grep -q '^sudo dpkg --add-architecture i386$' "$calls" || { echo "no sudo dpkg --add-architecture:"; cat "$calls"; exit 1; }
grep -qE '^sudo apt-get( -o [^ ]+)* install .*wine32:i386' "$calls" || { echo "no sudo apt-get install:"; cat "$calls"; exit 1; }
if grep -qE '^(dpkg --add|apt-get)' "$calls"; then
  echo "ran without sudo:"
  cat "$calls"
  exit 1
fi
