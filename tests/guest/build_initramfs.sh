#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the guest's boot files in OUT: the kernel (from Debian's kernel
# package, downloaded once into CACHE and unpacked there, never installed)
# and an initramfs holding a static busybox, the kernel modules of the USB
# serial and HID stacks with their dependencies, the guest init and the
# programs given, each with the shared libraries and loader it needs.
#
#   build_initramfs.sh OUT CACHE PROGRAM...
#
# Exit status 77 (with a message) where qemu, busybox, cpio or the kernel
# package cannot be had; under CI (CI=true) that is a failure (1) instead.
set -euo pipefail

out=$1
cache=$2
shift 2
programs=("$@")
here=$(cd "$(dirname "$0")" && pwd)

# The modules the lane loads; modules.dep adds what they need.
modules=(xhci_pci ftdi_sio uhid hid_generic)

unavailable() {
  echo "guest lane: $1 (scripts/install-guest-tools.sh installs the tools)" >&2
  [ "${CI:-}" = true ] && exit 1
  exit 77
}

for tool in qemu-system-x86_64 cpio busybox apt-get dpkg-deb; do
  command -v "$tool" > /dev/null || unavailable "no $tool"
done
busybox_bin=$(command -v busybox)
# The guest has no loader of its own for busybox: it must be the static one.
if ldd "$busybox_bin" > /dev/null 2>&1; then unavailable "$busybox_bin is not static (busybox-static)"; fi

# ---- the kernel package: the one linux-image-amd64 names, once ----
# (apt takes seconds to answer: its answer is kept with the package; remove
# CACHE to take a newer kernel)
mkdir -p "$cache"
if [ -s "$cache/package" ]; then
  package=$(cat "$cache/package")
else
  package=$(apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ {print $2; exit}')
  [ -n "$package" ] || unavailable "apt knows no linux-image-amd64 (apt-get update?)"
fi
version=${package#linux-image-}
unpacked=$cache/$package
if [ ! -f "$unpacked/.unpacked" ]; then
  if ! ls "$cache/${package}_"*.deb > /dev/null 2>&1; then
    (cd "$cache" && apt-get download "$package" > /dev/null) || unavailable "cannot download $package"
  fi
  rm -rf "$unpacked"
  dpkg-deb -x "$(ls "$cache/${package}_"*.deb | head -n 1)" "$unpacked"
  # The package leaves modules.dep to its install scripts: make it here.
  busybox depmod -b "$unpacked" "$version"
  touch "$unpacked/.unpacked"
fi
echo "$package" > "$cache/package"
moddir=lib/modules/$version

# ---- the initramfs tree ----
root=$out/root
rm -rf "$root"
mkdir -p "$root"/{bin,lib,dev,proc,sys,tmp,run,etc} "$root/$moddir"
cp "$busybox_bin" "$root/bin/busybox"
# The other applets' links are made by the init (busybox --install).
ln -s busybox "$root/bin/sh"

# Each wanted module and everything modules.dep says it needs, and a
# modules.dep of just those for the guest's modprobe.
dep_of() { grep -E "(^|/)${1//[_-]/[_-]}\.ko(\.[a-z]+)?:" "$unpacked/$moddir/modules.dep" | head -n 1; }
: > "$root/$moddir/modules.dep"
for module in "${modules[@]}"; do
  line=$(dep_of "$module")
  [ -n "$line" ] || { echo "guest lane: module $module is not in $package" >&2; exit 1; }
  for file in $(echo "$line" | tr -d ':'); do
    mkdir -p "$root/$moddir/$(dirname "$file")"
    cp "$unpacked/$moddir/$file" "$root/$moddir/$file"
    grep -E "^$file:" "$unpacked/$moddir/modules.dep" >> "$root/$moddir/modules.dep"
  done
done
sort -u -o "$root/$moddir/modules.dep" "$root/$moddir/modules.dep"
echo "${modules[*]}" > "$root/etc/guest-modules"

# Programs go to /bin, their libraries to the paths the loader looks in.
# Debug information stays behind: a smaller initramfs packs and boots faster.
install_file() {
  cp -L "$1" "$2"
  if command -v strip > /dev/null; then strip --strip-debug "$2" 2>/dev/null || true; fi
}
# The loader keeps its own path; every other library goes to /lib, where
# the loader looks by default: a build tree's path may be hidden in the
# guest (its /tmp is a fresh tmpfs).
copy_with_libraries() {
  install_file "$1" "$root/bin/$(basename "$1")"
  { ldd "$1" 2>/dev/null || true; } | awk '/=> \// {print "lib", $3} /^\t\// {print "loader", $1}' |
    while read -r kind lib; do
      if [ "$kind" = loader ]; then
        mkdir -p "$root$(dirname "$lib")"
        install_file "$lib" "$root$lib"
      else
        install_file "$lib" "$root/lib/$(basename "$lib")"
      fi
    done
}
for program in "${programs[@]}"; do
  copy_with_libraries "$program"
done
cp "$here/guest_init.sh" "$root/init"
chmod +x "$root/init"

cp "$unpacked/boot/vmlinuz-$version" "$out/vmlinuz"
(cd "$root" && find . | LC_ALL=C sort | cpio -o -H newc --quiet) | gzip -1 > "$out/initramfs.gz"
echo "guest lane: $out/initramfs.gz ($(du -k "$out/initramfs.gz" | cut -f1) KiB, kernel $version)"
