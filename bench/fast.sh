#!/usr/bin/env bash
# The fast mode on a folder of real photos: `brixel-batch --fast` against the exact mode, the
# floor (bench/floor.cpp) and `vipsthumbnail -s 650x`, each on the whole folder in one call
# with one job, in CPU time; the same per kind of picture; then the PSNR of every fast output
# against its exact output.
#
#   bench/fast.sh [-r RUNS] [-b BRIXEL_BATCH] FOLDER
#
# Default brixel-batch: build/release/brixel-batch (built here when missing). Needs g++, the
# libjpeg-turbo, libpng and giflib headers, python3, libvips-tools and imagemagick (compare).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
runs=3
batch=""
while [ $# -gt 0 ]; do
  case "$1" in
    -r) runs=$2; shift 2 ;;
    -b) batch=$2; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: bench/fast.sh [-r RUNS] [-b BRIXEL_BATCH] FOLDER" >&2; exit 2; }
folder=$1

# shellcheck source=bench/setup.sh
source "$here/setup.sh"

python3 "$here/fast_runner.py" --batch "$batch" --floor "$floor" --runs "$runs" "$folder"
