#!/usr/bin/env bash
# The Linux program native on Wayland, with no X display: the dialog suite
# once more on weston's headless compositor with its GL renderer at output
# scale 2 (the failure table's rows among it), and the program itself where
# the compositor never answers, goes away under it, or is named but not
# there while an X display is.
#   check-wayland.sh BUILD_DIR
# The X display the suite runs on, if any, is for the last case alone.
set -euo pipefail
build=$(readlink -f "$1")
program=$build/velmora
probe=$build/tests/window_probe
scratch=$(mktemp -d)
compositors=()
trap 'kill "${compositors[@]}" $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
# A session's runtime folder, as a login gives it: the compositor's socket goes there.
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/velmora-no-session-bus"
x_display=${DISPLAY:-}
unset DISPLAY QT_QPA_PLATFORM
# Every wait for the program or the compositor, up to this bound: generous
# enough for a sanitizer build on two busy cores.
bound=120
source "$(dirname "$0")/../support/failures.sh"
source "$(dirname "$0")/../support/wait-for-end.sh"

# A compositor of its own, its socket named; the idle time off, or it stops
# drawing (and answering frames) after five minutes.
compositor() { # socket
  weston --backend=headless-backend.so --use-gl --scale=2 --width=1600 --height=1200 \
    --idle-time=0 --socket="$1" >"$scratch/weston-$1.log" 2>&1 &
  compositors+=($!)
  local tenths
  for tenths in $(seq $((bound * 10))); do
    [ -S "$XDG_RUNTIME_DIR/$1" ] && return 0
    sleep 0.1
  done
  echo "weston never made its socket $1:" >&2
  cat "$scratch/weston-$1.log" >&2
  return 1
}


echo "-- the dialog suite on Wayland"
compositor velmora-suite
# Kept out, each for what Wayland does not offer a client, or what the case reads from X:
kept_out=(
  # a client cannot bring its minimized window back: only the compositor's own task list does
  BlendDlgTest.HiddenWindowDrawsNothingAndDrawsAtOnceWhenBack
  # the cover is judged from the X server's screen; a client cannot read the compositor's
  BlendDlgTest.UncoveredSurfaceNeverFlashesBlack
  # a new window's keyboard focus and its activation come from the compositor's seat, which the
  # headless compositor lacks: keys into the open dialog's name field or a box over the window
  # go nowhere
  BlendDlgTest.RealOpenDialogListsBmpFilesAndTakesATypedPath
  BlendDlgTest.FifoChosenInTheOpenDialogLeavesTheWindowAnswering
  BlendDlgTest.NoButtonLooksDefaultWhileTheWindowIsInactive
  OpenFilesTest.MessageAboutANamedFileStandsOverTheWindow
  # the window manager's Motif hints, the window's icon and a drop's XDND list are X's
  BlendDlgTest.NoWindowManagerCanOfferResizeMinimizeOrMaximize
  BlendDlgTest.WindowIconIsTransparentInItsCorners
  OpenFilesTest.MessageAfterADropBelongsToTheWindow
  # the long run judges leaks and left-over state, not the window system (as in the GLX run)
  LongRun\.FiveThousandTicksAndTwoHundredLoads
)
kept_out=$(IFS='|'; echo "^(${kept_out[*]})\$")
(cd "$build" && WAYLAND_DISPLAY=velmora-suite ctest --output-on-failure \
  -L '^app_tests$' -E "$kept_out") || fail "the dialog suite on Wayland"

echo "-- what the compositor is told: the desktop entry's application id, and one size"
# The compositor takes the window's icon from the desktop entry the id names,
# and a least size that is the most size leaves it nothing to resize to.
id=$(basename "$build"/desktop/*.desktop .desktop)
WAYLAND_DISPLAY=velmora-suite WAYLAND_DEBUG=client "$program" >/dev/null 2>"$scratch/protocol" &
pid=$!
for tenths in $(seq $((bound * 10))); do
  grep -q 'set_max_size' "$scratch/protocol" && grep -q 'set_app_id' "$scratch/protocol" && break
  sleep 0.1
done
kill $pid
wait $pid 2>/dev/null || true
grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$id\")" "$scratch/protocol" ||
  fail "the application id: $(grep -o 'set_app_id(.*)' "$scratch/protocol" | head -1), not $id"
least=$(grep -o 'set_min_size([0-9, ]*)' "$scratch/protocol" | tail -1 | tr -dc '0-9,')
most=$(grep -o 'set_max_size([0-9, ]*)' "$scratch/protocol" | tail -1 | tr -dc '0-9,')
[ -n "$least" ] && [ "$least" = "$most" ] && [ "$least" != "0,0" ] ||
  fail "the window's size: least ($least) and most ($most) are not one size"

echo "-- a compositor that accepts the connection and never answers"
python3 - "$XDG_RUNTIME_DIR/silent" >"$scratch/silent.out" <<'PY' &
import socket, sys
listening = socket.socket(socket.AF_UNIX)
listening.bind(sys.argv[1])
listening.listen(8)
print("ready", flush=True)
held = []
while True:
    held.append(listening.accept()[0])
PY
silent=$!
for tenths in $(seq $((bound * 10))); do [ -s "$scratch/silent.out" ] && break; sleep 0.1; done
WAYLAND_DISPLAY=silent "$program" >/dev/null 2>"$scratch/err" &
wait_for_end $! 400
[ "$status" = 1 ] && [ "$(cat "$scratch/err")" = 'Velmora cannot reach the Wayland compositor "silent".' ] ||
  fail "a compositor that never answers: status $status (within 40 s), $(cat "$scratch/err")"
kill $silent

echo "-- the compositor going away while the program runs"
compositor velmora-gone
WAYLAND_DISPLAY=velmora-gone "$program" >/dev/null 2>"$scratch/err" &
pid=$!
# Its window is up once the driver's Wayland surface library is in it.
for tenths in $(seq $((bound * 10))); do
  grep -q libwayland-egl "/proc/$pid/maps" 2>/dev/null && break
  sleep 0.1
done
kill "${compositors[-1]}"
wait "${compositors[-1]}" 2>/dev/null || true
wait_for_end $pid 50
[ "$status" = 1 ] && [ "$(cat "$scratch/err")" = "Velmora lost the connection to its Wayland compositor." ] ||
  fail "the compositor gone: status $status (within 5 s), $(cat "$scratch/err")"

echo "-- WAYLAND_DISPLAY naming no socket, with an X display: the X path, quietly"
if [ -z "$x_display" ]; then
  fail "no X display to run the case on"
else
  DISPLAY=$x_display WAYLAND_DISPLAY=velmora-nowhere "$program" >/dev/null 2>"$scratch/err" &
  pid=$!
  DISPLAY=$x_display "$probe" Velmora $bound >"$scratch/probe" ||
    fail "no window on the X display: $(cat "$scratch/probe")"
  wid=$(DISPLAY=$x_display xdotool search --onlyvisible --pid $pid --name '^Velmora$' 2>/dev/null | head -1)
  # Escape until it ends: a key that comes before the toolkit is ready for it is lost.
  for tries in $(seq 20); do
    [ -n "$wid" ] && kill -0 $pid 2>/dev/null || break
    DISPLAY=$x_display xdotool windowfocus --sync "$wid" key Escape 2>/dev/null || true
    for tenths in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  done
  wait_for_end $pid 10
  [ "$status" = 0 ] && [ ! -s "$scratch/err" ] ||
    fail "a Wayland socket that is not there: status $status, $(cat "$scratch/err")"
fi

[ $failures -eq 0 ] || exit 1
echo "all Wayland checks passed"
