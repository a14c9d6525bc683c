#!/bin/sh
# Renders the hicolor PNGs and the Windows ICO from vorn-download.svg; run it after editing the SVG
# and commit what it writes. Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
set -eu
cd "$(dirname "$0")"

for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert --width "$size" --height "$size" vorn-download.svg \
    --output "hicolor/${size}x${size}/apps/vorn-download.png"
done

# 256 px is stored PNG-compressed (-r), as Windows expects; the small sizes as plain bitmaps.
icotool --create --output vorn-download.ico \
  hicolor/16x16/apps/vorn-download.png hicolor/24x24/apps/vorn-download.png \
  hicolor/32x32/apps/vorn-download.png hicolor/48x48/apps/vorn-download.png \
  --raw=hicolor/256x256/apps/vorn-download.png
