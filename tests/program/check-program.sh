#!/usr/bin/env bash
# The built program itself, started as a user starts it, on the X display the
# suite runs on: how it ends, what it says, and the names it shows.
#   check-program.sh PROGRAM WINDOW_PROBE XDND_SOURCE SLOW_EGL_INIT VERSION
set -euo pipefail
program=$(readlink -f "$1")
probe=$(readlink -f "$2")
xdnd=$(readlink -f "$3")
slow_egl=$(readlink -f "$4")
version=$5
source "$(dirname "$0")/../support/solid-bmp.sh"
source "$(dirname "$0")/../support/leftovers.sh"
# No session bus to look for: a toolkit that finds none launches one, and in a
# sanitizer build that launch's child can hang before its exec, and the start
# with it.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/velmora-no-session-bus"
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
# A session's own runtime folder, as a desktop login gives it: without one
# the toolkit warns on every start.
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Every wait for the program waits for what it waits for, up to this bound:
# generous enough for a sanitizer build on two busy cores.
bound=120
source "$(dirname "$0")/../support/failures.sh"
source "$(dirname "$0")/../support/wait-for-end.sh"

# Waits for a visible top-level window of the process with exactly this title.
window_of() { # pid, title
  timeout $bound xdotool search --sync --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -1
}

