#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the pictures in data/: every hicolor PNG has the size its folder
# names, the window icon and the toolbar glyphs are 16-colour palette PNGs
# with transparency at their exact sizes, and the scalable icon is an SVG.
# Usage: check-images.sh DATA_DIR
set -uo pipefail
data=$1
if ! command -v file >/dev/null 2>&1; then
  echo "SKIPPED: file is not installed (scripts/install-deps.sh check)"
  exit 77
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect PATH WIDTH HEIGHT sixteen|any
expect() {
  local path=$data/$1 w=$2 h=$3 colours=$4 desc
  [[ -f $path ]] || { fail "$1 is missing"; return; }
  desc=$(file -b "$path")
  [[ $desc == "PNG image data, $w x $h, "* ]] || fail "$1 should be a ${w}x$h PNG: $desc"
  if [[ $colours == sixteen ]]; then
    # A palette of at most 4 bits holds at most 16 colours.
    [[ $desc =~ ", "[124]"-bit colormap" ]] || fail "$1 should be a palette PNG of 16 colours at most: $desc"
    grep -q tRNS "$path" || fail "$1 has no transparent colour"
  fi
}

for size in 16 22 24 48 64 128 256; do
  expect icons/hicolor/${size}x$size/apps/tovlets.png "$size" "$size" any
done
expect icons/hicolor/32x32/apps/tovlets.png 32 32 sixteen
expect glyphs/play.png 17 17 sixteen
expect glyphs/quit.png 20 20 sixteen
expect glyphs/humans.png 24 24 sixteen

for svg in icons/tovlets.svg glyphs/play.svg glyphs/quit.svg glyphs/humans.svg; do
  desc=$(file -b "$data/$svg")
  [[ $desc == SVG* ]] || fail "$svg should be an SVG picture: $desc"
done
# The icon theme scales the SVG into any square; a non-square one is squeezed.
grep -q 'viewBox="0 0 32 32"' "$data/icons/tovlets.svg" || fail "icons/tovlets.svg should have a square 32x32 view box"

[[ $failures -eq 0 ]] && echo "all pictures as expected"
exit $((failures > 0))
