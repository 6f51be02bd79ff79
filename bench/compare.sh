#!/usr/bin/env bash
# Converts a folder of real photos with brixel-batch and, side by side in the same run,
# with libvips (vipsthumbnail, and `vips resize` with a full decode and Lanczos-3) and
# ImageMagick (convert -filter Lanczos -resize), for boxes 650 x 0 and 800 x 600 at quality
# 90; prints per-photo medians, totals per picture kind and every tool's ratio to the floor
# (a full decode plus the encode of the output, in process, buffers warm: bench/floor.cpp).
#
#   bench/compare.sh [-r RUNS] [-b BRIXEL_BATCH] [--skip-peers] FOLDER
#
# Default brixel-batch: build/release/brixel-batch (built here when missing).
# Needs g++, libjpeg-turbo, libpng and giflib headers (the build needs them anyway), python3,
# and for the peers libvips-tools and imagemagick.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
runs=3
batch=""
peers=()
while [ $# -gt 0 ]; do
  case "$1" in
    -r) runs=$2; shift 2 ;;
    -b) batch=$2; shift 2 ;;
    --skip-peers) peers=(--skip-peers); shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: bench/compare.sh [-r RUNS] [-b BRIXEL_BATCH] [--skip-peers] FOLDER" >&2; exit 2; }
folder=$1

# shellcheck source=bench/setup.sh
source "$here/setup.sh"

python3 "$here/compare_runner.py" --batch "$batch" --floor "$floor" --runs "$runs" "${peers[@]}" "$folder"
