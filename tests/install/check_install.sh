#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix, then builds a C consumer once
# with pkg-config and once with find_package(yurn_32), and runs both; checks
# the programs, man pages and udev rules installed beside the library; and
# builds the consumer once more against the uninstalled build tree.
set -euo pipefail
build=$1
source_dir=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" > /dev/null
libdir=$(find "$scratch/prefix" -name 'libyurn_32.so*' -printf '%h\n' | head -n 1)
test -f "$scratch/prefix/include/yurn_32.h"
readelf -d "$libdir/libyurn_32.so" | grep -q 'SONAME.*\[libyurn_32\.so\.1\]'

# The library exports exactly what the header declares.
header_names=$(python3 "$source_dir/../../scripts/gen-def.py" --header "$source_dir/../../api/yurn_32.h" --form names --out - | sort -u)
library_names=$(nm -D --defined-only "$libdir/libyurn_32.so" | awk '{print $3}' | sort -u)
if [ "$header_names" != "$library_names" ]; then
  echo "exports differ from the header:"
  diff <(echo "$header_names") <(echo "$library_names") || true
  exit 1
fi

export PKG_CONFIG_PATH="$libdir/pkgconfig"
cc -std=c11 -Wall -Wextra -Werror -o "$scratch/consumer-pc" "$source_dir/consumer.c" $(pkg-config --cflags --libs yurn_32)
LD_LIBRARY_PATH="$libdir" "$scratch/consumer-pc"

cmake -S "$source_dir" -B "$scratch/cmake-build" -DCMAKE_PREFIX_PATH="$scratch/prefix" > /dev/null
cmake --build "$scratch/cmake-build" > /dev/null
LD_LIBRARY_PATH="$libdir" "$scratch/cmake-build/consumer"

# The programs run from the prefix.
prefix="$scratch/prefix"
"$prefix/bin/yurn" --version | grep '^yurn [0-9]' > /dev/null
"$prefix/bin/yurn" --sim sle4442 read sle4442 0 4 2>/dev/null | grep '^00000000: a213 1091' > /dev/null
"$prefix/bin/yurn-sim" --help | grep -- '--reader-version' > /dev/null
for page in yurn yurn-sim; do
  grep -q '^\.TH' "$prefix/share/man/man1/$page.1"
done
# The shell completions where bash, zsh and fish look for them.
for completion in bash-completion/completions/yurn zsh/vendor-completions/_yurn fish/vendor_completions.d/yurn.fish; do
  test -s "$prefix/share/$completion"
done
# The PC/SC driver, where it was built, and the reader.conf.d example naming it.
if [ -f "$build/pcsc/libifd_yurn.so" ]; then
  driver="$prefix/lib/pcsc/drivers/serial/libifd_yurn.so"
  test -f "$driver"
  # Exactly the entry points pcscd looks up, nothing of the library beside them.
  expected="IFDHCloseChannel IFDHControl IFDHCreateChannel IFDHCreateChannelByName IFDHGetCapabilities"
  expected="$expected IFDHICCPresence IFDHPowerICC IFDHSetCapabilities IFDHSetProtocolParameters IFDHTransmitToICC"
  test "$(nm -D --defined-only "$driver" | awk '{print $3}' | LC_ALL=C sort | tr '\n' ' ')" = "$expected "
  grep -q "^LIBPATH $driver\$" "$prefix/share/doc/yurn_32/reader.conf.d/yurn_32"
fi
rules="$prefix/lib/udev/rules.d/60-yurn.rules"
grep -q 'ATTRS{idVendor}=="10c4", ATTRS{idProduct}=="82cd".*GROUP="plugdev"' "$rules"
grep -q 'ATTRS{idVendor}=="058f", ATTRS{idProduct}=="9720".*GROUP="plugdev"' "$rules"
grep -q 'SUBSYSTEM=="ppdev".*GROUP="lp"' "$rules"

# Against the build tree, uninstalled: pkg-config finds yurn_32-uninstalled.pc.
PKG_CONFIG_PATH="$build" cc -std=c11 -Wall -Wextra -Werror -o "$scratch/consumer-tree" "$source_dir/consumer.c" \
  $(PKG_CONFIG_PATH="$build" pkg-config --cflags --libs yurn_32)
LD_LIBRARY_PATH="$build" "$scratch/consumer-tree"
