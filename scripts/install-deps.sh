#!/usr/bin/env bash
# Installs what building and testing needs, only when it is missing
# (Debian; run as root).
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for pkg in g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev libssl-dev python3; do
  have_pkg "$pkg" || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${need[@]}"
fi

here=$(cd "$(dirname "$0")" && pwd)
if [ -x "$here/install-windows-tools.sh" ] || [ -f "$here/install-windows-tools.sh" ]; then
  bash "$here/install-windows-tools.sh"
fi
