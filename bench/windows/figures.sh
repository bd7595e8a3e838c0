#!/usr/bin/env bash
# The figures themselves, on the display that scripts/bench-windows.sh provides.
#   figures.sh BUILD_WINDOWS_DIR BUILD_DIR
set -euo pipefail
windows=$1 linux=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/wine-session.sh" "$windows/bench-prefix"
runs=${RUNS:-15}
work=$(mktemp -d)
trap 'end_wine; rm -rf "$work"' EXIT
[ -d "$WINEPREFIX" ] || new_prefix "$windows/bench-wineboot.log"
wineserver -p # the session stays up between runs

wine "$windows/bench/reader_bench.exe"

# The program as the build named it, whatever the case of its name.
exe=$(find "$windows" -maxdepth 1 -iname velmora.exe | head -1)
[ -n "$exe" ] || { echo "no velmora.exe in $windows" >&2; exit 1; }
floor=("$windows/bench/win32_gl_floor.exe" "$(windows_path "$root/res/blend.frag")"
  "$(windows_path "$root/res/picture1.bmp")" "$(windows_path "$root/res/picture2.bmp")")
load() { awk '{ printf "load %s %s %s on %d cores", $1, $2, $3, n }' n="$(nproc)" /proc/loadavg; }

# Exec to the settled picture on screen, the programs taking turns, judged
# from outside by one poller: velmora.exe and the floor under the running Wine
# session (its desktop stays up, as on a booted Windows), the Linux build
# beside them.
before=$(load)
"$linux/bench/startup_poller" "$runs" velmora.exe=Velmora wine "$exe" \
  --- win32-gl-floor wine "${floor[@]}" --- linux=Velmora "$linux/velmora" \
  >"$work/startup" 2> >(grep -v XDG_RUNTIME_DIR >&2)
awk -v runs="$runs" -v before="$before" -v after="$(load)" '
  { best[$1] = $2; median[$1] = $3; worst[$1] = $4 }
  function figure(p) { return sprintf("%.0f/%.0f/%.0f", best[p], median[p], worst[p]) }
  END {
    printf "start-up under Wine, exec to the settled picture, ms: best/median/worst of %d, taking turns (%s; after: %s)\n", runs, before, after
    printf "  Velmora.exe %s   win32-gl-floor %s   ratio %.2fx   the Linux build %s   (target: Velmora.exe <= 1.00x the floor)\n",
      figure("velmora.exe"), figure("win32-gl-floor"), median["velmora.exe"] / median["win32-gl-floor"], figure("linux") }' "$work/startup"

# Where velmora.exe's start-up goes, against the same step of the floor: marks
# written by velmora_marks.exe (velmora.exe's own objects, linked with
# StepMarks.cpp) and win32_gl_floor_marks.exe, in ms since exec on the clock
# Wine's performance counter reads, 9 runs taking turns.
marked_run() { # marks-file command...
  local marks=$work/current
  rm -f "$marks"
  local out=$1
  shift
  STEP_MARKS=$marks python3 -c 'import os, sys, time
os.environ["STEP_MARKS_T0"] = repr(time.clock_gettime(time.CLOCK_MONOTONIC_RAW))
os.execvp(sys.argv[1], sys.argv[1:])' wine "$@" >/dev/null 2>&1 &
  local pid=$! waited=0
  until grep -qs "^presented " "$marks" || [ $waited -ge 100 ]; do
    sleep 0.05
    waited=$((waited + 1))
  done
  # A run that ended before its last mark shows as a gap, not as the end.
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  echo "run" >>"$out"
  cat "$marks" >>"$out" 2>/dev/null || true
}
for run in $(seq "${STEP_RUNS:-9}"); do
  marked_run "$work/velmora.marks" "$windows/bench/velmora_marks.exe"
  marked_run "$work/floor.marks" "$windows/bench/win32_gl_floor_marks.exe" "${floor[@]:1}"
done
python3 "$root/bench/windows/steps.py" "$work/velmora.marks" "$work/floor.marks"
echo "  (marks from inside each program; the figure above, from outside, adds the X server's showing of the frame)"
