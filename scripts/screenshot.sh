#!/usr/bin/env bash
# Makes the README's picture: starts Velmora on its own Xvfb display under a
# small window manager, waits for mixed frames, and captures the window as a
# user sees it, title bar and border included, into docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --screenshot
scripts/build.sh >/dev/null
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
  set -euo pipefail
  openbox >/dev/null 2>&1 &
  sleep 0.5
  "${BUILD_DIR:-build}/velmora" 2>/dev/null &
  pid=$!
  client=$(timeout 20 xdotool search --sync --onlyvisible --pid $pid --name "^Velmora\$" | head -1)
  # The manager frame around it: its ancestor just below the root.
  root=$(xwininfo -root | awk "/Window id:/ {print \$4}")
  frame=$client
  while parent=$(xwininfo -children -id "$frame" | awk "/Parent window id:/ {print \$4}") &&
        [ "$parent" != "$root" ]; do
    frame=$parent
  done
  # Mixed frames have been drawn well within two seconds.
  sleep 2
  import -window "$frame" docs/screenshot.png
  kill $pid
'
echo "docs/screenshot.png"
