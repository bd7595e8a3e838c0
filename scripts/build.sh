#!/usr/bin/env bash
# Configures and builds the program into build/ (or $BUILD_DIR); the tests and
# benchmarks only when asked with their CMake options, for example
#   scripts/build.sh -DBUILD_TESTING=ON
# A folder configured before keeps its options, so that building the program
# there never turns its tests off.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" "$@" >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DVELMORA_BENCH=OFF "$@" >/dev/null
fi
cmake --build "$build" -j"$(nproc)"
