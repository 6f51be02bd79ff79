#!/usr/bin/env bash
# Builds Brixel and runs every test: the release build with the desktop program and
# its UI tests, then the core tests again under AddressSanitizer + UBSan.
# Does all set-up on a fresh Debian 12 machine (installs packages with sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRIXEL_SANITIZE=ON -DBRIXEL_BUILD_UI=OFF
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"
