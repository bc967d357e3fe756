#!/usr/bin/env bash
# Sets up this machine, then builds and runs every test in three configurations, warnings as errors:
#   build/       Release (what users and benchmarks run), every test and a brief run of each benchmark
#   build-asan/  AddressSanitizer + UndefinedBehaviorSanitizer, every test
#   build-tsan/  ThreadSanitizer, the threaded tests (those labelled thread...)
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
    if ! configure_build "$dir" -DIRONVALE_TESTS=ON -DIRONVALE_WERROR=ON "$@" || ! cmake --build "$IRONVALE_ROOT/$dir" -j "$jobs"; then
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

run_configuration plain build "" -- -DCMAKE_BUILD_TYPE=Release -DIRONVALE_SANITIZE=
run_configuration asan build-asan "" -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIRONVALE_SANITIZE=address
run_configuration tsan build-tsan "-L thread" -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIRONVALE_SANITIZE=thread

echo
for name in plain asan tsan; do
    echo "--- $name"
    cat "$logs/$name"
done
if [ "$failed" -ne 0 ]; then
    echo "FAILED"
    exit 1
fi
echo "All tests passed."
