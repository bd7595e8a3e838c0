#!/usr/bin/env bash
# The figures themselves, on the display that scripts/bench-windows.sh provides.
#   figures.sh BUILD_WINDOWS_DIR BUILD_DIR
set -euo pipefail
windows=$1 linux=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/wine-session.sh" "$windows/bench-prefix"
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'end_wine; rm -rf "$work"' EXIT
[ -d "$WINEPREFIX" ] || new_prefix "$windows/bench-wineboot.log"
wineserver -p # the session stays up between runs

wine "$windows/bench/reader_bench.exe"

# The Linux program's drawing surface: the largest child of its window.
linux_surface() {
  local wid
  wid=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -1)
  [ -n "$wid" ] || return 1
  xwininfo -tree -id "$wid" 2>/dev/null |
    sed -n 's/.* \([0-9]*\)x\([0-9]*\)+-\?[0-9]*+-\?[0-9]* *+\(-\?[0-9]*\)+\(-\?[0-9]*\)$/\3 \4 \1 \2/p' |
    awk '{ if ($3 * $4 > best) { best = $3 * $4; line = $0 } } END { if (line) print line; else exit 1 }'
}
wine_surface() {
  WINE_WAIT_TENTHS=1 surface_geometry 0 2>/dev/null
}

# Milliseconds from the start to the first frame that shows the two built-in
# pictures half and half, polled as fast as a screenshot goes.
first_frame() { # surface-finder command...
  local finder=$1 start geometry pid
  shift
  start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 &
  pid=$!
  until geometry=$($finder) && read -r x y w h <<<"$geometry" &&
    import -window root -crop "${w}x${h}+${x}+${y}" +repage -depth 8 "ppm:$work/shot.ppm" 2>/dev/null &&
    python3 "$root/tests/windows/mix.py" check "$work/shot.ppm" 0.5 \
      "$root/res/picture1.bmp" "$root/res/picture2.bmp" >/dev/null; do
    kill -0 $pid 2>/dev/null || { echo "ended before its first frame: $*" >&2; return 1; }
  done
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f\n", (b - a) * 1000 }'
  focus_key "$(xdotool search --onlyvisible --name '^Velmora$' | head -1)" Escape
  await_exit $pid || kill $pid
}

# One start of each first, unmeasured: files into the cache, the prefix warm.
first_frame wine_surface wine "$windows/Velmora.exe" >/dev/null
first_frame linux_surface "$linux/velmora" >/dev/null
for run in $(seq "$runs"); do
  first_frame wine_surface wine "$windows/Velmora.exe" >>"$work/wine"
  first_frame linux_surface "$linux/velmora" >>"$work/linux"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
w=$(median "$work/wine") l=$(median "$work/linux")
printf "%-8s %10.0f ms   %-28s %10.0f ms   ratio %6.2fx   (%s)\n" "startup" "$w" \
  "the Linux build" "$l" "$(awk -v w="$w" -v l="$l" 'BEGIN { print l / w }')" \
  "Velmora.exe under Wine to its first correct frame, median of $runs; poller resolution ~0.1 s"
