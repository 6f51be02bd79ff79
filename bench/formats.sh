#!/usr/bin/env bash
# The output options against the tools people use for them, on the same photos in one run:
#   1. brixel-batch -W 1600 with and without --max-size 200k, and ImageMagick's
#      convert -resize 1600x -define jpeg:extent=200kb, photo by photo, interleaved;
#   2. bench-formats (in process: the budget table, optimized Huffman tables, WebP and AVIF
#      against JPEG, two profiles against two runs), which also writes its canvases as PNG
#      so that cwebp and avifenc then encode the very same pixels at the same settings;
#   3. the exact mode's ratio to the floor before (brixel-batch of BEFORE, standard tables,
#      floor --standard-tables) and after (this build, optimized tables, floor as is);
#   4. WebP and AVIF files made by brixel-batch against cwebp and avifenc from the same PNG
#      pictures at the same settings, photo by photo interleaved (each side reads a PNG,
#      encodes and writes a file, process start included).
#
#   5. two profiles in one brixel-batch call (--size 1600x0:webp:300k --size 320x320) against
#      the two calls each alone, photo by photo, with libjpeg-turbo's plain decode beside them.
#
#   bench/formats.sh [-b BRIXEL_BATCH] [-B BEFORE_BATCH] [-f BENCH_FORMATS] [-n N] [-s "1 2 3 4 5"] FOLDER
#
# Defaults: build/release/brixel-batch and build/release/bench-formats (configure with
# -DBRIXEL_BENCH=ON), every section (3 only with -B). -n: photos of section 2's formats and
# of section 4. Needs imagemagick, webp and libavif-bin (install-deps.sh installs them).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
batch=""
before=""
formats="$top/build/release/bench-formats"
n=8
sections="1 2 3 4 5"
while [ $# -gt 0 ]; do
  case "$1" in
    -s) sections=$2; shift 2 ;;
    -b) batch=$2; shift 2 ;;
    -B) before=$2; shift 2 ;;
    -f) formats=$2; shift 2 ;;
    -n) n=$2; shift 2 ;;
    -h|--help) sed -n '2,23p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: bench/formats.sh [-b BATCH] [-B BEFORE_BATCH] [-f BENCH_FORMATS] [-n N] [-s SECTIONS] FOLDER" >&2; exit 2; }
runs() { case " $sections " in *" $1 "*) return 0 ;; *) return 1 ;; esac; }
folder=$1

# shellcheck source=bench/setup.sh
source "$here/setup.sh"
export MAGICK_THREAD_LIMIT=1

