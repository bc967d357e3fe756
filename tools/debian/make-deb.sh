#!/usr/bin/env bash
# Packs a built desktop game into a Debian package: the program, its generated pictures and
# sounds, a desktop entry, icons in the icon theme's sizes, AppStream metadata, a manual page and
# the package's documents.
#
#   tools/debian/make-deb.sh BUILD_DIR OUT_DIR     # prints the package's path
#
# BUILD_DIR holds a built `ironvale` and its `assets`; needs dpkg-dev, ImageMagick and binutils.
# The program finds its pictures beside itself: it lives in /usr/lib/games/ironvale with a link
# `assets` to /usr/share/games/ironvale/assets, and /usr/games/ironvale links to it. Every link is
# relative, so the package unpacked anywhere (dpkg-deb -x) runs from there too.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)

version=$(sed -n 's/^project(ironvale VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
# A fixed date for the release and the documents: the commit's, so the same tree packs the same.
stamp=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
day=$(date -u -d "@$stamp" +%Y-%m-%d)

[ -x "$build/ironvale" ] && [ -d "$build/assets" ] || { echo "make-deb: no built ironvale with its assets in $build" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
pkg=$stage/ironvale
umask 022
mkdir -p "$pkg/DEBIAN" "$pkg/usr/games" "$pkg/usr/lib/games/ironvale" "$pkg/usr/share/games/ironvale" \
    "$pkg/usr/share/applications" "$pkg/usr/share/metainfo" "$pkg/usr/share/man/man6" "$pkg/usr/share/doc/ironvale"

install -m 755 "$build/ironvale" "$pkg/usr/lib/games/ironvale/ironvale"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$pkg/usr/lib/games/ironvale/ironvale"
ln -s ../lib/games/ironvale/ironvale "$pkg/usr/games/ironvale"
# The pictures and sounds only: the generator's tables stay in the build.
(cd "$build/assets" && find . -type f \( -name '*.png' -o -name '*.mp3' \) -print0 |
    xargs -0 -I{} install -D -m 644 {} "$pkg/usr/share/games/ironvale/assets/{}")
ln -s ../../../share/games/ironvale/assets "$pkg/usr/lib/games/ironvale/assets"

install -m 644 "$here/com.ironvale.game.desktop" "$pkg/usr/share/applications/"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$day/" "$here/com.ironvale.game.metainfo.xml" \
    >"$pkg/usr/share/metainfo/com.ironvale.game.metainfo.xml"
sed -e "s/@VERSION@/$version/" "$here/ironvale.6" | gzip -9n >"$pkg/usr/share/man/man6/ironvale.6.gz"
install -m 644 "$here/copyright" "$pkg/usr/share/doc/ironvale/copyright"
printf 'ironvale (%s) unstable; urgency=medium\n\n  * A build of the game, packed by tools/debian/make-deb.sh.\n\n -- ironvale works <games@ironvale.invalid>  %s\n' \
    "$version" "$(date -u -R -d "@$stamp")" | gzip -9n >"$pkg/usr/share/doc/ironvale/changelog.gz"

# The icon: the best weapon, centred on a square of the icon theme's every size.
for size in 16 22 24 32 48 64 128 256 512; do
    dir=$pkg/usr/share/icons/hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    convert "$build/assets/weapon/weapon33.png" -background none -gravity center -resize "${size}x${size}" \
        -extent "${size}x${size}" -strip "PNG32:$dir/ironvale.png"
    chmod 644 "$dir/ironvale.png"
done

# Linked libraries as dpkg-shlibdeps finds them, and the ones the program opens itself when the
# window, the first sound or the first notice needs them (SDL2 and its mixer and font parts).
shlibs=$(cd "$stage" && mkdir -p debian && touch debian/control &&
    dpkg-shlibdeps -O -e "$pkg/usr/lib/games/ironvale/ironvale" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
installed=$(du -sk --exclude=DEBIAN "$pkg" | cut -f1)
cat >"$pkg/DEBIAN/control" <<CONTROL
Package: ironvale
Version: $version
Architecture: $arch
Maintainer: ironvale works <games@ironvale.invalid>
Installed-Size: $installed
Depends: $shlibs, libsdl2-2.0-0, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, fonts-dejavu-core
Recommends: fonts-noto-cjk, libegl-mesa0, libgl1-mesa-dri
Section: games
Priority: optional
Homepage: https://ironvale.invalid/
Description: casual game: keep a blacksmith's forge and merge weapons
 Each tap on the make button spends a point of stamina and puts a hammer on
 the board; five strokes later a weapon comes out. Drag a weapon onto another
 of the same level and they merge into one of the next level, up to level 33.
 Gold buys upgrades in the market; a collection book shows what was found.
 In Korean, Japanese and English.
CONTROL
(cd "$pkg" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
find "$pkg" -exec touch -h -d "@$stamp" {} +
deb=$out/ironvale_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$pkg" "$deb" >/dev/null
echo "$deb"
