#!/usr/bin/env bash
# Installs what the program needs, builds the program alone, and starts it on
# your display. Arguments go to Velmora (pictures to open, --help) as given,
# and it starts in the folder it was run from, so that relative paths name
# the files you mean.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Velmora needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  exit 1
fi
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-build}
[[ "$build" = /* ]] || build=$root/$build
exec "$build/velmora" "$@"
