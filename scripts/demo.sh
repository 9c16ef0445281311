#!/bin/bash
# Installs what is missing, builds the cross preset into build/cross and runs
# the demo under Wine. With a usable DISPLAY it opens there. Without one it
# runs on a virtual display, saves a PNG of the screen once the form is up
# (docs/demo.png, or the path given as the first argument), prints where it
# is and ends the demo.
set -eu
cd "$(dirname "$0")/.."
exe=build/cross/demo/brimlo_demo.exe
caption="Wellcome to brimlo windows gui qx wrapper libary"

# Inside wine-session, on the virtual display.
if [ "${1:-}" = "--screenshot-into" ]; then
  shot=$2
  wine "$exe" </dev/null >/dev/null 2>&1 &
  demo_pid=$!
  # The demo ends by signal; that is no failure of this script.
  trap 'kill "$demo_pid" 2>/dev/null; wait "$demo_pid" 2>/dev/null || true' EXIT
  up=""
  for _ in $(seq 600); do  # at most a minute
    if xdotool search --name "^$caption\$" >/dev/null 2>&1; then up=1; break; fi
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$up" ]; then echo "demo: the form did not appear" >&2; exit 1; fi
  sleep 1  # let it paint
  import -window root "$shot"
  echo "Screenshot of the demo: $shot"
  exit 0
fi

scripts/setup.sh
# The build speaks only when it fails.
log=$(mktemp)
if ! { cmake --preset cross && cmake --build --preset cross --target brimlo_demo; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"

if [ "${CI:-}" != "true" ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec scripts/wine-session build/cross scripts/wine-run "$exe"
fi
shot=${1:-docs/demo.png}
mkdir -p "$(dirname "$shot")"
shot=$(cd "$(dirname "$shot")" && pwd)/$(basename "$shot")
exec scripts/wine-session build/cross "$0" --screenshot-into "$shot"
