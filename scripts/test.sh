#!/usr/bin/env bash
# Sets up this machine, then builds and runs every test in three configurations, warnings as errors
# and every optional part required (a missing package fails the configuration). Each is a workflow
# preset of CMakePresets.json (configure, build, test), which can also be run alone:
# `cmake --workflow --preset asan`.
#   release  build/       Release (what users and benchmarks run), every test and a brief run of each benchmark
#   asan     build-asan/  clang, AddressSanitizer + UndefinedBehaviorSanitizer, every test; the same build
#                         has libFuzzer's coverage, so it also gives the fuzz targets, each then run briefly
#                         from its seed corpus
#   tsan     build-tsan/  ThreadSanitizer, the threaded tests (those labelled thread...) and what they run
# Exits non-zero when any build or test fails; ends with ctest's summary of each configuration.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

started=$SECONDS
ensure_packages
# The presets leave the number of jobs to these, so that a shared or small machine is not swamped.
jobs=$(build_jobs)
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failed=0

# run_workflow PRESET DIR: configures, builds and tests DIR through the workflow preset.
run_workflow() {
    local preset=$1 dir=$2
    forget_other_generator "$dir"
    echo "=== $preset: building and testing $dir"
    if ! (cd "$IRONVALE_ROOT" && cmake --workflow --preset "$preset") 2>&1 | tee "$logs/$preset.full"; then
        failed=1
    fi
    grep -E -A 1000 '^[0-9]+% tests passed|^No tests were found' "$logs/$preset.full" >"$logs/$preset" ||
        echo "$preset: the build failed, or ctest printed no summary" >"$logs/$preset"
}

# Each fuzz target for a short fixed time from its committed seed corpus (fuzz/corpus/). New inputs
# go to build-asan/found/, findings to build-asan/findings/; hours of it: see README.
fuzz_seconds=${IRONVALE_FUZZ_SECONDS:-20}
run_fuzzing() {
    local dir=$IRONVALE_ROOT/build-asan target
    : >"$logs/fuzz"
    for target in script store game picture; do
        local found="$dir/found/$target" findings="$dir/findings"
        if [ ! -x "$dir/fuzz_$target" ]; then
            echo "fuzz_$target: not built" >>"$logs/fuzz"
            failed=1
            continue
        fi
        mkdir -p "$found" "$findings"
        echo "=== fuzz: $target for ${fuzz_seconds}s"
        if "$dir/fuzz_$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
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

run_workflow release build
run_workflow asan build-asan
run_fuzzing
run_workflow tsan build-tsan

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

# --- Android: the library an app ships, built as the NDK would (only the NDK's kinds of libraries,
# Debian's arm64 cross compiler) with the assets from the archive an app project packages, and
# read back: its exports, what it needs, its 16 KB pages. About a minute on two cores. ---
run_android() {
    local archive=$IRONVALE_ROOT/build/android-assets.zip
    echo "=== android-arm64"
    if ! { "$IRONVALE_ROOT/scripts/android-assets.sh" --build "$IRONVALE_ROOT/build" "$archive" &&
        "$IRONVALE_ROOT/scripts/cross.sh" android-arm64 --assets "$archive"; } 2>&1 | tee "$logs/android-arm64.full"; then
        failed=1
    fi
    grep -E '^android(-assets| library):' "$logs/android-arm64.full" >"$logs/android-arm64" ||
        echo "android-arm64: the build failed (nothing was checked)" >"$logs/android-arm64"
}
run_android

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
    # The page's benchmark, briefly: the first frame over a phone's link and the heap (printed).
    if ! (cd "$IRONVALE_ROOT/tests/web" && npm run --silent bench -- 3) >>"$logs/web.full" 2>&1; then
        echo "web: the benchmark did not run to its end" >>"$logs/web.full"
        failed=1
    fi
    grep -E '^# (tests|pass|fail|duration_ms) |first frame|first paint|heap after|^not ok|benchmark did not' "$logs/web.full" >"$logs/web" ||
        echo "web: the tests printed no summary" >"$logs/web"
}
run_web

# failed_output LOG...: what each test that failed printed (ctest's output on failure), from its
# own "[ RUN" line and without googletest's frame, lines cut to 240 characters and a long block to
# its first 25 and last 15 lines: the end of the log then says why, not only which test.
failed_output() {
    awk '
        function show(   i, from) {
            if (!open) return
            from = 1
            for (i = 1; i <= n; ++i) if (line[i] ~ /^\[ RUN/) { from = i; break }
            print "### " head
            for (i = from; i <= n; ++i) {
                if (n - from >= 40 && i == from + 25) { print "    [...]"; i = n - 15; continue }
                print "    " substr(line[i], 1, 240)
            }
            open = 0
        }
        /^ *Start +[0-9]+: |^ *[0-9]+\/[0-9]+ Test +#[0-9]+: |^[0-9]+% tests passed/ { show() }
        /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .*(\*\*\*|Not Run)/ {
            head = $0; sub(/^ */, "", head); gsub(/ \.\.\.+ */, " ", head); open = 1; n = 0; next
        }
        # googletest'"'"'s frame around a single test says nothing the head does not
        open && !/^$|^\[(----------|==========)\]|^\[  PASSED  \] 0 tests|^\[  FAILED  \] 1 test, listed below| 1 FAILED TEST$/ {
            line[++n] = $0
        }
        END { show() }
    ' "$@"
}

echo
for name in release asan fuzz tsan cross-arm64 cross-armhf android-arm64 web; do
    echo "--- $name"
    cat "$logs/$name"
done
for name in release asan tsan cross-arm64 cross-armhf; do
    [ -f "$logs/$name.full" ] || continue
    details=$(failed_output "$logs/$name.full")
    [ -z "$details" ] || printf -- '--- what the failed tests of %s printed\n%s\n' "$name" "$details"
done
# How long it took, for play.sh to tell the next developer.
minutes=$(( (SECONDS - started + 30) / 60 ))
echo "$minutes minutes on $(nproc) cores ($jobs jobs), $(date -u +%Y-%m-%d)" >"$IRONVALE_ROOT/build/test-duration.txt" || true
echo "The test command took $minutes minutes."
if [ "$failed" -ne 0 ]; then
    echo "FAILED"
    exit 1
fi
echo "All tests passed."
