#!/usr/bin/env bash
# Writes down what the game does, so that a change meant to change nothing can be checked byte for
# byte: the runner's dumps of every screen script in the three languages, of the demo, of the page's
# fixtures and of the scenario tests' games (BUILD_DIR/tests/sim/*.sim, which `ctest -L sim` writes,
# so it runs them first), the playtest bot's rows for one simulated hour of each policy, and the
# off-screen screenshot of every screen script in the three languages.
#
#   tools/behaviour-snapshot.sh BUILD_DIR OUT_DIR
#   diff -r BEFORE AFTER        # nothing printed: the game did exactly the same
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
[ $# -eq 2 ] || { echo "usage: tools/behaviour-snapshot.sh BUILD_DIR OUT_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
out=$2
rm -rf "$out"
mkdir -p "$out/dumps" "$out/shots" "$out/bot"

log=$(mktemp)
ctest --test-dir "$build" -L sim -j "$(nproc)" >"$log" 2>&1 || { tail -n 30 "$log"; echo "behaviour-snapshot: ctest -L sim failed" >&2; }
rm -f "$log"

# The screens: each script as it is, then the store and the tree.
for lang in ko ja en; do
    for script in "$root"/tools/screens/*.script; do
        name=$(basename "$script" .script)
        start=$(sed -n 's/^# start: *//p' "$script")
        { cat "$script"; printf 'dump store\ndump tree\ndump log\n'; } |
            "$build/ironvale-sim" --start "${start:-forge}" --time 1700000000 --lang "$lang" - \
                >"$out/dumps/screen-$lang-$name.jsonl" 2>&1 || echo "exit $?" >>"$out/dumps/screen-$lang-$name.jsonl"
        if [ -x "$build/ironvale" ]; then
            "$build/ironvale" --screenshot "$out/shots/$lang-$name.png" --script "$script" --start "${start:-forge}" \
                --time 1700000000 --lang "$lang" --window 450x800 >/dev/null 2>&1 &
            while [ "$(jobs -r | wc -l)" -ge 8 ]; do sleep 0.05; done
        fi
    done
done

# The demo and the page's fixtures, with the options the page's tests use for them.
"$build/ironvale-sim" --start app --time 1000000 "$root/scripts/demo.sim" >"$out/dumps/demo.jsonl" 2>&1 || echo "exit $?" >>"$out/dumps/demo.jsonl"
for script in "$root"/tests/web/fixtures/*.sim; do
    "$build/ironvale-sim" --time 1000000 "$script" >"$out/dumps/fixture-$(basename "$script" .sim).jsonl" 2>&1 ||
        echo "exit $?" >>"$out/dumps/fixture-$(basename "$script" .sim).jsonl"
done

# The scenario tests' games, each with the options its first line names.
for script in "$build"/tests/sim/*.sim; do
    [ -f "$script" ] || continue
    read -r -a options < <(head -n 1 "$script" | sed 's/^# ironvale-sim //')
    unset 'options[${#options[@]}-1]'
    (cd "$(dirname "$script")" && "$build/ironvale-sim" "${options[@]}" "$script") \
        >"$out/dumps/scenario-$(basename "$script" .sim).jsonl" 2>&1 || echo "exit $?" >>"$out/dumps/scenario-$(basename "$script" .sim).jsonl"
done

# The bot: an hour of each policy, its rows and chart (not its store files, whose pages SQLite lays out).
"$build/ironvale-bot" --hours 1 --policy greedy,saver,none --ads watch --seed 1 --out "$out/bot" 2>&1 |
    grep -v ' are in ' >"$out/bot/stdout.txt" || true
rm -f "$out"/bot/*.db "$out"/bot/*.db-* "$out/bot/.lock"
wait
echo "behaviour-snapshot: $(find "$out/dumps" -type f | wc -l) dumps, $(find "$out/shots" -type f | wc -l) screenshots, the bot's rows in $out"
