#!/usr/bin/env bash
# scripts/cross.sh arm64|armhf
# Builds ironvale for a phone's processor with Debian's cross compiler, warnings as errors, into
# build-arm64/ or build-armhf/: the engine, the game, the runner (build-<arch>/ironvale-sim), the
# bot and every test that needs no window and no JVM. Then runs those tests under qemu-user
# through ctest. armhf is the 32-bit one: 32-bit long, size_t, pointers and time_t.
# Installs what it lacks first (scripts/packages-cross.txt). Uses ccache when it is installed.
# Exits non-zero when the build or a test fails; ends with ctest's summary.
#
# Not run here: the tests of the build itself (labels, parts), which check CMake's registration
# and a native configuration, and which the native build runs already.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

arch=${1:-}
case "$arch" in
arm64) triplet=aarch64-linux-gnu ;;
armhf) triplet=arm-linux-gnueabihf ;;
*)
    echo "usage: scripts/cross.sh arm64|armhf" >&2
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

echo "=== cross $arch: building $dir"
configure_build "$dir" -DCMAKE_TOOLCHAIN_FILE="$IRONVALE_ROOT/cmake/toolchains/$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DIRONVALE_TESTS=ON -DIRONVALE_WERROR=ON \
    -DIRONVALE_DESKTOP=OFF -DIRONVALE_ANDROID=OFF -DIRONVALE_WINDOW_TESTS=OFF "${launcher[@]}"
cmake --build "$IRONVALE_ROOT/$dir" -j "$jobs"

echo "=== cross $arch: testing under $(grep -E '^IRONVALE_CROSS_EMULATOR:' "$IRONVALE_ROOT/$dir/CMakeCache.txt" | cut -d= -f2)"
cd "$IRONVALE_ROOT/$dir"
ctest --output-on-failure -j "$jobs" -LE '^(labels|parts)$'
