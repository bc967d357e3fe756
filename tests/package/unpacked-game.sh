#!/usr/bin/env bash
# The Debian package as a player gets it, proven without installing it: packed from the build,
# its desktop entry and AppStream metadata validated, then unpacked into a scratch folder and the
# game run from there. The unpacked program must draw the forge exactly as the build's own
# program does: it found its pictures through the package's links, not the build's.
#
#   tests/package/unpacked-game.sh SOURCE_DIR BUILD_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1 build=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/root"
deb=$("$source_dir/tools/debian/make-deb.sh" "$build" "$scratch")
dpkg-deb -x "$deb" "$scratch/root"

desktop-file-validate "$scratch/root/usr/share/applications/com.ironvale.game.desktop"
appstreamcli validate --no-net --pedantic "$scratch/root/usr/share/metainfo/com.ironvale.game.metainfo.xml"
for size in 16 22 24 32 48 64 128 256 512; do
    icon=$scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/ironvale.png
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || { echo "icon $icon is not ${size}x${size}" >&2; exit 1; }
done

shot() {
    "$1" --screenshot "$2" --script "$source_dir/tools/screens/05-forge-busy.script" --start forge \
        --time 1700000000 --lang en --window 450x800 >/dev/null
}
shot "$scratch/root/usr/games/ironvale" "$scratch/unpacked.png"
shot "$build/ironvale" "$scratch/build.png"
if ! cmp -s "$scratch/unpacked.png" "$scratch/build.png"; then
    echo "the unpacked game drew another forge than the build's program (its pictures missing?)" >&2
    exit 1
fi
echo "package: $(basename "$deb") unpacked and played: the same forge as the build's"
