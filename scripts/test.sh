#!/bin/sh
# Sets up a Debian machine, builds everything and runs every test: the API
# reference (warnings are errors), the lists natively under the sanitizers
# and the fuzzer, then the whole library, its tests and the demo under Wine:
# for 64-bit Windows built by clang, for 32-bit Windows built by GCC.
# BRIMLO_JOBS (default: the number of cores) is how many compilers and Wine
# sessions run at once.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=${BRIMLO_JOBS:-$(nproc)}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

# The API reference: an undocumented public declaration fails the run here.
scripts/reference.sh

cmake --preset native-lists -DBRIMLO_WERROR=$werror >/dev/null
cmake --build --preset native-lists -j "$jobs"
ctest --preset native-lists -j "$jobs"

# Builds a cross preset ($1, warnings as errors: $2) and runs its tests side
# by side, each in a Wine session of its own. A test that fails runs once
# more: under load Wine now and then loses a pointer move or crashes a process
# on its way out after every check passed. Failing twice fails the run, and
# the first failure stays in the log. The test presets hand CTest the
# sessions' file that wine-session writes.
cross() {
  cmake --preset "$1" -DBRIMLO_WERROR="$2" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  scripts/wine-session --sessions "$jobs" "build/$1" \
    ctest --preset "$1" -j "$jobs" --repeat until-pass:2
}

# One line a build. The second compiler always treats warnings as errors.
cross cross64-clang ON
cross cross "$werror"
