#!/bin/sh
# Sets up a Debian machine, builds everything and runs every test: the lists
# natively under the sanitizers and the fuzzer, then the whole library, its
# tests and the demo for 32-bit Windows under Wine, built by clang and by GCC.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

cmake --preset native-lists -DBRIMLO_WERROR=$werror >/dev/null
cmake --build --preset native-lists
ctest --preset native-lists -j "$(nproc)"

# The second compiler always treats warnings as errors.
cmake --preset cross-clang >/dev/null
cmake --build --preset cross-clang
scripts/wine-session build/cross-clang ctest --preset cross-clang

cmake --preset cross -DBRIMLO_WERROR=$werror >/dev/null
cmake --build --preset cross
scripts/wine-session build/cross ctest --preset cross
