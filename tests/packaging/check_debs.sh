#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages as a user gets them: built by scripts/build-packages.sh
# (dpkg-buildpackage), clean under lintian (no error, no warning), each
# holding its own files; then unpacked into a scratch root (dpkg -x, the
# maintainer scripts checked and the tools' one run beside it) and used from
# there: the README's C example built with pkg-config and with find_package
# and run against the installed yurn-sim, the PC/SC driver loaded from its
# installed path, the tools and the Python package.
set -euo pipefail
source_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
sim_pid=
cleanup() {
  if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Outputs go to grep -q whole (a here-string, not a pipe): under pipefail a
# writer cut short by grep's early exit would fail the check.

for tool in dpkg-buildpackage dh dh_python3 lintian; do
  if ! command -v "$tool" > /dev/null; then
    echo "missing $tool: run scripts/install-deps.sh"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done

# YURN_PACKAGES: a directory of packages built before, to check those.
out=${YURN_PACKAGES:-$scratch/out}
if [ -z "${YURN_PACKAGES:-}" ]; then
  bash "$source_dir/scripts/build-packages.sh" "$out" > "$scratch/build.txt" || { cat "$scratch/build.txt"; exit 1; }
fi

# ---- lintian: every package and the source, overrides only with a reason ----
lintian --fail-on error,warning "$out"/*.changes > "$scratch/lintian.txt" 2>&1 ||
  { cat "$scratch/lintian.txt"; fail "lintian"; }
for overrides in "$source_dir"/debian/*lintian-overrides; do
  [ -e "$overrides" ] || continue
  awk -v file="$overrides" '
    /^#/ { reason = 1; next }
    /^[[:space:]]*$/ { next }
    { if (!reason) { print file ": an override without a comment above it: " $0; bad = 1 } reason = 0 }
    END { exit bad }' "$overrides" || fail "lintian override without its reason"
done

# ---- versions: the packages' upstream version is the project's ----
project_version=$(sed -n 's/^project(yurn_32 VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
deb() { find "$out" -maxdepth 1 -name "$1_*.deb" | head -n 1; }
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
packages=(libyurn-32-1 libyurn-32-dev yurn-tools libifd-yurn python3-yurn)
for package in "${packages[@]}"; do
  file=$(deb "$package")
  [ -n "$file" ] || fail "no $package package"
  version=$(dpkg-deb -f "$file" Version)
  [ "${version%-*}" = "$project_version" ] || fail "$package is $version, the project $project_version"
done
[ "$(dpkg-deb -f "$(deb python3-yurn)" Architecture)" = all ] || fail "python3-yurn is not Architecture: all"
grep -qw pcscd <<< "$(dpkg-deb -f "$(deb libifd-yurn)" Depends)" || fail "libifd-yurn does not depend on pcscd"

# ---- what each package holds ----
# package|a file it must hold (an extended regular expression)
expected=(
  "libyurn-32-1|usr/lib/$multiarch/libyurn_32\.so\.1"
  "libyurn-32-1|usr/lib/$multiarch/libyurn_32\.so\.$project_version"
  "libyurn-32-dev|usr/include/yurn_32\.h"
  "libyurn-32-dev|usr/lib/$multiarch/libyurn_32\.so"
  "libyurn-32-dev|usr/lib/$multiarch/pkgconfig/yurn_32\.pc"
  "libyurn-32-dev|usr/lib/$multiarch/cmake/yurn_32/yurn_32Config\.cmake"
  "libyurn-32-dev|usr/lib/$multiarch/cmake/yurn_32/yurn_32Targets\.cmake"
  "yurn-tools|usr/bin/yurn"
  "yurn-tools|usr/bin/yurn-sim"
  "yurn-tools|usr/share/man/man1/yurn\.1\.gz"
  "yurn-tools|usr/share/man/man1/yurn-sim\.1\.gz"
  "yurn-tools|usr/lib/udev/rules\.d/60-yurn\.rules"
  "libifd-yurn|usr/lib/pcsc/drivers/serial/libifd_yurn\.so"
  "libifd-yurn|usr/share/doc/libifd-yurn/examples/reader\.conf\.d/yurn_32"
  "python3-yurn|usr/lib/python3/dist-packages/yurn/__init__\.py"
  "python3-yurn|usr/lib/python3/dist-packages/yurn/_api\.py"
)
for package in "${packages[@]}"; do
  dpkg-deb -c "$(deb "$package")" | awk '{print $6}' | sed 's|^\./||' > "$scratch/$package.files"
  expected+=("$package|usr/share/doc/$package/copyright" "$package|usr/share/doc/$package/changelog\.Debian\.gz")
done
for entry in "${expected[@]}"; do
  package=${entry%%|*}
  grep -Eqx "${entry#*|}" "$scratch/$package.files" || fail "$package does not hold ${entry#*|}"
done
# Only the -dev package holds the link and the header; the library package nothing else of them.
! grep -Eq '(\.so|\.h|\.pc)$' "$scratch/libyurn-32-1.files" || fail "development files in libyurn-32-1"
! grep -q 'share/man/man[0-9]/.*[0-9]$' "$scratch"/*.files || fail "an uncompressed man page"
# The section-3 pages, where the build made them, with the -dev package,
# the overview page among them.
if grep -q 'share/man/man3/' "$scratch/libyurn-32-dev.files"; then
  grep -q '^usr/share/man/man3/yurn_32\.3\.gz$' "$scratch/libyurn-32-dev.files" || fail "no man 3 yurn_32 in libyurn-32-dev"
fi

# ---- the library package: SONAME, shlibs, symbols, ldconfig ----
control="$scratch/control"
for package in "${packages[@]}"; do
  mkdir -p "$control/$package"
  dpkg-deb -e "$(deb "$package")" "$control/$package"
  for script in "$control/$package"/{preinst,postinst,prerm,postrm}; do
    [ -e "$script" ] && { sh -n "$script" || fail "$script does not parse"; }
  done
done
grep -q '^libyurn_32 1 libyurn-32-1' "$control/libyurn-32-1/shlibs" || fail "no shlibs line for libyurn_32.so.1"
grep -q '^libyurn_32\.so\.1 libyurn-32-1' "$control/libyurn-32-1/symbols" || fail "no symbols file"
grep -q 'activate-noawait ldconfig' "$control/libyurn-32-1/triggers" || fail "no ldconfig trigger"

# ---- stripped binaries, their debug symbols in the -dbgsym packages ----
root="$scratch/root"
for package in "${packages[@]}"; do dpkg -x "$(deb "$package")" "$root"; done
debug_root="$scratch/debug"
for package in libyurn-32-1 yurn-tools libifd-yurn; do
  dbgsym=$(deb "$package-dbgsym")
  [ -n "$dbgsym" ] || fail "no $package-dbgsym package"
  dpkg -x "$dbgsym" "$debug_root"
done
for binary in usr/lib/$multiarch/libyurn_32.so.$project_version usr/bin/yurn usr/bin/yurn-sim \
              usr/lib/pcsc/drivers/serial/libifd_yurn.so; do
  sections=$(readelf -S "$root/$binary")
  ! grep -q '\.symtab' <<< "$sections" || fail "$binary is not stripped"
  build_id=$(readelf -n "$root/$binary" | sed -n 's/^ *Build ID: *//p')
  [ -n "$build_id" ] || fail "$binary has no build id"
  [ -f "$debug_root/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" ] || fail "no debug symbols for $binary"
done

# ---- the tools' postinst reloads the udev rules only where udev runs ----
stub="$scratch/stub"
mkdir -p "$stub"
printf '#!/bin/sh\necho "udevadm $*" >> "%s/udevadm.calls"\n' "$scratch" > "$stub/udevadm"
chmod +x "$stub/udevadm"
PATH="$stub:$PATH" sh "$control/yurn-tools/postinst" configure || fail "the tools' postinst failed"
if [ -d /run/udev ]; then
  grep -q '^udevadm control --reload-rules' "$scratch/udevadm.calls" || fail "udev runs, the rules were not reloaded"
else
  [ ! -e "$scratch/udevadm.calls" ] || fail "udevadm called where udev does not run: $(cat "$scratch/udevadm.calls")"
fi

# ---- the programs from the root ----
grep -qx "yurn $project_version" <<< "$("$root/usr/bin/yurn" --version)" || fail "yurn --version: $("$root/usr/bin/yurn" --version)"
grep -q '^00000000: a213 1091 ffff 8115' <<< "$("$root/usr/bin/yurn" --sim sle4442 read sle4442 0 8 2> /dev/null)" ||
  fail "yurn --sim read"

start_sim() {
  "$root/usr/bin/yurn-sim" --card sle4442 < /dev/null > "$scratch/sim.out" 2>&1 &
  sim_pid=$!
  for _ in $(seq 100); do [ -s "$scratch/sim.out" ] && break; sleep 0.05; done
  pty=$(head -n 1 "$scratch/sim.out")
  [ -c "$pty" ] || fail "yurn-sim gave no pseudo-terminal: $(cat "$scratch/sim.out")"
}
stop_sim() { kill "$sim_pid"; wait "$sim_pid" 2>/dev/null || true; sim_pid=; }

# ---- the README's C example against the -dev package ----
libdir="$root/usr/lib/$multiarch"
example="$scratch/example"
mkdir -p "$example"
awk '/^## Using the library from C/ { section = 1 } section && /^```c$/ { inside = 1; next }
     inside && /^```$/ { exit } inside { print }' "$source_dir/README.md" > "$example/example.c"
grep -q 'ic_init_dev' "$example/example.c" || fail "no C example found in the README"
export PKG_CONFIG_PATH="$libdir/pkgconfig"
[ "$(realpath "$(pkg-config --variable=includedir yurn_32)")" = "$(realpath "$root/usr/include")" ] ||
  fail "pkg-config's include path: $(pkg-config --cflags yurn_32)"
grep -qx "$project_version" <<< "$(pkg-config --modversion yurn_32)" || fail "pkg-config's version"
cc -std=c11 -Wall -Wextra -Werror -o "$example/example-pc" "$example/example.c" $(pkg-config --cflags --libs yurn_32)
cat > "$example/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(example C)
find_package(yurn_32 $project_version REQUIRED)
add_executable(example-cmake example.c)
target_link_libraries(example-cmake PRIVATE yurn_32::yurn_32)
CMAKE
cmake -S "$example" -B "$example/build" -DCMAKE_PREFIX_PATH="$root/usr" > "$scratch/cmake.txt" ||
  { cat "$scratch/cmake.txt"; fail "find_package(yurn_32) in the root"; }
cmake --build "$example/build" > "$scratch/cmake.txt" || { cat "$scratch/cmake.txt"; fail "the CMake build"; }
for program in "$example/example-pc" "$example/build/example-cmake"; do
  libraries=$(LD_LIBRARY_PATH="$libdir" ldd "$program")
  grep -q "libyurn_32\.so\.1 => $libdir/" <<< "$libraries" || fail "$program does not take the root's library: $libraries"
  start_sim
  LD_LIBRARY_PATH="$libdir" "$program" "$pty" > "$scratch/run.txt" || fail "$program against yurn-sim: $(cat "$scratch/run.txt")"
  grep -q '^reader ' "$scratch/run.txt" || fail "$program printed no reader version: $(cat "$scratch/run.txt")"
  stop_sim
done

# ---- the Python package against the root's library ----
# Debian's own interpreter, which the package is for (and which has pyscard).
debian_python=/usr/bin/python3
[ -x "$debian_python" ] || debian_python=python3
start_sim
PROJECT_VERSION=$project_version PYTHONPATH="$root/usr/lib/python3/dist-packages" YURN_LIBRARY="$libdir/libyurn_32.so.1" "$debian_python" - "$pty" <<'PY' ||
import os, sys
import yurn
assert yurn.__version__ == os.environ["PROJECT_VERSION"], yurn.__version__
with yurn.Reader(device=sys.argv[1]) as reader:
    assert reader.version(), "no version"
    assert reader.read("sle4442", 0, 4).hex() == "a2131091", "first bytes"
PY
  fail "python3-yurn against yurn-sim"
stop_sim

# ---- the PC/SC driver from its installed path ----
driver="$root/usr/lib/pcsc/drivers/serial/libifd_yurn.so"
python3 - "$driver" <<'PY' || fail "the driver does not load"
import ctypes, sys
driver = ctypes.CDLL(sys.argv[1])
for name in ("IFDHCreateChannelByName", "IFDHCreateChannel", "IFDHCloseChannel", "IFDHGetCapabilities",
             "IFDHSetCapabilities", "IFDHSetProtocolParameters", "IFDHPowerICC", "IFDHTransmitToICC",
             "IFDHICCPresence", "IFDHControl"):
    getattr(driver, name)
PY
grep -q "^LIBPATH /usr/lib/pcsc/drivers/serial/libifd_yurn.so$" \
  "$root/usr/share/doc/libifd-yurn/examples/reader.conf.d/yurn_32" || fail "the example names another driver path"
# In a private pcscd, where one can run here (the stack reports 77 where it cannot).
status=0
"$debian_python" "$source_dir/tests/pcsc/pcscd_stack.py" "$driver" "$root/usr/bin/yurn-sim" sle4442 > "$scratch/pcscd.txt" 2>&1 || status=$?
case $status in
  0) ;;
  77) echo "private pcscd not available here: $(tail -n 1 "$scratch/pcscd.txt")" ;;
  *) cat "$scratch/pcscd.txt"; fail "the installed driver in pcscd" ;;
esac
echo "packages ok: $(cd "$out" && ls ./*.deb | wc -l) .deb files, lintian clean"
