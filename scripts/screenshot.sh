#!/usr/bin/env bash
# Makes the README's picture: starts Velmora on its own Xvfb display, waits for
# mixed frames, and captures its window into docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if ! command -v import >/dev/null || ! command -v xwininfo >/dev/null; then
  sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get install -y --no-install-recommends imagemagick x11-utils
fi
scripts/build.sh >/dev/null
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
  "${BUILD_DIR:-build}/Velmora" 2>/dev/null &
  pid=$!
  # Mixed frames have been drawn well within two seconds.
  sleep 2
  id=$(xwininfo -root -tree | awk "/\"Velmora\": \(\"Velmora\"/ {print \$1; exit}")
  import -window "$id" docs/screenshot.png
  kill $pid
'
echo "docs/screenshot.png"