viewable() { # window
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Presses a key in a window until the window goes (a key that comes before the
# toolkit is ready for it is lost); false when it stays.
press_until_gone() { # window key
  local tries=0 tenths
  while viewable "$1" && [ $tries -lt 20 ]; do
    xdotool windowfocus --sync "$1" key "$2" 2>/dev/null || true
    tries=$((tries + 1))
    for tenths in $(seq 30); do viewable "$1" || return 0; sleep 0.1; done
  done
  ! viewable "$1"
}

# Presses a key in the process's window once it shows and has drawn its first
# frame; false when it never does.
press_in_window() { # pid key
  local wid
  wid=$(window_of "$1" Velmora)
  [ -n "$wid" ] || return 1
  "$probe" Velmora $bound >/dev/null || return 1
  xdotool windowfocus --sync "$wid" key "$2"
}


# Without a display, or with one that does not answer: one line, status 1.
for display in "" ":9731"; do
  status=0
  env -u WAYLAND_DISPLAY DISPLAY="$display" "$program" >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -eq 1 ] || fail "DISPLAY='$display': status $status, not 1"
  [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "DISPLAY='$display': not one line: $(cat "$scratch/err")"
done

# A display that accepts the connection and never finishes the setup: after
# the bound, the same one line and status 1, not a wait for ever. The three
# kinds wait out their bounds side by side.
servers=() pids=() fakes=()
for mode in silent short garbage; do
  python3 "$(dirname "$0")/fake_x_server.py" $mode >"$scratch/fake-$mode" &
  servers+=($!)
  for i in $(seq 100); do [ -s "$scratch/fake-$mode" ] && break; sleep 0.1; done
  fakes+=(":$(cat "$scratch/fake-$mode")")
  env -u WAYLAND_DISPLAY DISPLAY="${fakes[-1]}" "$program" >"$scratch/out-$mode" 2>"$scratch/err-$mode" &
  pids+=($!)
done
for i in 0 1 2; do
  mode=$(echo silent short garbage | cut -d' ' -f$((i + 1)))
  wait_for_end ${pids[$i]} 400
  [ "$status" = 1 ] && [ "$(cat "$scratch/err-$mode")" = "Velmora cannot reach the X display \"${fakes[$i]}\"." ] ||
    fail "a display that never answers ($mode): status $status (within 40 s), $(cat "$scratch/err-$mode")"
done
kill "${servers[@]}"
wait "${servers[@]}" 2>/dev/null || true

# A case's failures, gathered before they count: see judged.
verdict=""
against() {
  verdict+="${verdict:+; }$*"
}

# LeakSanitizer's own tracer can crash as a process with many threads exits
# (a known fault of the tool, seen more on a busy machine): a case that ended
# so is not judged by that end, but run once more, and judged then.
tool_crashed() { # err file
  grep -q '^Tracer caught signal' "$1" && grep -q 'LeakSanitizer has encountered a fatal error' "$1"
}
judged() { # name case-function
  local attempt
  for attempt in 1 2; do
    verdict=""
    "$2"
    if [ -n "$verdict" ] && [ $attempt = 1 ] && tool_crashed "$scratch/err"; then
      echo "note: $1: LeakSanitizer's tracer crashed at the exit; the case runs again"
      continue
    fi
    break
  done
  [ -z "$verdict" ] || fail "$1: $verdict"
}

# Escape ends a full start-up with status 0 (a sanitizer build: no leak
# either). While it runs, a write to a reader that has gone is an error, not
# the end of the program: SIGPIPE is ignored.
escape_ends() {
  local wid ignored
  "$program" 2>"$scratch/err" &
  pid=$!
  wid=$(window_of $pid Velmora)
  if [ -z "$wid" ]; then
    against "the window never showed"
    kill $pid 2>/dev/null || true
    return
  fi
  ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$pid/status")
  [ $((0x$ignored >> 12 & 1)) -eq 1 ] || against "SIGPIPE not ignored while running (SigIgn $ignored)"
  if ! press_until_gone "$wid" Escape; then
    against "the window stayed"
    kill $pid 2>/dev/null || true
    return
  fi
  wait_for_end $pid
  [ "$status" = 0 ] || against "status $status, not 0: $(cat "$scratch/err")"
}
judged Escape escape_ends

# Escape as soon as the window shows, while the driver's warm-up is still
# inside eglInitialize: status 0, the warm-up's display terminated once, and
# (a sanitizer build) no fault reported.
escape_while_warming_up() {
  local wid held="" tenths terminated release=$scratch/release-egl
  rm -f "$release"
  LD_PRELOAD=$slow_egl VELMORA_SLOW_EGL_RELEASE=$release \
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 "$program" 2>"$scratch/err" &
  pid=$!
  wid=$(window_of $pid Velmora)
  for tenths in $(seq $((bound * 10))); do
    held=$(sed -n 's/^slow-egl: held //p' "$scratch/err")
    [ -n "$held" ] && break
    sleep 0.1
  done
  if [ -z "$wid" ] || [ -z "$held" ]; then
    against "window '$wid', held '$held': $(cat "$scratch/err")"
  elif ! press_until_gone "$wid" Escape; then
    against "Escape left the window"
  fi
  touch "$release"
  wait_for_end $pid
  terminated=$(grep -c "^slow-egl: terminate $held\$" "$scratch/err" || true)
  [ "$status" = 0 ] && [ "$terminated" = 1 ] && ! grep -q -e 'ERROR: ' -e 'runtime error' "$scratch/err" ||
    against "status $status, display $held terminated $terminated times: $(cat "$scratch/err")"
}
judged "warm-up held, then Escape" escape_while_warming_up

# Installed under another name, it is still Velmora: the caption of its
# message (a missing extension brings one before the window shows) and the
# class of both windows.
cp "$program" "$scratch/picture-mixer"
renamed() {
  local which wid class
  MESA_EXTENSION_OVERRIDE=-GL_ARB_fragment_shader "$scratch/picture-mixer" 2>"$scratch/err" &
  pid=$!
  for which in message window; do
    wid=$(window_of $pid Velmora)
    if [ -z "$wid" ]; then
      against "no $which captioned Velmora"
      break
    fi
    class=$(xprop -id "$wid" WM_CLASS)
    [ "$class" = 'WM_CLASS(STRING) = "picture-mixer", "Velmora"' ] || against "$which: $class"
    press_until_gone "$wid" $([ $which = message ] && echo Return || echo Escape) ||
      against "the $which stayed"
  done
  wait_for_end $pid
  [ "$status" = 0 ] || against "status $status, not 0: $(cat "$scratch/err")"
}
judged renamed renamed

# The X server dies under the running window: the program ends at once, with
# one line and status 1, on EGL and on GLX. A present caught inside the
# driver when the server goes is where it used to spin for half a minute, so
# each is tried a few times.
for integration in xcb_egl xcb_glx; do
  for attempt in 1 2 3 4; do
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$scratch/displayfd" 2>/dev/null &
    server=$!
    for i in $(seq $((bound * 10))); do [ -s "$scratch/displayfd" ] && break; sleep 0.1; done
    own=":$(cat "$scratch/displayfd")"
    DISPLAY=$own QT_XCB_GL_INTEGRATION=$integration "$program" 2>"$scratch/err" &
    pid=$!
    DISPLAY=$own timeout $bound xdotool search --sync --onlyvisible --pid $pid --name '^Velmora$' >/dev/null 2>&1 ||
      fail "$integration: no window on $own"
    sleep 0.$((attempt * 2))
    kill $server
    wait $server 2>/dev/null || true
    # At once: well within the half minute it used to spin, even for a
    # sanitizer build's exit on a busy machine.
    wait_for_end $pid 150
    [ "$status" = 1 ] && [ "$(cat "$scratch/err")" = "Velmora lost the connection to its X display." ] ||
      fail "$integration, display died: status $status (within 15 s), $(cat "$scratch/err")"
    rm -f "$scratch/displayfd"
  done
done

# The toolkit's own texts follow the session's language in the program itself:
# Enter on the focused Load BMP1 opens the open dialog under its German title.
LANG=de_DE.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE= "$program" 2>"$scratch/err" &
pid=$!
if ! press_in_window $pid Return; then
  fail "German session: the window never showed"
else
  # Read from the window's UTF-8 name: xdotool's pattern does not take one.
  titled=""
  for attempt in $(seq $((bound * 10))); do
    for w in $(xdotool search --onlyvisible --pid $pid --name . 2>/dev/null); do
      [ "$(xprop -id "$w" _NET_WM_NAME)" = '_NET_WM_NAME(UTF8_STRING) = "Öffnen"' ] && titled=$w
    done
    [ -n "$titled" ] && break
    sleep 0.1
  done
  [ -n "$titled" ] || fail "German session: no open dialog titled Öffnen"
fi
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true

# The command line: what each one prints and ends with, and what the window
# shows (through the probe: how many windows, and three colours across).
solid_bmp "$scratch/red.bmp" 200 40 40
solid_bmp "$scratch/blue.bmp" 40 40 200
solid_bmp "$scratch/green.bmp" 40 200 40
solid_bmp "$scratch/palette.bmp" 1 2 3 8
usage_first='Usage: velmora [OPTION...] [FIRST.bmp [SECOND.bmp]]'
mix='120,40,120 120,40,120 120,40,120'
# Without a display too: they need none.
for args in --help -h; do
  status=0
  env -u DISPLAY "$program" $args >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -eq 0 ] && [ "$(head -1 "$scratch/out")" = "$usage_first" ] && [ ! -s "$scratch/err" ] ||
    fail "$args: status $status, $(head -1 "$scratch/out") $(cat "$scratch/err")"
done
status=0
env -u DISPLAY "$program" --version >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 0 ] && [ "$(cat "$scratch/out")" = "Velmora $version" ] && [ ! -s "$scratch/err" ] ||
  fail "--version: status $status, $(cat "$scratch/out") $(cat "$scratch/err")"
