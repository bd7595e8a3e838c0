#!/usr/bin/env bash
# The program through a real AT-SPI client on a session bus of its own: a
# screen reader that sets the slider moves the mix exactly as the thumb does,
# so that thumb, reported value and picture never disagree.
#   check-accessibility.sh PROGRAM WINDOW_PROBE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The bus and what it starts must all end with it: the check runs inside it,
# and what is still there once it has ended is left behind.
if [ -z "${VELMORA_OWN_BUS:-}" ]; then
  source "$here/../support/leftovers.sh"
  status=0
  VELMORA_OWN_BUS=1 dbus-run-session -- bash "$0" "$@" || status=$?
  no_leftovers accessibility || status=1
  exit $status
fi
program=$(readlink -f "$1")
probe=$(readlink -f "$2")
source "$here/../support/solid-bmp.sh"
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
source "$here/../support/failures.sh"

/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
launcher=$!
solid_bmp "$scratch/red.bmp" 200 40 40
solid_bmp "$scratch/blue.bmp" 40 40 200
"$program" "$scratch/red.bmp" "$scratch/blue.bmp" 2>"$scratch/err" &
pid=$!
client() { /usr/bin/python3 "$here/atspi_mix.py" Velmora "$@"; }

# Generous: a sanitizer build on two busy cores.
bound=120
half="windows=1 120,40,120 120,40,120 120,40,120"
red="windows=1 200,40,40 200,40,40 200,40,40"
# At 255 of 256, red still shows faintly.
faint="windows=1 41,40,199 41,40,199 41,40,199"
seen=$("$probe" Velmora $bound "$half") || seen="unsettled: $seen"
[ "$seen" = "$half" ] || fail "not the half mix at start: $seen"
[ "$(client value)" = 128 ] || fail "the value at start is not 128"
# Set to the far left: value, thumb and picture all there, red alone; the
# change is announced on the bus with its value.
said=$(client set 0 announced | tr '\n' ' ')
[ "$said" = "0 0 " ] || fail "set to 0: value and announced value $said"
seen=$("$probe" Velmora $bound "$red") || seen="unsettled: $seen"
[ "$seen" = "$red" ] || fail "set to 0, the picture shows $seen"
# The bridge's Increase is one step of a drag: the mix follows it.
said=$(client increase announced | tr '\n' ' ')
[ "$said" = "1 1 " ] || fail "Increase: value and announced value $said"
seen=$("$probe" Velmora $bound) || seen="unsettled: $seen"
[ "$seen" != "$red" ] || fail "after Increase the picture stayed at 0"
# Values outside the range are taken as the nearest end, thumb and picture
# with them.
said=$(client set 300 announced | tr '\n' ' ')
[ "$said" = "255 255 " ] || fail "set to 300: value and announced value $said"
seen=$("$probe" Velmora $bound "$faint") || seen="unsettled: $seen"
[ "$seen" = "$faint" ] || fail "set to 300, the picture shows $seen"
# Asked past the end where the thumb already stands, the reader is still told
# the value the slider keeps, or it would believe its own.
said=$(client set 300 announced | tr '\n' ' ')
[ "$said" = "255 255 " ] || fail "set to 300 at 255: value and announced value $said"
said=$(client set -5 announced | tr '\n' ' ')
[ "$said" = "0 0 " ] || fail "set to -5: value and announced value $said"
seen=$("$probe" Velmora $bound "$red") || seen="unsettled: $seen"
[ "$seen" = "$red" ] || fail "set to -5, the picture shows $seen"
kill $pid $launcher 2>/dev/null || true
wait $pid $launcher 2>/dev/null || true

[ $failures -eq 0 ] && echo "accessibility: the slider's value and the picture agree"
exit $((failures > 0))
