# Shared by the bench scripts (sourced): brixel-batch from the release build unless -b gave
# one (built here when missing), and the floor program built into a temporary folder.
#   needs: $top, $here, $batch (may be empty); sets: $batch, $work, $floor
if [ -z "$batch" ]; then
  batch="$top/build/release/brixel-batch"
  if [ ! -x "$batch" ]; then
    cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$top/build/release" --target brixel-batch >/dev/null
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
floor="$work/floor"
g++ -std=c++20 -O2 -Wall -Wextra "$here/floor.cpp" -o "$floor" -ljpeg -lpng -lgif
