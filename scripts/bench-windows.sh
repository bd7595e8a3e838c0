#!/usr/bin/env bash
# The Windows program's figures, each against a baseline measured in the same
# run, on an Xvfb display of their own: the reader under Wine against
# ReadFile into malloc, and the start-up of Velmora.exe under Wine (a running
# Wine session, as a booted Windows is) to its first correct frame against the
# Linux build's, taking turns, both judged by the same poller from outside.
# Figures, not verdicts: the machines are shared and noisy.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh --bench >/dev/null
scripts/build.sh >/dev/null
export LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" bash bench/windows/figures.sh \
  "$(readlink -f "${BUILD_WINDOWS_DIR:-build-windows}")" "$(readlink -f "${BUILD_DIR:-build}")"
