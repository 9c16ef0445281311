#!/bin/sh
# small_disks.sh mount|unmount DIR
# DIR/full: an empty tmpfs of 64 KiB. DIR/readonly: a tmpfs holding old.txt
# ("old"), mounted read-only. Without the right to mount, it says so and
# succeeds: the tests that need the disks then skip.
set -u
dir=$2
case "$1" in
  mount)
    mkdir -p "$dir/full" "$dir/readonly"
    if ! mountpoint -q "$dir/full"; then
      mount -t tmpfs -o size=64k tmpfs "$dir/full" 2>/dev/null || { echo "small_disks: cannot mount (not root?)"; exit 0; }
    fi
    if ! mountpoint -q "$dir/readonly"; then
      mount -t tmpfs -o size=64k tmpfs "$dir/readonly" || exit 0
      printf 'old\r\n' > "$dir/readonly/old.txt"
      mount -o remount,ro "$dir/readonly"
    fi
    ;;
  unmount)
    for d in "$dir/full" "$dir/readonly"; do
      if mountpoint -q "$d"; then umount "$d" 2>/dev/null || umount -l "$d"; fi
    done
    ;;
esac
exit 0
