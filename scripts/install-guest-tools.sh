#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the guest lane needs, only when it is missing (Debian; run as
# root): qemu's x86 system emulator, a static busybox for the guest's
# userland and cpio for its initramfs. The guest's kernel is not installed:
# tests/guest/build_initramfs.sh downloads its package into the build tree.
set -euo pipefail

have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

need=()
for pkg in qemu-system-x86 busybox-static cpio; do
  have_pkg "$pkg" || need+=("$pkg")
done
[ ${#need[@]} -eq 0 ] && exit 0

export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=900 update -qq
apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${need[@]}"