for args in "--frobnicate" "-x $scratch/red.bmp" "$scratch/red.bmp --frobnicate"; do
  status=0
  timeout 10 "$program" $args >"$scratch/out" 2>"$scratch/err" || status=$?
  bad=$(printf '%s\n' $args | grep -- '^-')
  [ "$status" -eq 2 ] && [ ! -s "$scratch/out" ] &&
    [ "$(head -1 "$scratch/err")" = "Velmora: unknown option \"$bad\"" ] &&
    [ "$(sed -n 2p "$scratch/err")" = "$usage_first" ] ||
    fail "$args: status $status, $(cat "$scratch/out") $(cat "$scratch/err")"
done

display=$DISPLAY
# Runs the program with these arguments until its window settles (on what
# $expect names, when it names something); what the probe saw is in $seen,
# what it said in $scratch/err.
shows() { # args...
  "$program" "$@" >"$scratch/out" 2>"$scratch/err" &
  local pid=$!
  seen=$(DISPLAY=$display "$probe" Velmora $bound ${expect:+"$expect"}) || seen="unsettled: $seen"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
}
shows
builtin=$seen
[[ "$builtin" == "windows=1 "* ]] || fail "no arguments: $builtin"
shows "$scratch/red.bmp"
[[ "$seen" == "windows=1 "* && "$seen" != "$builtin" ]] || fail "one path: $seen"
expect="windows=1 $mix" shows "$scratch/red.bmp" "$scratch/blue.bmp"
[ "$seen" = "windows=1 $mix" ] && [ ! -s "$scratch/err" ] || fail "two paths: $seen $(cat "$scratch/err")"
expect="windows=1 $mix" shows "$scratch/red.bmp" "$scratch/blue.bmp" "$scratch/green.bmp" "$scratch/x.bmp"
[ "$seen" = "windows=1 $mix" ] || fail "four paths: $seen"
[ "$(cat "$scratch/err")" = "Velmora shows two pictures; ignored: $scratch/green.bmp $scratch/x.bmp" ] ||
  fail "four paths said: $(cat "$scratch/err")"
