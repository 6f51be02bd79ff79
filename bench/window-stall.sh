#!/usr/bin/env bash
# The window's event-loop stalls in step 1 with a folder of 2,000 photos: makes the folder
# by links to the photos of FOLDER (repeated), then runs bench-window-stall twice with a
# private home, first with an empty thumbnail cache (cold), then with the cache that run
# filled (warm).
#
#   bench/window-stall.sh [-e BENCH_PROGRAM] [-c COUNT] [-n ADD] [-p ROWS] [-k CONVERT] [--no-upload] FOLDER
#
# COUNT photos in the folder (default 2000); ADD photos added to the selection (200); ROWS
# rows the preview follows (100); CONVERT photos in the conversion run (50, 0: none), whose
# results are then uploaded to an FTP server on 127.0.0.1 (python3 with pyftpdlib) unless
# --no-upload.
# Shows the window on $DISPLAY when set (an Xvfb will do:
# `Xvfb :99 -screen 0 1280x1024x24 & DISPLAY=:99 bench/window-stall.sh ...`), else
# offscreen. Default program: build/release/bench-window-stall, built here when missing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
program=""
count=2000
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    -e) program=$2; shift 2 ;;
    -c) count=$2; shift 2 ;;
    -n|-p|-k) extra+=("$1" "$2"); shift 2 ;;
    --no-upload) extra+=("$1"); shift ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: bench/window-stall.sh [-e BENCH_PROGRAM] [-c COUNT] [-n ADD] [-p ROWS] [-k CONVERT] [--no-upload] FOLDER" >&2; exit 2; }
corpus=$1

if [ -z "$program" ]; then
  program="$top/build/release/bench-window-stall"
  if [ ! -x "$program" ]; then
    cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIXEL_BENCH=ON >/dev/null
    cmake --build "$top/build/release" --target bench-window-stall >/dev/null
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/photos" "$work/home"

# The photos repeated under new names until there are COUNT, neighbours from different
# photos. Hard links where the file system allows them, else symbolic links.
mapfile -t sources < <(find "$corpus" -maxdepth 1 -type f \( -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.png' \) | sort)
[ ${#sources[@]} -gt 0 ] || { echo "no photos in $corpus" >&2; exit 1; }
for ((i = 0; i < count; i++)); do
  source_photo=${sources[i % ${#sources[@]}]}
  target=$(printf '%s/foto%04d_%s' "$work/photos" "$i" "$(basename "$source_photo")")
  ln "$source_photo" "$target" 2>/dev/null || ln -s "$source_photo" "$target"
done

# A private home: the settings, documents and thumbnail cache of the runs stay in $work.
export HOME="$work/home"
export XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache"

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); display: ${DISPLAY:-offscreen}"
echo "$count photos (links to the ${#sources[@]} of $corpus)"
for run in cold warm; do
  echo
  echo "== $run thumbnail cache =="
  "$program" "${extra[@]}" "$work/photos"
done
