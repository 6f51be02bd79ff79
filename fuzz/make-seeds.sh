#!/usr/bin/env bash
# Writes small WebP, HEIC and AVIF seed pictures for fuzz_decode into the given folder,
# made by Debian's encoders (webp, libheif-examples, libavif-bin) from pictures that
# ImageMagick draws:  fuzz/make-seeds.sh corpus/
set -euo pipefail
out=${1:?usage: make-seeds.sh FOLDER}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 24x16 gradient:red-blue "$work/opaque.png"
convert -size 24x16 gradient:green-yellow -alpha set -channel A -fx 'i/w' +channel "$work/alpha.png"
convert -size 17x11 xc:orange "$work/odd.png"

cwebp -quiet -q 70 "$work/opaque.png" -o "$out/lossy.webp"
cwebp -quiet -lossless "$work/alpha.png" -o "$out/lossless-alpha.webp"
cwebp -quiet -q 70 "$work/alpha.png" -o "$out/lossy-alpha.webp"
img2webp -loop 0 -lossy "$work/opaque.png" -lossless "$work/alpha.png" -o "$out/animated.webp" >/dev/null
heif-enc -q 50 "$work/opaque.png" -o "$out/opaque.heic" >/dev/null
heif-enc -q 50 "$work/alpha.png" -o "$out/alpha.heic" >/dev/null
heif-enc -q 50 "$work/odd.png" -o "$out/odd.heic" >/dev/null
avifenc -s 10 "$work/alpha.png" "$out/alpha.avif" >/dev/null
avifenc -s 10 -d 10 -y 420 "$work/odd.png" "$out/odd-10bit.avif" >/dev/null
avifenc -s 10 -y 400 "$work/opaque.png" "$out/grey.avif" >/dev/null
