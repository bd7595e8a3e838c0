#!/usr/bin/env bash
# The figures themselves, on the display that scripts/bench.sh provides.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
b="$build/bench"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$b/velmora_bench" reader
"$b/velmora_bench" upload
"$b/velmora_bench" frame
"$b/velmora_bench" memory
"$b/velmora_bench" dialog

# Exec to the settled picture on screen, the programs taking turns, judged
# from outside by one poller, on 4 cores and on 2: the peers show a picture
# of the same size, and the floor is a bare Xlib window with an EGL context
# that clears once and presents.
echo "start-up, exec to the settled picture, ms: best/median/worst (median ratio)"
for cores in 0-3 0-1; do
  [ "${cores#*-}" -lt "$(nproc)" ] || { echo "  ${cores}: not this many cores here"; continue; }
  taskset -c $cores "$b/startup_poller" 9 Velmora "$build/velmora" \
    --- qimgv=picture1.bmp qimgv res/picture1.bmp --- imv imv-x11 res/picture1.bmp \
    --- feh feh res/picture1.bmp --- floor "$b/egl_floor" >"$work/startup"
  awk -v cores=$cores '{ best[$1] = $2; median[$1] = $3; worst[$1] = $4 } END {
    n = split(cores, c, "-"); count = c[2] - c[1] + 1
    v = median["Velmora"]
    printf "  %d cores  Velmora %.0f/%.0f/%.0f", count, best["Velmora"], v, worst["Velmora"]
    split("qimgv imv feh floor", peers, " ")
    for (i = 1; i <= 4; ++i) { p = peers[i]
      printf "   %s %.0f/%.0f/%.0f (%.2fx)", p, best[p], median[p], worst[p], v / median[p] }
    printf "   (targets: <= 0.85x qimgv, <= 0.65x imv)\n" }' "$work/startup"
done

# An 8192 x 8192 picture: from Enter in the open dialog to it on screen, against
# imv from its command line to the same picture.
"$b/velmora_bench" write-large "$work/large.bmp"
ours=$("$b/velmora_bench" large "$work/large.bmp" 7)
imv=$("$b/startup_poller" 7 imv imv-x11 "$work/large.bmp" | cut -d' ' -f2-)
awk -v o="$ours" -v i="$imv" 'BEGIN { split(o, a, " "); split(i, b, " ");
  printf "large    %8.1f ms median, %.1f worst   imv %.1f ms median, %.1f worst   ratio median %.2fx (target <= 0.6x), worst %.2fx (target <= 0.8x)\n",
    a[2], a[3], b[2], b[3], a[2] / b[2], a[3] / b[3] }'

# CPU over 10 s while each shows its picture, once settled; for Velmora also
# with its window unmapped, as a window manager unmaps a minimized one.
cpu_seconds() { # pid
  awk -v t="$(getconf CLK_TCK)" '{ print ($14 + $15) / t }' "/proc/$1/stat"
}
idle() { # [--unmapped] command...
  local unmapped=0
  [ "$1" = --unmapped ] && { unmapped=1; shift; }
  "$@" >/dev/null 2>&1 &
  local pid=$! before after
  sleep 3
  if [ $unmapped -eq 1 ]; then
    xdotool windowunmap --sync "$(xdotool search --onlyvisible --pid $pid --name '^Velmora$' | head -1)"
    sleep 0.5
  fi
  before=$(cpu_seconds $pid)
  sleep 10
  after=$(cpu_seconds $pid)
  kill $pid
  wait $pid 2>/dev/null || true
  awk -v a="$after" -v b="$before" 'BEGIN { printf "%.2f", a - b }'
}
ours=$(idle "$build/velmora")
imv=$(idle imv-x11 res/picture1.bmp)
awk -v o="$ours" -v i="$imv" 'BEGIN {
  printf "idle     %8.2f s CPU in 10 s (%.0f%% of a core)   imv %.2f s   (no target: 62.5 ticks a second, each relinking, drawing and presenting)\n",
    o, o * 10, i }'
hid=$(idle --unmapped "$build/velmora")
awk -v h="$hid" -v o="$ours" 'BEGIN {
  printf "hidden   %8.2f s CPU in 10 s, unmapped   shown %.2f s   ratio %.3fx   (target: next to nothing, no frame drawn)\n",
    h, o, (o > 0 ? h / o : 0) }'