# A named file that cannot be a picture says so in one line; the window
# starts as it would.
printf '\x89PNG\r\n\x1a\n' >"$scratch/x.png"
mkdir "$scratch/folder.bmp"
mkfifo "$scratch/fifo.bmp"
# "BM" and too short for the file header: the reader refuses it unread.
printf 'BM\0\0\0\0' >"$scratch/short.bmp"
# A 24-bit BMP cut short within its info header, and one whose size field is
# below its pixel offset: the reader refuses both without a word.
head -c 30 "$scratch/red.bmp" >"$scratch/headers-cut.bmp"
{ head -c 2 "$scratch/red.bmp"; printf '\x0a\0\0\0'; tail -c +7 "$scratch/red.bmp"; } >"$scratch/size-below.bmp"
for bad in "missing.bmp|cannot open '$scratch/missing.bmp': No such file or directory" \
           "x.png|'$scratch/x.png' is not a BMP file" \
           "short.bmp|'$scratch/short.bmp' is not a BMP file" \
           "headers-cut.bmp|'$scratch/headers-cut.bmp' is not a BMP file" \
           "size-below.bmp|'$scratch/size-below.bmp' is not a BMP file" \
           "fifo.bmp|'$scratch/fifo.bmp' is not a regular file" \
           "folder.bmp|cannot open '$scratch/folder.bmp': Is a directory" \
           $'mis\xe9.bmp|cannot open \''"$scratch"$'/mis\\xE9.bmp\': No such file or directory'; do
  expect=$builtin shows "$scratch/${bad%%|*}"
  [ "$seen" = "$builtin" ] && [ "$(cat "$scratch/err")" = "Velmora: ${bad#*|}" ] ||
    fail "${bad%%|*}: $seen $(cat "$scratch/err")"
