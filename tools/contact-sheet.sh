#!/usr/bin/env bash
# Photographs every screen of the game in Korean, Japanese and English with the build's own
# screenshot mode (off-screen, no display needed) and lays each language out as one contact sheet.
#
#   tools/contact-sheet.sh [BUILD_DIR] [OUT_DIR]     # defaults: build, docs
#
# Each screen is a runner script in tools/screens/; its second line names the scene it starts
# from ("# start: app" or "# start: forge"). Needs ImageMagick's montage and the DejaVu fonts for the
# labels (both in scripts/packages.txt).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
out=${2:-$here/../docs}
mkdir -p "$out"
command -v montage >/dev/null || { echo "contact-sheet: ImageMagick's montage is missing (apt-get install imagemagick)" >&2; exit 1; }
# A font file, not a name: ImageMagick's default font names a PostScript font a fresh machine lacks.
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -r "$font" ] || { echo "contact-sheet: the label font $font is missing (apt-get install fonts-dejavu-core)" >&2; exit 1; }
# IRONVALE_SHOTS=DIR keeps the full-size screenshots there.
if [ -n "${IRONVALE_SHOTS:-}" ]; then shots=$IRONVALE_SHOTS; mkdir -p "$shots"; else shots=$(mktemp -d); trap 'rm -rf "$shots"' EXIT; fi

for lang in ko ja en; do
  for script in "$here"/screens/*.script; do
    name=$(basename "$script" .script)
    start=$(sed -n 's/^# start: *//p' "$script")
    "$build/ironvale" --screenshot "$shots/$lang-$name.png" --script "$script" --start "${start:-forge}" \
        --time 1700000000 --lang "$lang" --window 450x800 >/dev/null &
    while [ "$(jobs -r | wc -l)" -ge 4 ]; do sleep 0.1; done
  done
done
wait

for lang in ko ja en; do
  labels=()
  for shot in "$shots/$lang"-[0-9]*.png; do
    labels+=(-label "$(basename "$shot" .png | sed "s/^$lang-[0-9]*-//")" "$shot")
  done
  # Five screens a row, each at 200 x 356 pixels, in a palette of 256 colours (dithered, so the
  # gradients keep their hue) to keep the sheet small.
  montage "${labels[@]}" -tile 5x -geometry 200x356+6+6 -background '#1e1a18' -fill '#f0e6d2' \
      -font "$font" -pointsize 15 -title "ironvale ($lang)" "$shots/sheet-$lang.png"
  convert "$shots/sheet-$lang.png" -strip -dither FloydSteinberg -colors 256 "PNG8:$out/contact-sheet-$lang.png"
  echo "contact-sheet: $out/contact-sheet-$lang.png ($(stat -c %s "$out/contact-sheet-$lang.png") bytes)"
done
