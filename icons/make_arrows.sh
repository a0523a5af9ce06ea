#!/bin/sh
# Draws the two arrow icons of the Synchronize window: ArrowDn.Ico (towards
# the remote PC, whose pane is below the local one) and ArrowUp.Ico (towards
# the local PC). Each file holds a 32x32 and a 16x16 picture: a bold dark
# green arrow with a darker outline on a transparent ground.
# Usage: icons/make_arrows.sh  (needs ImageMagick; writes beside itself)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
if command -v magick >/dev/null 2>&1; then im=magick; else im=convert; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fill='#22A33A'
outline='#0A4A16'

# The downward arrow in a square of `size` pixels: a shaft and a wide head.
# Corners are given for the 32-pixel square, at pixel centres (the middle of
# the square is 15.5), and scaled.
arrow() {
    size=$1 stroke=$2 out=$3
    points=$(awk -v s="$size" 'BEGIN {
        n = split("10.5,2.5 20.5,2.5 20.5,14.5 28.5,14.5 15.5,28.5 2.5,14.5 10.5,14.5", p, " ");
        for (i = 1; i <= n; i++) {
            split(p[i], xy, ",");
            printf "%s%.2f,%.2f", (i > 1 ? " " : ""), (xy[1] + 0.5) * s / 32 - 0.5, (xy[2] + 0.5) * s / 32 - 0.5;
        }
    }')
    "$im" -size "${size}x${size}" xc:none -fill "$fill" -stroke "$outline" \
        -strokewidth "$stroke" -draw "polygon $points" "PNG32:$out"
}

arrow 32 1.6 "$work/down32.png"
arrow 16 1.0 "$work/down16.png"
"$im" "$work/down32.png" -flip "PNG32:$work/up32.png"
"$im" "$work/down16.png" -flip "PNG32:$work/up16.png"

"$im" "$work/down32.png" "$work/down16.png" "$here/ArrowDn.Ico"
"$im" "$work/up32.png" "$work/up16.png" "$here/ArrowUp.Ico"
