#!/bin/sh
# Builds and runs every benchmark under Wine in one session, then prints the
# machine they ran on and a table of their RESULT lines (each a median ratio
# of the library against raw Win32 or the standard library, measured side by
# side in the same run).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset cross >/dev/null
cmake --build --preset cross
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# One program a source file in bench/ (an old build may hold others).
scripts/wine-session build/cross sh -c '
  for source in bench/*.cpp; do
    name=$(basename "$source" .cpp)
    echo "== $name"
    scripts/wine-run "build/cross/bench/bench_$name.exe" || echo "FAILED $name"
  done' | tee "$out"

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo
echo "Measured on $(nproc) cores, ${cpu:-unknown CPU}, $(wine --version 2>/dev/null || echo 'unknown Wine')"
echo
echo "| measure | result |"
echo "|---|---|"
sed -n 's/^RESULT \([^ ]*\) \([^ ]*\) \(.*\)$/| \1 | \2 \3 |/p' "$out"
! grep -q '^FAILED' "$out"
