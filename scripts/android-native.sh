#!/usr/bin/env bash
# scripts/android-native.sh [--assets ARCHIVE]
# Shows that the Android library builds with only what the NDK offers, here, without the NDK:
# Debian's arm64 cross compiler (cmake/toolchains/android-arm64.cmake, which sets ANDROID as the
# NDK's toolchain does) and a find root, build-android-arm64/ndk-root, holding only the kinds of
# headers and libraries the NDK's sysroot has (jni.h, the log library, EGL, OpenGL ES 2), taken
# from Debian's packages; libc is the compiler's own. SQLite is a static library built for the
# ABI, as the README's build by hand allows; stb_image.h the one header. It builds everything the
# configuration holds (ironvale_android, the Java copies and, with --assets, the assets unpacked
# from the archive scripts/android-assets.sh writes), warnings as errors, then reads the library
# back with readelf: it exports JNI_OnLoad alone, needs only libraries a phone has, and its
# segments are aligned for 16 KB pages. Exits non-zero when the build or a check fails.
# Installs what it lacks first (scripts/packages-android.txt). Also: scripts/cross.sh android-arm64.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

archive=""
if [ "${1:-}" = "--assets" ]; then
    archive=$(realpath "${2:?--assets needs the archive}")
elif [ $# -gt 0 ]; then
    echo "usage: scripts/android-native.sh [--assets ARCHIVE]" >&2
    exit 2
fi
dir=$IRONVALE_ROOT/build-android-arm64
triplet=aarch64-linux-gnu

if command -v dpkg >/dev/null 2>&1 && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    echo "android-native: adding the arm64 architecture to dpkg"
    "${as_root[@]}" dpkg --add-architecture arm64
fi
ensure_packages "$IRONVALE_ROOT/scripts/packages-android.txt"

# --- the find root: what the NDK's sysroot has, and nothing else (copies keep their times, so an
# unchanged build stays built) ---
root=$dir/ndk-root
rm -rf "$root" "$dir/sqlite"
mkdir -p "$root/usr/include/android" "$root/usr/lib" "$dir/sqlite"
cp -p /usr/include/android/nativehelper/jni.h "$root/usr/include/"
cp -p /usr/include/android/android/log.h "$root/usr/include/android/"
cp -rp /usr/include/EGL /usr/include/GLES2 /usr/include/KHR "$root/usr/include/"
for library in liblog.so:/usr/lib/$triplet/android/liblog.so libEGL.so:/usr/lib/$triplet/libEGL.so \
    libGLESv2.so:/usr/lib/$triplet/libGLESv2.so; do
    ln -s "${library#*:}" "$root/usr/lib/${library%%:*}"
done
cp -p /usr/include/sqlite3.h /usr/lib/$triplet/libsqlite3.a "$dir/sqlite/"

launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
assets=(-DIRONVALE_ASSET_ARCHIVE=)
[ -z "$archive" ] || assets=(-DIRONVALE_ASSET_ARCHIVE="$archive")

echo "=== android-native: configuring and building build-android-arm64 with only the NDK's kinds of libraries"
configure_build build-android-arm64 -DCMAKE_TOOLCHAIN_FILE="$IRONVALE_ROOT/cmake/toolchains/android-arm64.cmake" \
    -DIRONVALE_NDK_ROOT="$root" -DCMAKE_BUILD_TYPE=Release -DIRONVALE_WERROR=ON -DIRONVALE_ANDROID=ON \
    -DIRONVALE_STB_INCLUDE_DIR=/usr/include/stb \
    -DSQLite3_INCLUDE_DIR="$dir/sqlite" -DSQLite3_LIBRARY="$dir/sqlite/libsqlite3.a" \
    "${assets[@]}" "${launcher[@]}"
cmake --build "$dir" -j "$(build_jobs)"

library=$dir/hosts/android/libironvale.so
"$IRONVALE_ROOT/scripts/check-android-library.sh" "$triplet-readelf" "$library"
if [ -n "$archive" ] && [ ! -f "$dir/assets/.generated" ]; then
    echo "android-native: FAILED: the assets of $archive were not unpacked into $dir/assets" >&2
    exit 1
fi
