#!/usr/bin/env bash
# The Windows part of the suite: cross-builds Velmora.exe, its installer and
# its tests (scripts/build-windows.sh --tests), then runs them under Wine on an
# Xvfb display of their own, in one fresh Wine prefix for the whole run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh --tests
dir=$(readlink -f "${BUILD_WINDOWS_DIR:-build-windows}")
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" bash tests/windows/run.sh "$dir"
