#!/usr/bin/env bash
# The Windows program's figures, each against a baseline measured in the same
# run, on an Xvfb display of their own: the reader under Wine against
# ReadFile into malloc; the start-up of velmora.exe under Wine (a running Wine
# session, as a booted Windows is) to its settled picture against the floor,
# a Win32 + WGL program of its shape (bench/windows/Win32GLFloor.c), with the
# Linux build's beside them, taking turns, all judged by the same poller from
# outside; and where velmora.exe's start-up goes, step by step.
# Figures, not verdicts: the machines are shared and noisy.
#   RUNS=N        start-ups of each program for the medians (15)
#   STEP_RUNS=N   runs of each for the step table (9)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --bench >/dev/null
scripts/build-windows.sh --bench >/dev/null
scripts/build.sh -DVELMORA_BENCH=ON >/dev/null
export LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" bash bench/windows/figures.sh \
  "$(readlink -f "${BUILD_WINDOWS_DIR:-build-windows}")" "$(readlink -f "${BUILD_DIR:-build}")"