done
# A name that is not UTF-8 opens its file: its bytes reach the file system.
cp "$scratch/red.bmp" "$scratch/"$'lat\xe9.bmp'
expect="windows=1 $mix" shows "$scratch/"$'lat\xe9.bmp' "$scratch/blue.bmp"
[ "$seen" = "windows=1 $mix" ] && [ ! -s "$scratch/err" ] || fail "a name in Latin-1: $seen $(cat "$scratch/err")"
# The message box over the window is one more window of the program.
shows "$scratch/palette.bmp"
[[ "$seen" == "windows=2 "* ]] || fail "a file not of 24 bits: $seen"
# Started through scripts/run.sh from another folder: the relative paths and
# the folder reach the program as the user gave them.
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$scratch"
BUILD_DIR=$(dirname "$program") "$root/scripts/run.sh" red.bmp blue.bmp >"$scratch/out" 2>"$scratch/err" &
pid=$!
cd - >/dev/null
seen=$(DISPLAY=$display "$probe" Velmora $bound "windows=1 $mix") || seen="unsettled: $seen"
[ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$scratch" ] || fail "run.sh: started in $(readlink "/proc/$pid/cwd")"
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
[ "$seen" = "windows=1 $mix" ] || fail "run.sh red.bmp blue.bmp from another folder: $seen $(tail -3 "$scratch/err")"

# After "--", every word names a picture, for the toolkit too: the words for
# help and version, and the toolkit's own options.
for words in "--help --version" "-reverse --version" "-display --version"; do
  set -- $words
  cp "$scratch/red.bmp" "$scratch/$1"
  cp "$scratch/blue.bmp" "$scratch/$2"
  cd "$scratch"
  expect="windows=1 $mix" shows -- "$1" "$2"
  cd - >/dev/null
  [ "$seen" = "windows=1 $mix" ] && [ ! -s "$scratch/out" ] && [ ! -s "$scratch/err" ] ||
    fail "-- $words: $seen $(cat "$scratch/out" "$scratch/err")"
done

# With a standard stream closed, the program's own line never reaches the
# display's socket: the window shows, and the line goes where it can.
ignored="Velmora shows two pictures; ignored: $scratch/green.bmp"
for closed in "<&-" ">&-" "2>&-"; do
  eval "\"\$program\" \"\$scratch/red.bmp\" \"\$scratch/blue.bmp\" \"\$scratch/green.bmp\" \
    >\"\$scratch/out\" 2>\"\$scratch/err\" $closed &"
  pid=$!
  seen=$(DISPLAY=$display "$probe" Velmora $bound "windows=1 $mix") || seen="unsettled: $seen"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  [ "$seen" = "windows=1 $mix" ] || fail "$closed: $seen"
  [ "$closed" = "2>&-" ] || [ "$(cat "$scratch/err")" = "$ignored" ] || fail "$closed said: $(cat "$scratch/err")"
done

# Names from outside reach the terminal with their control characters escaped.
expect="windows=1 $mix" shows "$scratch/red.bmp" "$scratch/blue.bmp" $'c\e]0;X\a'
[ "$(cat "$scratch/err")" = 'Velmora shows two pictures; ignored: c\x1B]0;X\x07' ] ||
  fail "control characters: $(cat -v "$scratch/err")"
# The toolkit's own lines too, once it runs: a style's name from outside.
shows -style $'\e[31mfoo\a' "$scratch/red.bmp" "$scratch/blue.bmp"
grep -qF "'\x1B[31mfoo\x07'" "$scratch/err" && ! grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$scratch/err" ||
  fail "the toolkit's line with control characters: $(cat -v "$scratch/err")"
# Thousands of names, as a wildcard hands them over: the first few are named
# and the rest counted, in one short line.
names=()
for i in $(seq 2000); do names+=("$scratch/n$i.bmp"); done
shows "$scratch/red.bmp" "$scratch/blue.bmp" "${names[@]}"
[ "$(cat "$scratch/err")" = \
  "Velmora shows two pictures; ignored: $scratch/n1.bmp $scratch/n2.bmp $scratch/n3.bmp and 1997 more" ] ||
  fail "2000 names: $(head -c 300 "$scratch/err")"

# What cannot be written is an error, as in every careful program.
for args in --version --help; do
  status=0
  "$program" $args >/dev/full 2>"$scratch/err" || status=$?
  [ "$status" -eq 1 ] && [ "$(cat "$scratch/err")" = "Velmora: write error: No space left on device" ] ||
    fail "$args >/dev/full: status $status, $(cat "$scratch/err")"
done

# Start-up that cannot happen says why, in one line with status 1: a platform
# plugin that does not exist, too few file descriptors (where the toolkit
# would abort inside GLib).
# The limits leave the loader room for the descriptors this shell hands down.
need=20
held=$(ls /proc/$$/fd | wc -l)
limits=()
for extra in 1 5 8; do
  [ $((held + extra)) -lt $need ] && limits+=("prlimit --nofile=$((held + extra))")
done
for how in "env QT_QPA_PLATFORM=garbage" "env -platform garbage" "${limits[@]}"; do
  set -- $how
  if [ "$2" = "-platform" ]; then run=("$program" -platform garbage); else run=("$@" "$program"); fi
  status=0
  timeout 10 "${run[@]}" >"$scratch/out" 2>"$scratch/err" || status=$?
  case $how in
    *garbage) want='Velmora cannot start: the toolkit has no platform plugin named "garbage".' ;;
    *) want="Velmora needs $need open files at once, and this process may open only ${how#*=}." ;;
  esac
  [ "$status" -eq 1 ] && [ "$(cat "$scratch/err")" = "$want" ] ||
    fail "$how: status $status, $(cat "$scratch/err")"
