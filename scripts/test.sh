#!/usr/bin/env bash
# Sets up this machine, then builds and runs every test in three configurations, warnings as errors
# and every optional part required (a missing package fails the configuration):
#   build/       Release (what users and benchmarks run), every test and a brief run of each benchmark
#   build-asan/  AddressSanitizer + UndefinedBehaviorSanitizer, every test
#   build-tsan/  ThreadSanitizer, the threaded tests (those labelled thread...)
#   build-fuzz/  clang, libFuzzer: each fuzz target briefly from its seed corpus
# Exits non-zero when any build or test fails; ends with ctest's summary of each configuration.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ensure_packages
jobs=$(build_jobs)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failed=0

# run_configuration NAME DIR CTEST-SELECTION -- CMAKE OPTIONS...
run_configuration() {
    local name=$1 dir=$2 selection=$3
    shift 4
    echo "=== $name: building $dir"
    if ! configure_build "$dir" -DIRONVALE_TESTS=ON -DIRONVALE_WERROR=ON -DIRONVALE_DESKTOP=ON \
        -DIRONVALE_ANDROID=ON -DIRONVALE_WINDOW_TESTS=ON "$@" || ! cmake --build "$IRONVALE_ROOT/$dir" -j "$jobs"; then
        echo "$name: the build failed" >"$logs/$name"
        failed=1
        return
    fi
    echo "=== $name: testing"
    # shellcheck disable=SC2086 # the selection is a list of ctest options
    if ! (cd "$IRONVALE_ROOT/$dir" && ctest --output-on-failure -j "$jobs" $selection) 2>&1 | tee "$logs/$name.full"; then
        failed=1
    fi
    grep -E -A 1000 '^[0-9]+% tests passed|^No tests were found' "$logs/$name.full" >"$logs/$name" ||
        echo "$name: ctest printed no summary" >"$logs/$name"
}

# Each fuzz target for a short fixed time from its committed seed corpus (fuzz/corpus/), in a build
# folder of its own that holds only the fuzz targets and the libraries they need, built by clang.
# New inputs go to build-fuzz/found/, findings to build-fuzz/findings/; hours of it: see README.
fuzz_seconds=${IRONVALE_FUZZ_SECONDS:-20}
run_fuzzing() {
    local dir=build-fuzz target
    echo "=== fuzz: building $dir"
    if ! command -v clang++ >/dev/null 2>&1 ||
        ! configure_build "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DIRONVALE_TESTS=OFF \
            -DIRONVALE_WERROR=ON -DIRONVALE_SANITIZE=fuzzer ||
        ! cmake --build "$IRONVALE_ROOT/$dir" -j "$jobs" --target fuzz_script fuzz_store fuzz_game fuzz_picture; then
        echo "fuzz: the build failed" >"$logs/fuzz"
        failed=1
        return
    fi
    : >"$logs/fuzz"
    for target in script store game picture; do
        local found="$IRONVALE_ROOT/$dir/found/$target" findings="$IRONVALE_ROOT/$dir/findings"
        mkdir -p "$found" "$findings"
        echo "=== fuzz: $target for ${fuzz_seconds}s"
        if "$IRONVALE_ROOT/$dir/fuzz_$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
            -artifact_prefix="$findings/$target-" "$found" "$IRONVALE_ROOT/fuzz/corpus/$target" \
            >"$logs/fuzz-$target" 2>&1; then
            echo "fuzz_$target: $(grep -E -o 'stat::number_of_executed_units: *[0-9]+' "$logs/fuzz-$target" |
                grep -E -o '[0-9]+$') runs in ${fuzz_seconds}s, no finding" >>"$logs/fuzz"
        else
            tail -n 40 "$logs/fuzz-$target"
            echo "fuzz_$target: FOUND A FAULT (the input is in $findings)" >>"$logs/fuzz"
            failed=1
        fi
    done
}

run_configuration plain build "" -- -DCMAKE_BUILD_TYPE=Release -DIRONVALE_SANITIZE=
run_configuration asan build-asan "" -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIRONVALE_SANITIZE=address
run_configuration tsan build-tsan "-L thread" -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIRONVALE_SANITIZE=thread
run_fuzzing

# --- ARM: the headless game and its tests built for arm64 and 32-bit ARM (armhf) and run under
# qemu-user, each by scripts/cross.sh into build-arm64/ and build-armhf/ ---
run_cross() {
    local name=cross-$1
    echo "=== $name"
    if ! "$IRONVALE_ROOT/scripts/cross.sh" "$1" 2>&1 | tee "$logs/$name.full"; then
        failed=1
    fi
    grep -E -A 1000 '^[0-9]+% tests passed|^No tests were found' "$logs/$name.full" >"$logs/$name" ||
        echo "$name: the build failed (no test ran)" >"$logs/$name"
}
run_cross arm64
run_cross armhf

# --- The web page (hosts/web): built to WebAssembly from the plain build's assets, then tested in
# Debian's Chromium against the plain build's runner (tests/web). A few minutes on two cores.
run_web() {
    echo "=== web: building build-web and testing it in Chromium"
    if ! IRONVALE_WEB_NATIVE="$IRONVALE_ROOT/build" IRONVALE_WERROR=ON "$IRONVALE_ROOT/scripts/web.sh" --build \
        >"$logs/web.full" 2>&1; then
        tail -n 40 "$logs/web.full"
        echo "web: the build failed" >"$logs/web"
        failed=1
        return
    fi
    if ! (cd "$IRONVALE_ROOT/tests/web" && npm ci --no-audit --no-fund --loglevel=error &&
        IRONVALE_SIM="$IRONVALE_ROOT/build/ironvale-sim" npm test) >>"$logs/web.full" 2>&1; then
        grep -E -B 2 -A 30 '^not ok' "$logs/web.full" | head -n 120
        failed=1
    fi
    grep -E '^# (tests|pass|fail|duration_ms) |first frame|^not ok' "$logs/web.full" >"$logs/web" ||
        echo "web: the tests printed no summary" >"$logs/web"
}
run_web

echo
for name in plain asan tsan fuzz cross-arm64 cross-armhf web; do
    echo "--- $name"
    cat "$logs/$name"
done
if [ "$failed" -ne 0 ]; then
    echo "FAILED"
    exit 1
fi
echo "All tests passed."
