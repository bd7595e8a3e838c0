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
# of the same size; the Qt GL floor is the fewest lines of Qt Widgets that
# show the same window and mix, the EGL floor a bare Xlib window with an EGL
# context that clears once and presents. Started with two files, as a file
# manager's Open With starts it, Velmora must show them and never its own
# pictures first; the peers then open the first of the two. A run right after
# a program that starts in a few ms came out 8 to 19% slower than one after a
# full start, so feh and the EGL floor take turns on their own, and the two
# starts of Velmora run one after the other.
{ head -c 54 res/picture1.bmp; tail -c +55 res/picture1.bmp |
  LC_ALL=C tr "$(printf '\\%03o' {0..255})" "$(printf '\\%03o' {255..0})"; } >"$work/first.bmp"
{ head -c 54 res/picture1.bmp; tail -c +55 res/picture1.bmp |
  LC_ALL=C tr "$(printf '\\%03o' {0..255})" "$(printf '\\%03o' {128..255} {0..127})"; } >"$work/second.bmp"
echo "start-up, exec to the settled picture, ms: best/median/worst (median ratio)"
for cores in 0-3 0-1; do
  [ "${cores#*-}" -lt "$(nproc)" ] || { echo "  ${cores}: not this many cores here"; continue; }
  taskset -c $cores "$b/startup_poller" 15 Velmora "$build/velmora" \
    --- files=Velmora "$build/velmora" "$work/first.bmp" "$work/second.bmp" \
    --- qt-gl-floor "$b/qt_gl_floor" res/blend.frag res/picture1.bmp res/picture2.bmp \
    --- qimgv=picture1.bmp qimgv res/picture1.bmp --- imv imv-x11 res/picture1.bmp \
    --- qimgv-file=first.bmp qimgv "$work/first.bmp" --- imv-file=imv imv-x11 "$work/first.bmp" \
    >"$work/startup"
  taskset -c $cores "$b/startup_poller" 15 feh feh res/picture1.bmp --- egl-floor "$b/egl_floor" \
    >>"$work/startup"
  awk -v cores=$cores '{ best[$1] = $2; median[$1] = $3; worst[$1] = $4 }
    function figure(p, base) {
      return sprintf("%.0f/%.0f/%.0f (%.2fx)", best[p], median[p], worst[p], median[base] / median[p]) }
    END {
      n = split(cores, c, "-"); count = c[2] - c[1] + 1
      v = median["Velmora"]
      printf "  %d cores  Velmora %.0f/%.0f/%.0f", count, best["Velmora"], v, worst["Velmora"]
      split("qt-gl-floor qimgv imv feh egl-floor", peers, " ")
      for (i = 1; i <= 5; ++i) printf "   %s %s", peers[i], figure(peers[i], "Velmora")
      printf "   (target: <= 1.00x qt-gl-floor)\n"
      printf "  %d cores  two files: Velmora %.0f/%.0f/%.0f, %.2fx the start without", count,
        best["files"], median["files"], worst["files"], median["files"] / v
      printf "   qimgv one of them %s   imv one of them %s   (target: <= 1.05x the start without)\n",
        figure("qimgv-file", "files"), figure("imv-file", "files") }' "$work/startup"
done

# Where Velmora's start-up goes, step by step, against the same step of the
# floor where it has one: marks from the display's and the driver's own entry
# points (bench/StepMarks.cpp, preloaded), 9 runs taking turns, on 4 cores.
marked_run() { # last-mark command...
  local last=$1 marks=$work/marks
  shift
  rm -f "$marks"
  STEP_MARKS=$marks STEP_MARKS_T0=$EPOCHREALTIME LD_PRELOAD=$b/libstep_marks.so \
    taskset -c 0-3 "$@" >/dev/null 2>&1 &
  local pid=$! waited=0
  until grep -qs "^$last " "$marks" || [ $waited -ge 100 ]; do
    sleep 0.05
    waited=$((waited + 1))
  done
  # A run that ended before its last mark shows as a gap, not as the end.
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  echo "run" >>"$work/$(basename "$1").marks"
  cat "$marks" >>"$work/$(basename "$1").marks" 2>/dev/null || true
}
if [ "$(nproc)" -gt 3 ]; then
  for run in 1 2 3 4 5 6 7 8 9; do
    marked_run "swap-end 2" "$build/velmora"
    marked_run "swap-end 1" "$b/egl_floor"
  done
  awk '
    function median(v, n,   i, j, t) {
      for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
      return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    # Per program (1 Velmora, 2 the floor), per run, the time of each mark.
    FNR == 1 { p++ }
    $1 == "run" { r = ++runs[p]; next }
    { at[p, r, NF == 3 ? $1 " " $2 : $1] = $NF }
    function step(p, r, s) {
      if (s == 1) return at[p, r, p == 1 ? "egl-init-begin thread" : "egl-init-begin main"]
      if (s == 2) return p == 1 ? at[p, r, "egl-init-end thread"] - at[p, r, "egl-init-begin thread"] : at[p, r, "egl-init-end main"] - at[p, r, "egl-init-begin main"]
      if (s == 3) return at[p, r, "egl-init-begin main"] - at[p, r, "egl-init-begin thread"]
      if (s == 4) return at[p, r, "context-current"] - at[p, r, p == 1 ? "egl-init-begin main" : "egl-init-end main"]
      if (s == 5) return at[p, r, "texture-first"] - at[p, r, "context-current"]
      if (s == 6) return at[p, r, "map 1"] - at[p, r, "texture-first"]
      if (s == 7) return at[p, r, "clear 1"] - at[p, r, "map 1"]
      if (s == 8) return at[p, r, "swap-end 1"] - at[p, r, "clear 1"]
      if (s == 9) return at[p, r, "swap-end 2"] - at[p, r, "clear 2"]
      return at[p, r, "swap-end 1"]
    }
    END {
      n = split("exec to the driver loading (the toolkit started)|driver loading, on its own thread|window built, from the driver loading starting|context current, from the window built|shader and entry points|built-in pictures|show to the first tick|first frame, drawn and presented|a later frame|exec to the first frame presented", name, "|")
      split("1 1 0 1 0 0 1 1 0 1", floorHas, " ")
      printf "start-up steps, 4 cores, median ms of %d (floor: the same step of the bare EGL window)\n", runs[1]
      for (s = 1; s <= n; ++s) {
        for (r = 1; r <= runs[1]; ++r) v[r] = step(1, r, s)
        line = sprintf("  %-50s %6.1f", name[s], median(v, runs[1]))
        if (floorHas[s]) {
          for (r = 1; r <= runs[2]; ++r) v[r] = step(2, r, s)
          line = line sprintf("   floor %6.1f", median(v, runs[2]))
        }
        print line
      }
    }' "$work/velmora.marks" "$work/egl_floor.marks"
else
  echo "start-up steps: fewer than 4 cores here"
fi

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
