#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing (Debian), only when it is missing:
#
#   install-deps.sh                what building, testing and packaging need,
#                                  the Windows cross tools and Wine included
#   install-deps.sh --build-tools  only what building the library and the CLI needs
#
# As root it runs apt-get itself; otherwise through sudo.
set -euo pipefail

build_tools=(g++ cmake make python3 libcli11-dev)
test_tools=(libgtest-dev doxygen libbenchmark-dev libssl-dev pkgconf help2man dpkg-dev xxd clang libfuzzer-14-dev
            libpcsclite-dev pcscd pcsc-tools opensc python3-pyscard)
# The bindings' tests: pytest and pip for the Python package, mcs and mono for the C# declarations.
test_tools+=(python3-pytest python3-pip mono-mcs mono-runtime)
# The Debian packages (dpkg-buildpackage, debhelper, dh_python3) and their check.
test_tools+=(debhelper dh-python lintian)
# The CLI's shell completions, loaded by each shell, and its man pages, rendered with warnings on.
test_tools+=(bash-completion zsh fish man-db groff-base)

only_build_tools=false
case "${1:-}" in
  --build-tools) only_build_tools=true ;;
  "") ;;
  *) echo "usage: $0 [--build-tools]" >&2; exit 2 ;;
esac

wanted=("${build_tools[@]}")
$only_build_tools || wanted+=("${test_tools[@]}")

have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep "install ok installed" > /dev/null; }
need=()
for pkg in "${wanted[@]}"; do
  have_pkg "$pkg" || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${need[@]}"
fi

$only_build_tools && exit 0
here=$(cd "$(dirname "$0")" && pwd)
if [ -f "$here/install-windows-tools.sh" ]; then
  bash "$here/install-windows-tools.sh"
fi
if [ -f "$here/install-guest-tools.sh" ]; then
  bash "$here/install-guest-tools.sh"
fi