done
# With the standard streams alone, as a login hands them over: a hard limit
# of exactly the need starts and shows the mix, whether the soft limit is the
# need already or has to be raised to it; one less is refused.
# Run in a subshell of its own, which it becomes.
alone() { # command...
  for fd in $(ls /proc/$BASHPID/fd); do [ "$fd" -gt 2 ] && eval "exec $fd>&-"; done 2>/dev/null
  exec "$@"
}
for soft in $need $((need / 2)); do
  (alone prlimit --nofile=$soft:$need "$program" "$scratch/red.bmp" "$scratch/blue.bmp") \
    >"$scratch/out" 2>"$scratch/err" &
  pid=$!
  seen=$(DISPLAY=$display "$probe" Velmora $bound "windows=1 $mix") || seen="unsettled: $seen"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  [ "$seen" = "windows=1 $mix" ] && [ ! -s "$scratch/err" ] ||
    fail "a hard limit of exactly $need files, the soft one $soft: $seen $(cat "$scratch/err")"
done
status=0
(alone prlimit --nofile=$((need - 1)):$((need - 1)) timeout 10 "$program") >"$scratch/out" 2>"$scratch/err" ||
  status=$?
[ "$status" -eq 1 ] && [ "$(cat "$scratch/err")" = \
  "Velmora needs $need open files at once, and this process may open only $((need - 1))." ] ||
  fail "a hard limit of $((need - 1)) files: status $status, $(cat "$scratch/err")"
# A soft limit below the need, under a hard limit that allows it, is raised.
prlimit --nofile=$((held + 1)):64 true 2>/dev/null && {
  run=(prlimit --nofile=$((held + 1)):64 "$program")
  "${run[@]}" "$scratch/red.bmp" "$scratch/blue.bmp" >"$scratch/out" 2>"$scratch/err" &
  pid=$!
  seen=$(DISPLAY=$display "$probe" Velmora $bound "windows=1 $mix") || seen="unsettled: $seen"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  [ "$seen" = "windows=1 $mix" ] || fail "a soft limit of $((held + 1)) files: $seen $(cat "$scratch/err")"
}

