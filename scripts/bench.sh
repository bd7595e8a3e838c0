#!/usr/bin/env bash
# Prints every speed and memory figure, each against a baseline measured in
# the same run, on its own Xvfb display. Figures, not verdicts: the machines
# are shared and noisy.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --bench
scripts/build.sh -DVELMORA_BENCH=ON >/dev/null
build=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" scripts/bench-figures.sh \
  2> >(grep -v XDG_RUNTIME_DIR >&2)
