#!/bin/sh
# Draws the program's icon, Tandrel.png: two screens side by side joined by
# a cable, with an arrow from the left one to the right one, on a
# transparent ground, 256x256 (menus and the desktop scale it down).
# Usage: packaging/make_icon.sh  (needs ImageMagick; writes beside itself)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
if command -v magick >/dev/null 2>&1; then im=magick; else im=convert; fi

# One screen whose left edge is at x: its frame with neck and foot, and its face.
frame() {
    x=$1
    echo "roundrectangle $x,44 $((x + 104)),128 8,8 rectangle $((x + 44)),128 $((x + 60)),146" \
        "roundrectangle $((x + 22)),146 $((x + 82)),158 4,4"
}
face() {
    x=$1
    echo "rectangle $((x + 10)),54 $((x + 94)),118"
}

cable="bezier 60,158 60,236 196,236 196,158"
arrow="polygon 92,72 160,72 160,56 196,86 160,116 160,100 92,100"

"$im" -size 256x256 xc:none \
    -fill none -stroke '#1E2128' -strokewidth 12 -draw "$cable" \
    -stroke '#E8B830' -strokewidth 6 -draw "$cable" \
    -fill '#3A3F4B' -stroke '#1E2128' -strokewidth 4 -draw "$(frame 8) $(frame 144)" \
    -fill '#4FA3E0' -stroke none -draw "$(face 8) $(face 144)" \
    -fill '#FFD75A' -stroke '#7A5A00' -strokewidth 3 -draw "$arrow" \
    PNG32:"$here/Tandrel.png"
