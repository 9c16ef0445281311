#!/bin/sh
# Sets up a Debian machine, builds everything and runs every test under Wine.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

# The lists natively, under the sanitizers and the fuzzer.
cmake --preset native-lists -DBRIMLO_WERROR=$werror >/dev/null
cmake --build --preset native-lists
ctest --preset native-lists -j "$(nproc)"

cmake --preset cross -DBRIMLO_WERROR=$werror >/dev/null
cmake --build --preset cross
scripts/wine-session build/cross ctest --preset cross
