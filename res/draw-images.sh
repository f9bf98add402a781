#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Redraws the application icon and the main window's 80x70 24-bit bitmap (ImageMagick).
set -euo pipefail
cd "$(dirname "$0")"

# Icon: a receiver dish over a flash chip, on a rounded blue tile.
convert -size 256x256 xc:none \
  -fill '#1f4e8c' -draw 'roundrectangle 8,8 247,247 40,40' \
  -fill '#2f6fbf' -draw 'roundrectangle 8,8 247,140 40,40' \
  -fill white -draw 'ellipse 112,96 74,44 200,380' \
  -stroke '#1f4e8c' -strokewidth 8 -draw 'line 112,96 176,44' \
  -stroke none -fill '#ffd34d' -draw 'circle 180,40 194,40' \
  -fill '#e8edf5' -draw 'roundrectangle 70,168 186,228 8,8' \
  -fill '#1f4e8c' -draw 'rectangle 84,182 172,214' \
  -fill '#e8edf5' \
  -draw 'rectangle 56,176 70,182' -draw 'rectangle 56,196 70,202' -draw 'rectangle 56,214 70,220' \
  -draw 'rectangle 186,176 200,182' -draw 'rectangle 186,196 200,202' -draw 'rectangle 186,214 200,220' \
  -depth 8 velmor-bintool.png
convert velmor-bintool.png -resize 32x32 -depth 8 velmor-bintool-32.png

# Bitmap: a dish under an evening sky, a satellite above it.
convert -size 80x70 gradient:'#3a6fb0-#cfe2f5' \
  -fill '#5d8a3c' -draw 'rectangle 0,56 79,69' \
  -fill '#7a7a7a' -draw 'polygon 36,56 44,56 41,40 39,40' \
  -fill '#f0f0f0' -stroke '#8a8a8a' -strokewidth 1 -draw 'ellipse 32,34 16,10 200,380' \
  -stroke '#606060' -draw 'line 32,34 50,20' -stroke none -fill '#ffd34d' -draw 'circle 51,19 53,19' \
  -fill '#dde3ea' -draw 'rectangle 62,6 68,12' \
  -fill '#2b4f7d' -draw 'rectangle 53,8 60,10' -draw 'rectangle 70,8 77,10' \
  -type TrueColor BMP3:picture.bmp
