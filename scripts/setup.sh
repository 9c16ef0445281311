#!/bin/sh
# Installs the Debian packages that the cross build and the Wine tests need.
# Quiet when everything is there already; works as root or through sudo.
set -eu

PACKAGES="cmake ninja-build doxygen g++-mingw-w64-i686 g++-mingw-w64-x86-64 googletest wine wine32:i386 wine64 fonts-wine xvfb imagemagick xdotool x11-utils twm clang lld libclang-rt-dev"
[ -n "${BRIMLO_EXTRA_PACKAGES:-}" ] && PACKAGES="$PACKAGES $BRIMLO_EXTRA_PACKAGES"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
