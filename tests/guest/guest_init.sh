#!/bin/sh
# SPDX-License-Identifier: MIT
# The guest's init: mounts the kernel's file systems, loads the drivers,
# waits for the USB serial adapters, runs the guest tests on the console
# and powers off. The host reads the lines that start with "@@guest".
#
# Kernel command line: yurn.usb=N (adapters to wait for), yurn.filter=F
# (a gtest filter: one scenario).
export PATH=/bin
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev 2>/dev/null
mkdir -p /dev/pts /tmp
mount -t tmpfs tmpfs /tmp

usb=0
filter='*'
for word in $(cat /proc/cmdline); do
  case $word in
    yurn.usb=*) usb=${word#yurn.usb=} ;;
    yurn.filter=*) filter=${word#yurn.filter=} ;;
  esac
done

for module in $(cat /etc/guest-modules); do
  modprobe "$module" || echo "@@guest error: modprobe $module"
done

# The adapters enumerate after the driver loads: give them 20 s.
tries=0
while [ "$(ls /dev/ttyUSB* 2>/dev/null | wc -l)" -lt "$usb" ] && [ $tries -lt 200 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
echo "@@guest ready $(cut -d' ' -f1 /proc/uptime)"

cd /tmp || echo "@@guest error: no /tmp"
/bin/yurn_guest_tests --gtest_filter="$filter" --gtest_color=no
echo "@@guest exit $?"
poweroff -f
