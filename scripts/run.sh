#!/usr/bin/env bash
# Builds Brixel and starts the desktop program (installs what it needs on a fresh
# Debian 12 machine). Extra arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIXEL_BUILD_TESTS=OFF
cmake --build build/release -j "$(nproc)" --target brixel brixel-batch
exec build/release/brixel "$@"
