#!/usr/bin/env bash
# Configures and builds the program into build/ (or $BUILD_DIR); the tests and
# benchmarks only when asked with their CMake options, for example
#   scripts/build.sh -DVELMORA_TESTS=ON
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
