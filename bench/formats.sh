#!/usr/bin/env bash
# The output options against the tools people use for them, on the same photos in one run:
#   1. brixel-batch -W 1600 with and without --max-size 200k, and ImageMagick's
#      convert -resize 1600x -define jpeg:extent=200kb, photo by photo, interleaved;
#   2. bench-formats (in process: the budget table, optimized Huffman tables, WebP and AVIF
#      against JPEG, two profiles against two runs), which also writes its canvases as PNG
#      so that cwebp and avifenc then encode the very same pixels at the same settings;
#   3. the exact mode's ratio to the floor before (brixel-batch of BEFORE, standard tables,
#      floor --standard-tables) and after (this build, optimized tables, floor as is).
#
#   bench/formats.sh [-b BRIXEL_BATCH] [-B BEFORE_BATCH] [-f BENCH_FORMATS] [-n N] FOLDER
#
# Defaults: build/release/brixel-batch and build/release/bench-formats (configure with
# -DBRIXEL_BENCH=ON), no "before" comparison without -B. Needs imagemagick, webp and
# libavif-bin (install-deps.sh installs them).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
batch=""
before=""
formats="$top/build/release/bench-formats"
n=8
while [ $# -gt 0 ]; do
  case "$1" in
    -b) batch=$2; shift 2 ;;
    -B) before=$2; shift 2 ;;
    -f) formats=$2; shift 2 ;;
    -n) n=$2; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: bench/formats.sh [-b BATCH] [-B BEFORE_BATCH] [-f BENCH_FORMATS] [-n N] FOLDER" >&2; exit 2; }
folder=$1

# shellcheck source=bench/setup.sh
source "$here/setup.sh"
export MAGICK_THREAD_LIMIT=1

now() { date +%s%N; }
photos=("$folder"/*.jpg "$folder"/*.png)
echo "uptime: $(uptime)"
echo

echo "## 1. Budget 200 kB at 1600 x 0: brixel-batch against ImageMagick (wall ms per photo)"
echo
echo "| photo | brixel | brixel --max-size 200k | bytes | convert jpeg:extent=200kb | bytes |"
echo "|---|---|---|---|---|---|"
t_free=0; t_budget=0; t_magick=0
for p in "${photos[@]}"; do
  name=$(basename "$p")
  rm -rf "$work/free" "$work/budget" "$work/magick"; mkdir -p "$work/magick"
  a=$(now); "$batch" -j 1 -q 90 -W 1600 -o "$work/free" --quiet "$p"; b=$(now)
  "$batch" -j 1 -q 90 -W 1600 --max-size 200k -o "$work/budget" --quiet "$p"; c=$(now)
  convert "$p" -resize 1600x -define jpeg:extent=200kb "$work/magick/out.jpg"; d=$(now)
  out="$work/budget/${name%.*}.jpg"
  t_free=$((t_free + (b - a) / 1000000)); t_budget=$((t_budget + (c - b) / 1000000)); t_magick=$((t_magick + (d - c) / 1000000))
  echo "| $name | $(((b - a) / 1000000)) | $(((c - b) / 1000000)) | $(stat -c %s "$out") | $(((d - c) / 1000000)) | $(stat -c %s "$work/magick/out.jpg") |"
done
echo
echo "total ms: brixel $t_free, brixel --max-size $t_budget ($(python3 -c "print(round($t_budget/$t_free,2))") x), convert $t_magick (brixel --max-size is $(python3 -c "print(round($t_magick/$t_budget,1))") x faster)"
echo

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

if [ -n "$before" ]; then
  echo "## 3. Exact mode against the floor, 650 x 0, quality 90, whole folder in one call, one job"
  echo
  floor_ms() { "$floor" -W 650 -H 0 -q 90 -r 1 --tsv "$@" "${photos[@]}" | awk -F'\t' '{s+=$4} END {printf "%d", s}'; }
  batch_ms() { rm -rf "$work/exact"; local a; a=$(now); "$1" -j 1 -W 650 -q 90 -o "$work/exact" --quiet "${photos[@]}"; echo $((($(now) - a) / 1000000)); }
  fb=$(floor_ms --standard-tables); bb=$(batch_ms "$before")
  fa=$(floor_ms); ba=$(batch_ms "$batch")
  echo "before (standard tables): floor $fb ms, brixel-batch $bb ms: $(python3 -c "print(round($bb/$fb,2))") x"
  echo "after (optimized tables): floor $fa ms, brixel-batch $ba ms: $(python3 -c "print(round($ba/$fa,2))") x"
fi
