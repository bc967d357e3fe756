#!/usr/bin/env bash
# Sets up this machine, builds ironvale into build/ (the same Release configuration as the test
# command, so that switching between the two rebuilds nothing) with every program the README names,
# and plays it. Without a display it plays scripts/demo.sim headless (a first game from the logo
# to the first level-3 weapon) and prints what happened and the store.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ensure_packages
configure_release_build
jobs=$(build_jobs)
cmake --build "$IRONVALE_ROOT/build" -j "$jobs" --target ironvale-sim ironvale-bot ironvale

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "In a browser (a phone's too): scripts/web.sh builds the web page and serves it at http://127.0.0.1:8080/."
    exec "$IRONVALE_ROOT/build/ironvale" "$@"
fi

echo "No display: playing scripts/demo.sim headless (build/ironvale-sim --start app --time 1000000)."
dumps=$("$IRONVALE_ROOT/build/ironvale-sim" --start app --time 1000000 "$IRONVALE_ROOT/scripts/demo.sim")
# The screen on top in each scene-tree dump, in order, without repeats.
screens=$(grep -F '"scenes"' <<<"$dumps" | while read -r tree; do
    grep -oE '"type": "[A-Za-z]+"' <<<"$tree" | cut -d'"' -f4 | grep -vxE 'Scene|Sprite|Layer|ScrollView' | tail -n 1
done | uniq | paste -sd ' ' | sed 's/ / -> /g')
store=$(grep -F '"store"' <<<"$dumps" | tail -n 1)
value() { grep -oE "\"$1\": -?[0-9]+" <<<"$store" | grep -oE -- '-?[0-9]+$' || echo 0; }
best=$(grep -oE '"weapondata\[[0-9]+\]": [0-9]+' <<<"$store" | grep -oE '[0-9]+$' |
    awk '$1 >= 1 && $1 <= 33 && $1 > m { m = $1 } END { print m + 0 }')
echo "  screens:     $screens"
echo "  best weapon: level $best"
echo "  gold:        $(value savemygold)"
echo "  stamina:     $(value savemyhp) of $(value markethpfull)"
echo "The store afterwards:"
echo "$store"
echo "Next: build/ironvale-bot --hours 1 (the playtest bot), scripts/test.sh (every test),"
echo "      scripts/web.sh (the web page, served at http://127.0.0.1:8080/; the README's web page section)."
