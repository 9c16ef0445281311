#!/bin/sh
# Builds the API reference from the public headers with Doxygen into
# build/reference/html (open index.html), or into the folder given. Fails,
# printing each warning, when a public declaration has no comment or a
# comment does not parse.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
out=${1:-build/reference}
mkdir -p "$out"
{ cat docs/reference/Doxyfile; echo "OUTPUT_DIRECTORY = $out"; } | doxygen - >/dev/null
