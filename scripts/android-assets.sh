#!/usr/bin/env bash
# scripts/android-assets.sh [--build DIR] [ARCHIVE]
# Writes the archive of the game's generated pictures and sounds that the Android project packages
# (default android/ironvale-assets.zip, where android/app/build.gradle looks first), so that a
# studio's Windows or macOS machine needs no desktop toolchain: run this once on Linux (or take
# the archive from a Linux build machine) and copy it there. The generator is the build's own
# (tools/assetgen); it is built in build-android-assets/ for this machine, or, with --build, the
# already configured build DIR (such as build/) makes the assets. Installs what the generator
# needs first (scripts/packages.txt). The archive holds the assets folder as the game names it,
# files in a fixed order.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

build=""
if [ "${1:-}" = "--build" ]; then
    build=$(realpath "${2:?--build needs a build folder}")
    shift 2
fi
archive=$(realpath -m "${1:-$IRONVALE_ROOT/android/ironvale-assets.zip}")

if [ -z "$build" ]; then
    ensure_packages
    build=$IRONVALE_ROOT/build-android-assets
    launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    configure_build build-android-assets -DCMAKE_BUILD_TYPE=Release -DIRONVALE_TESTS=OFF \
        -DIRONVALE_DESKTOP=ON -DIRONVALE_ANDROID=OFF -DIRONVALE_WINDOW_TESTS=OFF "${launcher[@]}"
fi
# The Android app's own set: the desktop's pictures, with the notice about uninstalling the app.
cmake --build "$build" -j "$(build_jobs)" --target ironvale_android_assets
assets=$build/assets-android

# The tables the generator leaves beside the pictures, and its stamp, are not the game's.
list=$(mktemp)
trap 'rm -f "$list" "$archive.partial"' EXIT
(cd "$assets" && find . -type f ! -name '*.tsv' ! -name '.generated' | sed 's|^\./||' | LC_ALL=C sort) >"$list"
if [ ! -s "$list" ]; then
    echo "android-assets: $assets holds no assets" >&2
    exit 1
fi
mkdir -p "$(dirname "$archive")"
(cd "$assets" && cmake -E tar cf "$archive.partial" --format=zip --mtime="2000-01-01 00:00:00" --files-from="$list")
mv "$archive.partial" "$archive"
echo "android-assets: wrote $archive ($(wc -l <"$list") files from $assets)"
