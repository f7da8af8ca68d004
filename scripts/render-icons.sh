#!/usr/bin/env bash
# Renders the PNG icons from their SVG drawings (rsvg-convert, Debian package librsvg2-bin).
# The PNGs are committed, so building needs no renderer; run this after editing a drawing.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 32 48 256; do
  rsvg-convert -w $size -h $size org.veltrano.Veltrano.svg -o org.veltrano.Veltrano-$size.png
  # The 16-pixel document has a drawing of its own, pixel by pixel.
  asm=org.veltrano.Veltrano-asm.svg
  [ $size -eq 16 ] && asm=org.veltrano.Veltrano-asm-16.svg
  rsvg-convert -w $size -h $size $asm -o org.veltrano.Veltrano-asm-$size.png
done
# The main window's own icon.
rsvg-convert -w 64 -h 64 org.veltrano.Veltrano.svg -o ../../resources/icons/veltrano.png