# Scales the window cannot be built at are refused with one line, and the
# window shows at scale 1.
expect="windows=1 $mix" shows "$scratch/red.bmp" "$scratch/blue.bmp"
atone=$seen
# Each entry: the settings, and, after "|", how the line names them (the
# setting itself when not given). Settings each in range but not together
# are named together, and all are replaced.
for entry in "QT_SCALE_FACTOR=0" "QT_SCALE_FACTOR=0.0001" "QT_SCALE_FACTOR=nan" \
             "QT_SCALE_FACTOR=inf" "QT_SCALE_FACTOR=1e9" "QT_SCREEN_SCALE_FACTORS=1e9" \
             "QT_SCALE_FACTOR=32.5" "QT_SCALE_FACTOR=0.005" "QT_FONT_DPI=1" "QT_FONT_DPI=2" \
             "QT_FONT_DPI=4" "QT_FONT_DPI=-96" "QT_FONT_DPI=3073" \
             "QT_SCALE_FACTOR=0.01 QT_SCREEN_SCALE_FACTORS=0.5|QT_SCALE_FACTOR=\"0.01\" with QT_SCREEN_SCALE_FACTORS=\"0.5\"" \
             "QT_SCALE_FACTOR=32 QT_SCREEN_SCALE_FACTORS=32|QT_SCALE_FACTOR=\"32\" with QT_SCREEN_SCALE_FACTORS=\"32\"" \
             "QT_SCREEN_SCALE_FACTORS=2;other=0.01 QT_SCALE_FACTOR=0.5|QT_SCALE_FACTOR=\"0.5\" with QT_SCREEN_SCALE_FACTORS=\"2;other=0.01\"" \
             "QT_SCALE_FACTOR=2 QT_FONT_DPI=2000|QT_SCALE_FACTOR=\"2\" with QT_FONT_DPI=\"2000\""; do
  settings=${entry%%|*}
  named=${entry#*|}
  [ "$entry" = "$settings" ] && named="${settings%%=*}=\"${settings#*=}\""
  env $settings "$program" "$scratch/red.bmp" "$scratch/blue.bmp" >"$scratch/out" 2>"$scratch/err" &
  pid=$!
  seen=$(DISPLAY=$display "$probe" Velmora $bound "$atone") || seen="unsettled: $seen"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  [ "$seen" = "$atone" ] && [ "$(cat "$scratch/err")" = \
    "Velmora: $named is a scale the window cannot be built at; using 1." ] ||
    fail "$settings: $seen $(cat "$scratch/err")"
done
# The ends of the range are taken as they are: a window shows, and nothing is said.
for settings in "QT_SCALE_FACTOR=32" "QT_SCALE_FACTOR=0.01" "QT_FONT_DPI=5" \
                "QT_SCALE_FACTOR=0.5 QT_SCREEN_SCALE_FACTORS=0.02"; do
  env $settings "$program" "$scratch/red.bmp" "$scratch/blue.bmp" >"$scratch/out" 2>"$scratch/err" &
  pid=$!
  wid=$(window_of $pid Velmora)
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  [ -n "$wid" ] && [ ! -s "$scratch/err" ] || fail "$settings: window '$wid', $(cat "$scratch/err")"
done
# Qt's own options go on working: the display named on the command line.
expect="windows=1 $mix" shows -display "$display" -style Fusion -- "$scratch/red.bmp" "$scratch/blue.bmp"
[ "$seen" = "windows=1 $mix" ] || fail "Qt's options: $seen"
DISPLAY="" expect="windows=1 $mix" shows -display "$display" "$scratch/red.bmp" "$scratch/blue.bmp"
[ "$seen" = "windows=1 $mix" ] || fail "-display without DISPLAY: $seen $(cat "$scratch/err")"

# Without any EGL driver the toolkit falls back to GLX, and the mix shows.
__EGL_VENDOR_LIBRARY_DIRS=$scratch/no-egl expect="windows=1 $mix" shows "$scratch/red.bmp" "$scratch/blue.bmp"
[ "$seen" = "windows=1 $mix" ] || fail "without EGL: $seen $(cat "$scratch/err")"

# Unmapped, as a window manager unmaps a minimized window, the window costs
# next to nothing: its CPU time over two seconds hidden against as long
# shown. Mapped again, it shows the mix.
cpu_ticks() { # pid
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}
"$program" "$scratch/red.bmp" "$scratch/blue.bmp" 2>"$scratch/err" &
pid=$!
wid=$(window_of $pid Velmora)
if [ -z "$wid" ]; then
  fail "hidden: the window never showed"
else
  sleep 0.5
  a=$(cpu_ticks $pid)
  sleep 2
  b=$(cpu_ticks $pid)
  xdotool windowunmap --sync "$wid"
  sleep 0.5
  c=$(cpu_ticks $pid)
  sleep 2
  d=$(cpu_ticks $pid)
  xdotool windowmap --sync "$wid"
  seen=$(DISPLAY=$display "$probe" Velmora $bound "windows=1 $mix") || seen="unsettled: $seen"
  shown=$((b - a)) hidden=$((d - c))
  [ $((hidden * 5)) -le $shown ] || fail "hidden: $hidden CPU ticks in 2 s, shown $shown"
  [ "$seen" = "windows=1 $mix" ] || fail "hidden, then shown again: $seen"
fi
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true

# Drops from another program, through the window system, onto the left half
# of the picture: each spelling of this host's files loads, a name that is not
# UTF-8 opens its file, a list of a million and a half entries is answered,
# read no further than its first two files, and loads them, and a NUL is
# refused while dragging without a word from the toolkit.
"$program" "$scratch/red.bmp" "$scratch/blue.bmp" 2>"$scratch/err" &
pid=$!
wid=$(window_of $pid Velmora)
if [ -z "$wid" ]; then
  fail "drops: the window never showed"
else
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  drop() { # seconds, URI...
    local seconds=$1
    shift
    printf '%s\r\n' "$@" >"$scratch/list"
    "$xdnd" "$wid" $((WIDTH / 10)) $((HEIGHT / 3)) "$scratch/list" "$seconds" || echo "taken=none"
  }
  cp "$scratch/blue.bmp" "$scratch/"$'\xff\xfe'"blue.bmp"
  for uri in "file://localhost$scratch/blue.bmp" "file://$scratch/%FF%FEblue.bmp"; do
    drop 20 "file://$scratch/red.bmp" >/dev/null
    seen=$(DISPLAY=$display "$probe" Velmora $bound "windows=1 $mix") || seen="unsettled: $seen"
    [ "$seen" = "windows=1 $mix" ] || fail "drop of red before $uri: $seen"
    taken=$(drop 20 "$uri")
    seen=$(DISPLAY=$display "$probe" Velmora $bound "windows=1 40,40,200 40,40,200 40,40,200") ||
      seen="unsettled: $seen"
    [[ "$taken" == "taken=1 "* ]] && [ "$seen" = "windows=1 40,40,200 40,40,200 40,40,200" ] ||
      fail "drop of $uri: $taken, $seen"
  done
  python3 -c '
import sys
with open(sys.argv[1], "w") as f:
    f.write("file://%s/red.bmp\r\nfile://%s/green.bmp\r\n" % (sys.argv[2], sys.argv[2]))
    for i in range(1500000):
        f.write("file:///tmp/some/folder/picture%07d.bmp\r\n" % i)
' "$scratch/list" "$scratch"
  taken=$("$xdnd" "$wid" $((WIDTH / 10)) $((HEIGHT / 3)) "$scratch/list" 120) || taken="taken=none"
  seen=$(DISPLAY=$display "$probe" Velmora $bound "windows=1 120,120,40 120,120,40 120,120,40") ||
    seen="unsettled: $seen"
  [[ "$taken" == "taken=1 "* ]] && [ "$seen" = "windows=1 120,120,40 120,120,40 120,120,40" ] ||
    fail "drop of 1.5 million entries: $taken, $seen"
  # Read no further than its first two files: the increments that hold their
  # lines, and at most the one the source serves once those are taken.
  fetched=$(sed -n 's/.* fetched=\([0-9]*\).*/\1/p' <<<"$taken")
  increment=$(sed -n 's/.* increment=\([0-9]*\).*/\1/p' <<<"$taken")
  if [ -z "$fetched" ] || [ -z "$increment" ]; then
    fail "drop of 1.5 million entries: the source said nothing of what it served: $taken"
  else
    lines=$(head -2 "$scratch/list" | wc -c)
    needed=$(((lines + increment - 1) / increment * increment + increment))
    [ "$fetched" -le "$needed" ] ||
      fail "drop of 1.5 million entries: $fetched bytes of the list fetched, more than the $needed that hold its first two files and one increment"
  fi
  echo "drop of 1.5 million entries (60 MB): ${taken#* }"
  # The first two files beyond the first piece the window reads at a time
  # (64 KiB), after comments: in one property, the first file's line across
  # the second piece's end; in increments, across the end of the first piece
  # of the second increment. Read whole and right, each pair loads.
  piece=$((64 * 1024))
  for entry in "$((2 * piece - 20)) blue green 40,120,120" \
               "$((256 * 1024 + piece - 20)) green red 120,120,40"; do
    set -- $entry
    python3 -c '
import sys
path, before, first, second = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
comment = "# " + "x" * 96 + "\r\n"
lines, rest = divmod(before, len(comment))
if rest < 3:
    lines, rest = lines - 1, rest + len(comment)
with open(path, "w") as f:
    f.write(comment * lines + "#" * (rest - 2) + "\r\n")
    f.write("file://%s\r\nfile://%s\r\n" % (first, second))
' "$scratch/list" "$1" "$scratch/$2.bmp" "$scratch/$3.bmp"
    shown="windows=1 $4 $4 $4"
    taken=$("$xdnd" "$wid" $((WIDTH / 10)) $((HEIGHT / 3)) "$scratch/list" 20) || taken="taken=none"
    seen=$(DISPLAY=$display "$probe" Velmora $bound "$shown") || seen="unsettled: $seen"
    [[ "$taken" == "taken=1 "* ]] && [ "$seen" = "$shown" ] ||
      fail "drop of $2 and $3 after $1 bytes of comments: $taken, $seen"
  done
  taken=$(drop 20 "file:///tmp/a%00.bmp" "file://$scratch/red.bmp")
  [[ "$taken" == "taken=0 "* ]] || fail "drop of a NUL: $taken"
  ! grep -q "filename" "$scratch/err" || fail "drops: the toolkit said $(cat "$scratch/err")"
fi
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true

no_leftovers program || failures=$((failures + 1))
[ $failures -eq 0 ] && echo "program: all checks passed"
exit $((failures > 0))
