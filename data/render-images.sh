#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG pictures from their SVG drawings. The PNGs are committed, so
# a build never needs this; run it after changing an SVG (needs rsvg-convert
# from librsvg2-bin and ImageMagick).
set -euo pipefail
cd "$(dirname "$0")"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing: apt-get install librsvg2-bin" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# 16 colours at most, in a palette PNG, with a hard-edged transparency: the
# window icon and the toolbar glyphs keep the look of small 16-colour bitmaps.
sixteen() {
  /usr/bin/convert "$1" -channel A -threshold 50% +channel -dither None -colors 16 \
    -strip -define png:exclude-chunks=date,time \
    -define png:bit-depth=4 -define png:color-type=3 "PNG8:$2"
}

for size in 16 22 24 32 48 64 128 256; do
  dir=icons/hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  if [[ $size == 32 ]]; then
    rsvg-convert -w 32 -h 32 icons/tovlets.svg -o "$tmp/icon32.png"
    sixteen "$tmp/icon32.png" "$dir/tovlets.png"
  else
    rsvg-convert -w "$size" -h "$size" icons/tovlets.svg -o "$dir/tovlets.png"
  fi
done

for glyph in play quit humans; do
  rsvg-convert "glyphs/$glyph.svg" -o "$tmp/$glyph.png"
  sixteen "$tmp/$glyph.png" "glyphs/$glyph.png"
  # Twice as fine, for screens scaled above 1.
  rsvg-convert -z 2 "glyphs/$glyph.svg" -o "$tmp/$glyph@2x.png"
  sixteen "$tmp/$glyph@2x.png" "glyphs/$glyph@2x.png"
done
