#!/bin/sh
# Draws the two icons of dragging in the main window: DragFldr.Ico (a folder
# is dragged: a yellow folder with a darker outline) and NoDrop.Ico (the view
# under the pointer refuses the drop: a red ring crossed by a bar). Each file
# holds a 32x32 and a 16x16 picture on a transparent ground.
# Usage: icons/make_drag_icons.sh  (needs ImageMagick; writes beside itself)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
if command -v magick >/dev/null 2>&1; then im=magick; else im=convert; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Corners given for the 32-pixel square, at pixel centres, scaled to `size`.
scaled() {
    awk -v s="$1" -v p="$2" 'BEGIN {
        n = split(p, q, " ");
        for (i = 1; i <= n; i++) {
            split(q[i], xy, ",");
            printf "%s%.2f,%.2f", (i > 1 ? " " : ""), (xy[1] + 0.5) * s / 32 - 0.5, (xy[2] + 0.5) * s / 32 - 0.5;
        }
    }'
}

# The folder: its back with the tab, and the front flap a little lower.
folder() {
    size=$1 stroke=$2 out=$3
    back=$(scaled "$size" "2.5,6.5 11.5,6.5 14.5,9.5 28.5,9.5 28.5,26.5 2.5,26.5")
    front=$(scaled "$size" "2.5,13.5 29.5,13.5 28.5,26.5 2.5,26.5")
    "$im" -size "${size}x${size}" xc:none -stroke '#7A5A00' -strokewidth "$stroke" \
        -fill '#E8B830' -draw "polygon $back" \
        -fill '#FFD75A' -draw "polygon $front" "PNG32:$out"
}

# The refusal: a ring and a bar from its upper left to its lower right.
refusal() {
    size=$1 ring=$2 out=$3
    centre=$(scaled "$size" "15.5,15.5")
    edge=$(scaled "$size" "15.5,3.5")
    bar=$(scaled "$size" "7,7 24,24")
    "$im" -size "${size}x${size}" xc:none -stroke '#C8101E' -strokewidth "$ring" -fill none \
        -draw "circle $centre $edge" -draw "line $bar" "PNG32:$out"
}

folder 32 1.2 "$work/folder32.png"
folder 16 1.0 "$work/folder16.png"
refusal 32 4 "$work/refusal32.png"
refusal 16 2 "$work/refusal16.png"

"$im" "$work/folder32.png" "$work/folder16.png" "$here/DragFldr.Ico"
"$im" "$work/refusal32.png" "$work/refusal16.png" "$here/NoDrop.Ico"
