#!/usr/bin/env bash
# Sets up this machine, builds ironvale into build/ and plays it.
# Without the desktop program (or without a display to show it on), it plays a short scripted
# game headless and prints the store.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ensure_packages
configure_build build -DIRONVALE_DESKTOP=ON
jobs=$(build_jobs)

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -f "$IRONVALE_ROOT/hosts/desktop/CMakeLists.txt" ] &&
    cmake --build "$IRONVALE_ROOT/build" -j "$jobs" --target ironvale; then
    exec "$IRONVALE_ROOT/build/ironvale" "$@"
fi

cmake --build "$IRONVALE_ROOT/build" -j "$jobs" --target ironvale-sim
echo "Playing scripts/demo.sim headless (build/ironvale-sim); the store afterwards:"
"$IRONVALE_ROOT/build/ironvale-sim" --start app --time 1000000 "$IRONVALE_ROOT/scripts/demo.sim"
