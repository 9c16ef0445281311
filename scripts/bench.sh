#!/bin/sh
# Builds and runs every benchmark under Wine; each prints its RESULT lines.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset cross >/dev/null
cmake --build --preset cross
for b in build/cross/bench/bench_*.exe; do
  echo "== $(basename "$b" .exe)"
  scripts/wine-session build/cross scripts/wine-run "$b"
done
