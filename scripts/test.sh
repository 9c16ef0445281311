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

# The second compiler always treats warnings as errors. Its soak runs fewer
# cycles: the full one takes close to half an hour and runs in the GCC build.
cmake --preset cross-clang >/dev/null
cmake --build --preset cross-clang
BRIMLO_SOAK_CYCLES=${BRIMLO_SOAK_CYCLES_CLANG:-2000} scripts/wine-session build/cross-clang ctest --preset cross-clang

cmake --preset cross -DBRIMLO_WERROR=$werror >/dev/null
cmake --build --preset cross
scripts/wine-session build/cross ctest --preset cross
