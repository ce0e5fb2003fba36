#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's first command on a machine without cmake or a compiler:
# scripts/demo.sh must install the build tools (and only those, not the
# Windows tool chain) before it configures. The package tools and cmake
# are stand-ins here that record what they were asked.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

tree="$scratch/tree"
mkdir -p "$tree/scripts"
cp "$source_dir"/scripts/*.sh "$tree/scripts/"
bin="$scratch/bin"
mkdir -p "$bin"
calls="$scratch/calls"
: > "$calls"
cat > "$bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat > "$bin/apt-get" <<STUB
#!/bin/sh
echo "apt-get \$*" >> "$calls"
STUB
# cmake: records the call; a build makes a yurn that answers like the real one.
cat > "$bin/cmake" <<STUB
#!/bin/sh
echo "cmake \$*" >> "$calls"
if [ "\$1" = "--build" ]; then
  printf '#!/bin/sh\necho "yurn \$*" >> "$calls"\n' > "\$2/yurn"
  chmod +x "\$2/yurn"
else
  mkdir -p "$tree/build/demo"
fi
STUB
chmod +x "$bin"/*

PATH="$bin:$PATH" bash "$tree/scripts/demo.sh" > "$scratch/demo.log" 2>&1 || { cat "$scratch/demo.log"; exit 1; }

install_line=$(grep -nE '^apt-get( -o [^ ]+)* install' "$calls" | head -n 1 | cut -d: -f1)
cmake_line=$(grep -n '^cmake ' "$calls" | head -n 1 | cut -d: -f1)
[ -n "$install_line" ] || { echo "demo.sh installed nothing:"; cat "$calls"; exit 1; }
[ "$install_line" -lt "$cmake_line" ] || { echo "demo.sh ran cmake before installing it:"; cat "$calls"; exit 1; }
installed=$(sed -n "${install_line}p" "$calls")
for package in cmake g++ make libcli11-dev python3; do
  echo "$installed" | grep -w -- "$package" > /dev/null || { echo "not installed: $package ($installed)"; exit 1; }
done
if grep -E 'wine|mingw' "$calls" > /dev/null; then
  echo "demo.sh installed the Windows tools:"
  cat "$calls"
  exit 1
fi
grep '^yurn --sim info' "$calls" > /dev/null || { echo "demo.sh did not run the CLI:"; cat "$calls"; exit 1; }
