#!/bin/sh
# The long soak: 40,000 full lifetimes of every kind (BRIMLO_SOAK_CYCLES sets
# another count), in the build of the preset given (default: cross, GCC).
# Takes over twenty minutes under Wine; the test suite runs 2,000.
set -eu
cd "$(dirname "$0")/.."
preset=${1:-cross}
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target test_soak
BRIMLO_SOAK_CYCLES=${BRIMLO_SOAK_CYCLES:-40000} \
  scripts/wine-session "build/$preset" ctest --preset "$preset" -R '^soak\.'
