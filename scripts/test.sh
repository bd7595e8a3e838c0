#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite headless on its
# own Xvfb display with Mesa's software renderer.
# The suites run one after another: their windows share the one display, and
# the tests read back what the X server shows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
build=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
unset WAYLAND_DISPLAY
cd "$build"
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  ctest --output-on-failure "$@"
