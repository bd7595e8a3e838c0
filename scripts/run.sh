#!/usr/bin/env bash
# Installs what the program needs, builds the program alone, and starts it on
# your display. Arguments go to Velmora (pictures to open, --help).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Velmora needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  exit 1
fi
scripts/deps.sh
scripts/build.sh
exec "${BUILD_DIR:-build}/Velmora" "$@"
