#!/usr/bin/env bash
# The figures themselves, on the display that scripts/bench.sh provides.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
b="$build/bench"
"$b/velmora_bench" reader
"$b/velmora_bench" upload
"$b/velmora_bench" frame
"$b/velmora_bench" memory
# Exec to picture on screen, measured from outside with the same poller.
ours=$("$b/startup_poller" Velmora 7 "$build/Velmora")
imv=$("$b/startup_poller" imv 7 imv-x11 res/picture1.bmp)
feh=$("$b/startup_poller" feh 7 feh res/picture1.bmp)
awk -v o="$ours" -v i="$imv" -v f="$feh" 'BEGIN {
  split(o, a, " "); split(i, b, " "); split(f, c, " ");
  printf "start-up %8.1f ms (median %.1f)   imv %.1f ms (median %.1f)   median ratio to imv %.2fx (target <= 0.8x)   feh %.1f ms (median %.1f)\n",
    a[1], a[2], b[1], b[2], a[2] / b[2], c[1], c[2] }'
