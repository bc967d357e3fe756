#!/usr/bin/env bash
# scripts/cross.sh arm64|armhf [--all]
# scripts/cross.sh android-arm64 [--assets ARCHIVE]   (scripts/android-native.sh: the library an
#                                                      app ships, built as the NDK would build it)
# Builds ironvale for a phone's processor with Debian's cross compiler, warnings as errors, into
# build-arm64/ or build-armhf/: the engine, the game, the runner (build-<arch>/ironvale-sim), the
# bot and the tests below, then runs those tests under qemu-user through ctest. armhf is the 32-bit
# one: 32-bit long, size_t, pointers and time_t. Both have an unsigned char.
# Installs what it lacks first (scripts/packages-cross.txt). Uses ccache when it is installed.
# Exits non-zero when the build or a test fails; ends with ctest's summary.
#
# The test command runs both, so each runs the tests where a processor's differences can show,
# and costs a few minutes on two cores:
#   arm64  the store, the save's state, the engine, the forge's rules, the script reader and the
#          runner's contract (a char read as a byte, alignment, the seeded random numbers)
#   armhf  those, and the scenarios of whole games and the bot, whose counters, clock and sizes
#          run into what 32 bits hold
# --all builds everything that needs no window and no JVM (the bot, the benchmarks, the desktop's
# manifest test, every test area) and runs all of it. Never run here: the tests of the build itself
# (labels, parts), which check CMake's registration and a native configuration, and the store's
# kill test, whose kills must land within 50 ms of a child's start, sooner than an emulated child
# on a busy machine reaches its frames; the native builds run them.
set -euo pipefail
if [ "${1:-}" = android-arm64 ]; then
    exec "$(dirname "${BASH_SOURCE[0]}")/android-native.sh" "${@:2}"
fi
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

arch=${1:-}
all=false
[ "${2:-}" = "--all" ] && all=true
case "$arch" in
arm64) triplet=aarch64-linux-gnu ;;
armhf) triplet=arm-linux-gnueabihf ;;
*)
    echo "usage: scripts/cross.sh arm64|armhf [--all], or scripts/cross.sh android-arm64 [--assets ARCHIVE]" >&2
    exit 2
    ;;
esac
dir=build-$arch

# The target's libraries come from Debian's multiarch: dpkg must know the architecture before
# apt can find them.
if command -v dpkg >/dev/null 2>&1 && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    echo "cross: adding the $arch architecture to dpkg"
    "${as_root[@]}" dpkg --add-architecture "$arch"
fi
wanted=$(mktemp)
trap 'rm -f "$wanted"' EXIT
sed -e "s/ARCH/$arch/g" -e "s/TRIPLET/$triplet/g" "$IRONVALE_ROOT/scripts/packages-cross.txt" >"$wanted"
ensure_packages "$wanted"

launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
jobs=$(build_jobs)

targets=(ironvale-sim ironvale-bot store_test store_access_test store_key_test state_tests engine_tests
    forge_tests sim_parsing_test sim_runner_test)
labels='store|state|engine|forge|sim_unit|sim_contract'
if [ "$arch" = armhf ]; then
    targets+=(bot_tests sim_scenario_test sim_opening_test sim_book_test sim_market_test)
    labels+='|sim_scenario|bot'
fi
selection=(-L "^($labels)\$" -LE '^benchmark$' -E '^(store_bench|StoreKillTest\..*)$')
if $all; then
    targets=(all)
    selection=(-LE '^(labels|parts)$' -E '^StoreKillTest\.')
fi

echo "=== cross $arch: building $dir"
configure_build "$dir" -DCMAKE_TOOLCHAIN_FILE="$IRONVALE_ROOT/cmake/toolchains/$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DIRONVALE_TESTS=ON -DIRONVALE_WERROR=ON \
    -DIRONVALE_DESKTOP=OFF -DIRONVALE_ANDROID=OFF -DIRONVALE_WINDOW_TESTS=OFF "${launcher[@]}"
cmake --build "$IRONVALE_ROOT/$dir" -j "$jobs" --target "${targets[@]}"

echo "=== cross $arch: testing under $(grep -E '^IRONVALE_CROSS_EMULATOR:' "$IRONVALE_ROOT/$dir/CMakeCache.txt" | cut -d= -f2)"
cd "$IRONVALE_ROOT/$dir"
ctest --output-on-failure -j "$jobs" "${selection[@]}"
