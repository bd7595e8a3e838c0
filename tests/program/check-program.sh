#!/usr/bin/env bash
# The built program itself, started as a user starts it, on the X display the
# suite runs on: how it ends, what it says, and the names it shows.
#   check-program.sh PROGRAM
set -euo pipefail
program=$(readlink -f "$1")
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Waits for a visible top-level window of the process with exactly this title.
window_of() { # pid, title
  timeout 20 xdotool search --sync --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -1
}

# Ends within a few seconds, with the status it ends with in $status.
wait_for_end() { # pid
  local pid=$1 waited=0
  while kill -0 "$pid" 2>/dev/null && [ $waited -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    status=timeout
  else
    status=0
    wait "$pid" || status=$?
  fi
}

# Without a display, or with one that does not answer: one line, status 1.
for display in "" ":9731"; do
  status=0
  env -u WAYLAND_DISPLAY DISPLAY="$display" "$program" >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -eq 1 ] || fail "DISPLAY='$display': status $status, not 1"
  [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "DISPLAY='$display': not one line: $(cat "$scratch/err")"
done

# Escape ends a full start-up with status 0 (a sanitizer build: no leak either).
"$program" 2>"$scratch/err" &
pid=$!
wid=$(window_of $pid Velmora)
if [ -z "$wid" ]; then
  fail "the window never showed"
else
  sleep 0.3
  xdotool windowfocus --sync "$wid" key Escape
  wait_for_end $pid
  [ "$status" = 0 ] || { fail "Escape: status $status, not 0"; cat "$scratch/err"; }
fi

# Installed under another name, it is still Velmora: the caption of its
# message (a missing extension brings one before the window shows) and the
# class of both windows.
cp "$program" "$scratch/velmora"
MESA_EXTENSION_OVERRIDE=-GL_ARB_fragment_shader "$scratch/velmora" 2>"$scratch/err" &
pid=$!
for which in message window; do
  wid=$(window_of $pid Velmora)
  if [ -z "$wid" ]; then
    fail "renamed: no $which captioned Velmora"
    break
  fi
  class=$(xprop -id "$wid" WM_CLASS)
  [ "$class" = 'WM_CLASS(STRING) = "velmora", "Velmora"' ] || fail "renamed $which: $class"
  sleep 0.3
  xdotool windowfocus --sync "$wid" key $([ $which = message ] && echo Return || echo Escape)
  sleep 0.3
done
wait_for_end $pid
[ "$status" = 0 ] || fail "renamed: status $status, not 0"

[ $failures -eq 0 ] && echo "program: all checks passed"
exit $((failures > 0))
