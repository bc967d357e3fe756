#!/usr/bin/env bash
# Sets up this machine, builds ironvale into build/ (the same Release configuration as the test
# command, so that switching between the two rebuilds nothing) with every program the README names,
# and plays it. Without a display it plays scripts/demo.sim headless (a first game from the logo
# to the first level-3 weapon), tells what happened as a player would see it, and draws the forge
# at the end into build/demo.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ensure_packages
configure_release_build
jobs=$(build_jobs)
build=$IRONVALE_ROOT/build
log=$build/play-build.log
echo "Building the game, the runner and the bot into build/ ($jobs jobs; the build's output goes to build/play-build.log) ..."
started=$SECONDS
if ! cmake --build "$build" -j "$jobs" --target ironvale-sim ironvale-bot ironvale >"$log" 2>&1; then
    echo "The build failed; the end of build/play-build.log:" >&2
    tail -n 40 "$log" >&2
    exit 1
fi
echo "Built in $((SECONDS - started)) s."

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "In a browser (a phone's too): scripts/web.sh builds the web page and serves it at http://127.0.0.1:8080/."
    exec "$build/ironvale" "$@"
fi

options=(--start app --time 1000000 --lang en)
echo
echo "No display: playing a first game headless (build/ironvale-sim ${options[*]} scripts/demo.sim)."
dumps=$("$build/ironvale-sim" "${options[@]}" "$IRONVALE_ROOT/scripts/demo.sim")

# The screen a player sees: the game's class on top of each scene-tree dump, by its name on screen.
screen_name() {
    case $1 in
        LogoScene) echo "the logo" ;;
        IntroScene) echo "the title" ;;
        StoryScene) echo "the story" ;;
        GameScene) echo "the forge" ;;
        NewWeaponPopup) echo "a new weapon" ;;
        MarketPopup) echo "the market" ;;
        BookPopup | BookWeaponInventory | BookhammerInventory | BookInformationPopup) echo "the book" ;;
        SettingPopup) echo "the settings" ;;
        *) echo "$1" ;;
    esac
}
screens=$(grep -F '"scenes"' <<<"$dumps" | while read -r tree; do
    screen_name "$(grep -oE '"type": "[A-Za-z]+"' <<<"$tree" | cut -d'"' -f4 | grep -vxE 'Scene|Sprite|Layer|ScrollView' | tail -n 1)"
done | uniq | paste -sd ',' | sed 's/,/, then /g')
store=$(grep -F '"store"' <<<"$dumps" | tail -n 1)
value() { grep -oE "\"$1\": -?[0-9]+" <<<"$store" | grep -oE -- '-?[0-9]+$' || echo 0; }
best=$(grep -oE '"weapondata\[[0-9]+\]": [0-9]+' <<<"$store" | grep -oE '[0-9]+$' |
    awk '$1 >= 1 && $1 <= 33 && $1 > m { m = $1 } END { print m + 0 }')
best_name=$(awk -F'\t' -v level="$best" '$1 == level { print $5 }' "$IRONVALE_ROOT/assets/weapons.tsv")
printf '%s\n' "$store" >"$build/demo-store.json"

echo "  What you went through: $screens."
echo "  Your best weapon:      ${best_name:-none} (level $best of 33)"
echo "  Your gold:             $(value savemygold)"
echo "  Your stamina:          $(value savemyhp) of $(value markethpfull)"
echo "  The saved game:        build/demo-store.json (every key of the store)"
if "$build/ironvale" --screenshot "$build/demo.png" --script "$IRONVALE_ROOT/scripts/demo.sim" "${options[@]}" \
    --window 450x800 >/dev/null 2>"$build/demo-screenshot.log"; then
    echo "  The forge at the end:  build/demo.png (450 x 800, drawn off-screen by build/ironvale --screenshot)"
else
    echo "  The forge at the end could not be drawn off-screen (no EGL?): see build/demo-screenshot.log"
fi
echo
echo "Next:"
echo "  build/ironvale              the game in a window, on a machine with a display"
echo "  scripts/web.sh              the game in a web page: builds build-web/site/ and serves it; open http://127.0.0.1:8080/"
echo "  build/ironvale-bot --hours 1   the playtest bot plays an hour and charts it in runs/"
echo "  scripts/test.sh             every test: three builds and their tests, the ARM builds under emulation and"
if [ -f "$build/test-duration.txt" ]; then
    echo "                              the web page in Chromium; its last run here: $(cat "$build/test-duration.txt")"
else
    echo "                              the web page in Chromium; made to finish within an hour on a 2-core machine"
    echo "                              (each run writes how long it took to build/test-duration.txt)"
fi
