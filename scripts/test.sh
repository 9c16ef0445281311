#!/bin/sh
# Sets up a Debian machine, builds everything and runs every test under Wine.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

cmake --preset cross -DBRIMLO_WERROR=$werror >/dev/null
cmake --build --preset cross
scripts/wine-session build/cross ctest --preset cross