now() { date +%s%N; }
photos=("$folder"/*.jpg "$folder"/*.png)
echo "uptime: $(uptime)"
echo

if runs 1; then
echo "## 1. Budget 200 kB at 1600 x 0: brixel-batch against ImageMagick (wall ms per photo)"
echo
echo "Where the time goes: djpeg is libjpeg-turbo's full decode of a JPEG alone (to /dev/null),"
echo "the floor under any exact conversion; --fast decodes at 1/2, 1/4 or 1/8 first."
echo
echo "| photo | brixel | brixel --max-size 200k | bytes | brixel --fast --max-size 200k | bytes | convert jpeg:extent=200kb | bytes | djpeg |"
echo "|---|---|---|---|---|---|---|---|---|"
t_free=0; t_budget=0; t_fast=0; t_magick=0; t_djpeg=0
for p in "${photos[@]}"; do
  name=$(basename "$p")
  rm -rf "$work/free" "$work/budget" "$work/fast" "$work/magick"; mkdir -p "$work/magick"
  a=$(now); "$batch" -j 1 -q 90 -W 1600 -o "$work/free" --quiet "$p"; b=$(now)
  "$batch" -j 1 -q 90 -W 1600 --max-size 200k -o "$work/budget" --quiet "$p"; c=$(now)
  "$batch" -j 1 -q 90 -W 1600 --max-size 200k --fast -o "$work/fast" --quiet "$p"; e=$(now)
  convert "$p" -resize 1600x -define jpeg:extent=200kb "$work/magick/out.jpg"; d=$(now)
  dj="-"
  if [ "${p##*.}" = jpg ]; then f=$(now); djpeg -outfile /dev/null "$p"; dj=$((($(now) - f) / 1000000)); t_djpeg=$((t_djpeg + dj)); fi
  out="$work/budget/${name%.*}.jpg"
  t_free=$((t_free + (b - a) / 1000000)); t_budget=$((t_budget + (c - b) / 1000000)); t_fast=$((t_fast + (e - c) / 1000000)); t_magick=$((t_magick + (d - e) / 1000000))
  echo "| $name | $(((b - a) / 1000000)) | $(((c - b) / 1000000)) | $(stat -c %s "$out") | $(((e - c) / 1000000)) | $(stat -c %s "$work/fast/${name%.*}.jpg") | $(((d - e) / 1000000)) | $(stat -c %s "$work/magick/out.jpg") | $dj |"
done
echo
echo "total ms: brixel $t_free, brixel --max-size $t_budget ($(python3 -c "print(round($t_budget/$t_free,2))") x), brixel --fast --max-size $t_fast, convert $t_magick (brixel --max-size is $(python3 -c "print(round($t_magick/$t_budget,1))") x faster, with --fast $(python3 -c "print(round($t_magick/$t_fast,1))") x), djpeg of the JPEGs $t_djpeg"
echo
fi

if runs 2; then
echo "## 2. In process (bench-formats)"
echo
mkdir -p "$work/png"
"$formats" -W 1600 --budget 200 -n "$n" --png-dir "$work/png" "${photos[@]}"
echo

echo "## cwebp and avifenc on the same canvases, quality 80 (wall ms per photo, process included)"
echo
echo "| photo | cwebp -q 80 -m 2 | bytes | avifenc aom speed 6, quantizer of 80 | bytes |"
echo "|---|---|---|---|---|"
q=$(( (20 * 63 + 50) / 100 ))
t_cwebp=0; t_avifenc=0
for png in "$work"/png/*.png; do
  a=$(now); cwebp -quiet -q 80 -m 2 "$png" -o "$work/out.webp"; b=$(now)
  avifenc -c aom -s 6 -j 1 --min "$q" --max "$q" "$png" "$work/out.avif" >/dev/null; c=$(now)
  t_cwebp=$((t_cwebp + (b - a) / 1000000)); t_avifenc=$((t_avifenc + (c - b) / 1000000))
  echo "| $(basename "$png") | $(((b - a) / 1000000)) | $(stat -c %s "$work/out.webp") | $(((c - b) / 1000000)) | $(stat -c %s "$work/out.avif") |"
done
echo
echo "total ms: cwebp $t_cwebp, avifenc $t_avifenc"
echo
fi

if runs 3 && [ -n "$before" ]; then
  echo "## 3. Exact mode against the floor, 650 x 0, quality 90, whole folder in one call, one job"
  echo
  floor_ms() { "$floor" -W 650 -H 0 -q 90 -r 1 --tsv "$@" "${photos[@]}" | awk -F'\t' '{s+=$4} END {printf "%d", s}'; }
  batch_ms() { rm -rf "$work/exact"; local a; a=$(now); "$1" -j 1 -W 650 -q 90 -o "$work/exact" --quiet "${photos[@]}"; echo $((($(now) - a) / 1000000)); }
  fb=$(floor_ms --standard-tables); bb=$(batch_ms "$before")
  fa=$(floor_ms); ba=$(batch_ms "$batch")
  echo "before (standard tables): floor $fb ms, brixel-batch $bb ms: $(python3 -c "print(round($bb/$fb,2))") x"
  echo "after (optimized tables): floor $fa ms, brixel-batch $ba ms: $(python3 -c "print(round($ba/$fa,2))") x"
fi

if runs 4; then
  echo "## 4. WebP and AVIF: brixel-batch against cwebp and avifenc, same PNG pictures, quality 80 (wall ms per photo)"
  echo
  echo "Both sides read the PNG, encode and write the file: brixel-batch -j 1 at the picture's own"
  echo "width (no resize), cwebp -q 80 -m 2, avifenc -c aom -s 6 -j 1 -y 420 at quantizer 13."
  echo
  mkdir -p "$work/tools"
  q=$(( (20 * 63 + 50) / 100 ))
  echo "| photo | brixel webp | bytes | cwebp | bytes | brixel avif | bytes | avifenc | bytes |"
  echo "|---|---|---|---|---|---|---|---|---|"
  tw=0; tc=0; ta=0; te=0
  for p in "${photos[@]:0:$n}"; do
    name=$(basename "${p%.*}")
    png="$work/tools/$name.png"
    convert "$p" -resize 1600x -strip "$png"
    w=$(identify -format %w "$png")
    rm -rf "$work/tools/out"; mkdir -p "$work/tools/out"
    a=$(now); "$batch" -j 1 -W "$w" -q 80 --format webp --metadata none -o "$work/tools/out" --quiet "$png"; b=$(now)
    cwebp -quiet -q 80 -m 2 "$png" -o "$work/tools/out/c.webp"; c=$(now)
    "$batch" -j 1 -W "$w" -q 80 --format avif --metadata none -o "$work/tools/out" --quiet "$png"; d=$(now)
    avifenc -c aom -s 6 -j 1 -y 420 --min "$q" --max "$q" "$png" "$work/tools/out/c.avif" >/dev/null; e=$(now)
    tw=$((tw + (b - a) / 1000000)); tc=$((tc + (c - b) / 1000000)); ta=$((ta + (d - c) / 1000000)); te=$((te + (e - d) / 1000000))
    echo "| $name | $(((b - a) / 1000000)) | $(stat -c %s "$work/tools/out/$name.webp") | $(((c - b) / 1000000)) | $(stat -c %s "$work/tools/out/c.webp") | $(((d - c) / 1000000)) | $(stat -c %s "$work/tools/out/$name.avif") | $(((e - d) / 1000000)) | $(stat -c %s "$work/tools/out/c.avif") |"
  done
  echo
  echo "total ms: brixel webp $tw, cwebp $tc ($(python3 -c "print(round($tw/$tc,2))") x); brixel avif $ta, avifenc $te ($(python3 -c "print(round($ta/$te,2))") x)"
fi

if runs 5; then
  echo "## 5. Two profiles: one brixel-batch call against two (wall ms per photo)"
  echo
  echo "| photo | 1600x0 WebP q80 300k alone | 320x320 JPEG q80 alone | sum | both in one call | ratio | djpeg |"
  echo "|---|---|---|---|---|---|---|"
  t1=0; t2=0; tb=0; td=0
  for p in "${photos[@]}"; do
    rm -rf "$work/two"; mkdir -p "$work/two"
    a=$(now); "$batch" -j 1 -q 80 --size 1600x0:webp:300k -o "$work/two/a" --quiet "$p"; b=$(now)
    "$batch" -j 1 -q 80 --size 320x320 -o "$work/two/b" --quiet "$p"; c=$(now)
    "$batch" -j 1 -q 80 --size 1600x0:webp:300k --size 320x320 -o "$work/two/both" --quiet "$p"; d=$(now)
    dj="-"
    if [ "${p##*.}" = jpg ]; then f=$(now); djpeg -outfile /dev/null "$p"; dj=$((($(now) - f) / 1000000)); td=$((td + dj)); fi
    x=$(((b - a) / 1000000)); y=$(((c - b) / 1000000)); z=$(((d - c) / 1000000))
    t1=$((t1 + x)); t2=$((t2 + y)); tb=$((tb + z))
    echo "| $(basename "$p") | $x | $y | $((x + y)) | $z | $(python3 -c "print(round($z/($x+$y),2))") | $dj |"
  done
  echo
  echo "total ms: alone $t1 + $t2 = $((t1 + t2)), both in one call $tb: $(python3 -c "print(round($tb/($t1+$t2),2))") x; djpeg of the JPEGs $td"
fi
