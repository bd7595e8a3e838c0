#!/usr/bin/env bash
# The Windows program under Wine, on the X display the suite runs on (no
# window manager: Wine draws its own frames), driven from outside by real
# input and read back from the X server: the mix at start, the scroll bar's
# thumb (to its smallest step), arrows and channel, the open dialog, files
# dropped from another program, a refused picture's message, a refused
# picture named on the command line, the lines on standard error for named
# pictures it cannot use, "--", the program's file name and the caption a
# renamed copy gives its messages, the busy pointer while a picture loads,
# the window's icon, the keyboard, the open dialog's filter, the about box,
# the ways to end it, the surface real Windows makes (a child window),
# drivers that lack what it needs and a shader that cannot be built, and the
# teardown each way to end it leaves in Wine's trace of the GL calls.
#   check-program.sh VELMORA.EXE WINEPREFIX
set -Eeuo pipefail
# A step that fails outright says where, as a failed row says what it saw.
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND"' ERR
exe=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-session.sh" "$2"
source "$here/../support/solid-bmp.sh"
res=$(cd "$here/../../res" && pwd)
# The program's messages as the tests expect them, read from the one place
# they are spelled for the tests.
message() { # its name in tests/support/Messages.h
  local text
  text=$(sed -n "s/^inline const std::u16string $1 = u\"\(.*\)\";\$/\1/p" "$here/../support/Messages.h")
  [ -n "$text" ] || { echo "FAILED: no $1 in tests/support/Messages.h" >&2; return 1; }
  printf '%s' "$text"
}
only_24_bit=$(message kOnly24)
upload_failed=$(message kUploadFailed)
no_fragment_shader=$(message kNoFragmentShader)
no_vertex_shader=$(message kNoVertexShader)
shader_failed=$(message kShaderFailed)
proc_failed=$(message kProcFailed)
scratch=$(mktemp -d)
trap 'end_wine; rm -rf "$scratch"' EXIT
failures=0
# A failed row says what it saw, and what the program it started wrote last.
fail() {
  echo "FAILED: $*"
  [ -s "${log:-}" ] && tail -n 20 "$log" | sed 's/^/  | /'
  failures=$((failures + 1))
}

solid_bmp "$scratch/red.bmp" 255 0 0
# The reference reads the BMPs: a 4 x 4 red picture stretched is red everywhere.
solid_bmp "$scratch/depth8.bmp" 0 0 255 8
# Between black and white one step of the thumb is one level of the surface.
solid_bmp "$scratch/black.bmp" 0 0 0
solid_bmp "$scratch/white.bmp" 255 255 255

# The surface as it shows now, in $scratch/shot.ppm.
shoot() {
  import -window root -crop "${surface_w}x${surface_h}+${surface_x}+${surface_y}" +repage \
    -depth 8 "ppm:$scratch/shot.ppm"
}

# Waits until the surface shows the mix at F of the two pictures (to the
# nearest level when told "exact"); says what it saw when it never does.
await_mix() { # what, f, picture1, picture2, [check|exact]
  local what=$1 f=$2 p1=$3 p2=$4 how=${5:-check} tries=0
  until shoot && python3 "$here/mix.py" "$how" "$scratch/shot.ppm" "$f" "$p1" "$p2" >"$scratch/mix" 2>&1; do
    tries=$((tries + 1))
    if [ $tries -ge 100 ]; then
      fail "$what: awaited the mix at $f; $(cat "$scratch/mix")"
      return 0
    fi
    sleep 0.1
  done
}

# The mix stays at F over a dozen frames: for input that must change nothing.
keeps_mix() { # what, f, picture1, picture2
  local i
  for i in 1 2 3; do
    sleep 0.1
    shoot
    python3 "$here/mix.py" check "$scratch/shot.ppm" "$2" "$3" "$4" >"$scratch/mix" 2>&1 ||
      { fail "$1: the mix left $2; $(cat "$scratch/mix")"; return 0; }
  done
}

# Where the controls are, from the surface, which fills control 1003: the
# template's dialog units (surface 7,7 470 x 282; scroll bar 62,292 360 x 11;
# Load BMP1 7,292 50 x 14) scaled as the surface was.
controls() {
  read -r surface_x surface_y surface_w surface_h < <(surface_geometry "$pid")
  bar_x=$((surface_x + (62 - 7) * surface_w / 470))
  bar_w=$((360 * surface_w / 470))
  bar_h=$((11 * surface_h / 282))
  bar_y=$((surface_y + (292 - 7) * surface_h / 282 + bar_h / 2))
  load1_x=$((surface_x + 25 * surface_w / 470))
  load1_y=$((surface_y + (292 - 7 + 7) * surface_h / 282))
  load2_x=$((surface_x + (427 - 7 + 25) * surface_w / 470))
  # The arrows are as wide as the bar is high; the thumb starts half way.
  arrow=$bar_h
}

# Starts the program; $pid and $log. Environment first, then after "--" the
# program's own arguments.
start() { # log name, [environment...] [-- arguments...]
  log=$scratch/$1.log
  shift
  local environment=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    [ -n "$1" ] && environment+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  env "${environment[@]}" WINEDEBUG="-all,err+all,+msgbox${trace:+,$trace}" wine "$exe" "$@" >"$log" 2>&1 &
  pid=$!
}

# Wine's trace of each GL and WGL call and of the device contexts, for the
# teardown: started as trace=$teardown start ...
teardown=+opengl,+win

# The teardown the trace shows, once the program has ended: TEXTURES (2 after
# a full start-up, 0 after an early stop) deleted in the live context, then the
# context released and deleted, and its device released.
torn_down() { # what, textures
  python3 "$here/teardown.py" "$log" "$2" >"$scratch/teardown" 2>&1 ||
    fail "$1: the teardown: $(cat "$scratch/teardown")"
}

# ---- A full start-up, then each row in turn.
start main
if ! main_window "$pid" >/dev/null; then
  fail "the window never showed: $(cat "$log")"
else
  controls
  p1=$res/picture1.bmp p2=$res/picture2.bmp
  await_mix "at start" 0.5 "$p1" "$p2"

  # The big and the small icon set at start, as Wine gives them to a window
  # manager to stand for the window minimized: icon 128's true-colour 32 x 32
  # and 16 x 16 images.
  wid=$(main_window "$pid")
  xprop -id "$wid" -notype -f _NET_WM_ICON 32c _NET_WM_ICON |
    python3 "$here/window_icon.py" "$res/velmora.ico" 32 16 >"$scratch/icon" ||
    fail "the window's icon: $(cat "$scratch/icon")"

  # Arrow and channel clicks, and a middle or right drag of the thumb, leave
  # the thumb and the mix where they are.
  xdotool mousemove $((bar_x + arrow / 2)) "$bar_y" click 1
  keeps_mix "a click on the left arrow" 0.5 "$p1" "$p2"
  xdotool mousemove $((bar_x + bar_w - arrow / 2)) "$bar_y" click 1
  keeps_mix "a click on the right arrow" 0.5 "$p1" "$p2"
  xdotool mousemove $((bar_x + bar_w * 3 / 4)) "$bar_y" click 1
  keeps_mix "a click on the channel" 0.5 "$p1" "$p2"
  for button in 2 3; do
    xdotool mousemove $((bar_x + bar_w / 2)) "$bar_y" mousedown $button \
      mousemove $((bar_x + bar_w / 4)) "$bar_y" mousemove $((bar_x + 1)) "$bar_y" mouseup $button
    keeps_mix "a drag with button $button" 0.5 "$p1" "$p2"
  done

  # Load BMP1 through the real open dialog: the red picture on the left.
  xdotool mousemove "$load1_x" "$load1_y" click 1
  if open=$(await_window "$pid" '^Open$'); then
    focus_key "$open" ctrl+a
    xdotool type --delay 5 "$(windows_path "$scratch/red.bmp")"
    xdotool key Return
    await_mix "Load BMP1 with a red picture" 0.5 "$scratch/red.bmp" "$p2"
  else
    fail "Load BMP1: no open dialog"
  fi

  # A left drag of the thumb moves the mix: to the left end, the first picture
  # alone; to the right end, 255/256 of the second. The drags end over the
  # arrows: a pointer that leaves the bar's reach puts the thumb back.
  xdotool mousemove $((bar_x + bar_w / 2)) "$bar_y" mousedown 1 \
    mousemove $((bar_x + bar_w / 4)) "$bar_y" mousemove $((bar_x + 1)) "$bar_y" mouseup 1
  await_mix "the thumb dragged to the left end" 0 "$scratch/red.bmp" "$p2"
  xdotool mousemove $((bar_x + arrow + arrow / 2)) "$bar_y" mousedown 1 \
    mousemove $((bar_x + bar_w / 2)) "$bar_y" mousemove $((bar_x + bar_w - 2)) "$bar_y" mouseup 1
  await_mix "the thumb dragged to the right end" 0.99609375 "$scratch/red.bmp" "$p2"

  # A BMP of another depth, through Load BMP1: its message, and the picture stays.
  xdotool mousemove "$load1_x" "$load1_y" click 1
  if open=$(await_window "$pid" '^Open$'); then
    focus_key "$open" ctrl+a
    xdotool type --delay 5 "$(windows_path "$scratch/depth8.bmp")"
    xdotool key Return
    if box=$(await_message "$log" "$only_24_bit" "$(main_window "$pid")"); then
      dismiss_message "$box" || fail "an 8-bit BMP: Enter left its message open"
    else
      fail "an 8-bit BMP: no message; saw $(grep msgbox "$log" || true)"
    fi
    keeps_mix "after the refused picture" 0.99609375 "$scratch/red.bmp" "$p2"
  else
    fail "Load BMP1 again: no open dialog"
  fi

  # The about box from the window menu's last entry.
  focus_key "$(main_window "$pid")" alt+space
  xdotool key Up Return
  if about=$(await_window "$pid" '^About Velmora$'); then
    focus_key "$about" Escape
    await_gone "$about" || fail "Escape left the about box open"
  else
    fail "no about box from the window menu"
  fi

  # Escape ends it with status 0.
  focus_key "$(main_window "$pid")" Escape
  await_exit "$pid" || fail "Escape: did not end"
  [ "$status" = 0 ] || fail "Escape: status $status, not 0"
fi

# ---- The command line: version and help on the standard output it was given,
# a mistake on standard error with status 2, and two pictures in place of the
# built-in ones.
status=0
wine "$exe" --version >"$scratch/version" 2>/dev/null || status=$?
[ "$status" = 0 ] && grep -qx $'Velmora [0-9.]*\r' "$scratch/version" ||
  fail "--version: status $status, printed $(cat -A "$scratch/version")"
status=0
wine "$exe" --help >"$scratch/help" 2>/dev/null || status=$?
[ "$status" = 0 ] && grep -q '^Usage: velmora ' "$scratch/help" || fail "--help: status $status"
status=0
wine "$exe" --no-such-option >/dev/null 2>"$scratch/bad" || status=$?
[ "$status" = 2 ] && grep -qF 'Velmora: unknown option "--no-such-option"' "$scratch/bad" ||
  fail "an unknown option: status $status, said $(cat "$scratch/bad")"
# Help anywhere before "--" wins over a mistake, as on Linux.
status=0
wine "$exe" --no-such-option --help >"$scratch/help" 2>/dev/null || status=$?
[ "$status" = 0 ] && grep -q '^Usage: velmora ' "$scratch/help" ||
  fail "--help after an unknown option: status $status, printed $(cat "$scratch/help")"
trace=$teardown,+cursor start named "" -- "$(windows_path "$scratch/red.bmp")" "$(windows_path "$res/picture1.bmp")"
if main_window "$pid" >/dev/null; then
  controls
  await_mix "two pictures named on the command line" 0.5 "$scratch/red.bmp" "$res/picture1.bmp"
  focus_key "$(main_window "$pid")" Escape
  if await_exit "$pid"; then
    torn_down "Escape" 2
    # Read before the window shows: no busy pointer.
    python3 "$here/busy_pointer.py" "$log" none >"$scratch/busy" ||
      fail "two pictures named on the command line: $(cat "$scratch/busy")"
  else
    fail "named pictures: Escape did not end it"
  fi
else
  fail "named pictures: the window never showed"
fi

# ---- A picture named on the command line that cannot be used: the window
# shows first, with the other named picture, then the refused one's message
# in a box of its own over it (Wine makes the box transient for the window it
# belongs over); answered, that side keeps its built-in picture.
trace=$teardown start named-refused "" -- "$(windows_path "$scratch/depth8.bmp")" "$(windows_path "$scratch/red.bmp")"
if wid=$(main_window "$pid"); then
  if box=$(await_message "$log" "$only_24_bit" "$wid"); then
    owner=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p' || true)
    [ -n "$owner" ] && [ $((owner)) = $((wid)) ] ||
      fail "an 8-bit BMP named on the command line: its message stands over ${owner:-no window}, not the window $wid"
    dismiss_message "$box" || fail "an 8-bit BMP named on the command line: Enter left its message open"
    controls
    await_mix "an 8-bit BMP named on the command line, then a red one" 0.5 "$res/picture1.bmp" "$scratch/red.bmp"
    focus_key "$wid" Escape
    if await_exit "$pid"; then
      [ "$status" = 0 ] || fail "an 8-bit BMP named on the command line: status $status, not 0"
      torn_down "an 8-bit BMP named on the command line" 2
    else
      fail "an 8-bit BMP named on the command line: Escape did not end it"
    fi
  else
    fail "an 8-bit BMP named on the command line: no message in a box of its own after the window; saw $(grep msgbox "$log" || true)"
    kill "$pid" 2>/dev/null || true
  fi
else
  fail "an 8-bit BMP named on the command line: the window never showed"
fi

# ---- The program's file, as Windows users and its version resource know it:
# Velmora.exe, whose messages are captioned "Velmora"; a copy renamed
# Other.exe captions them "Other", as Windows programs take their name from
# their file.
[ "$(basename "$exe")" = Velmora.exe ] || fail "the program's file is $(basename "$exe"), not Velmora.exe"
cp "$exe" "$scratch/Other.exe"
exe_given=$exe exe=$scratch/Other.exe
start renamed "" -- "$(windows_path "$scratch/depth8.bmp")"
exe=$exe_given
if wid=$(main_window "$pid"); then
  if box=$(await_window "$pid" '^Other$'); then
    dismiss_message "$box" || fail "a copy named Other.exe: Enter left its message open"
    focus_key "$wid" Escape
    await_exit "$pid" || fail "a copy named Other.exe: Escape did not end it"
  else
    fail "a copy named Other.exe: no message captioned Other; saw $(grep msgbox "$log" || true) in windows $(windows_named . | cut -d' ' -f1 | xargs -r -n1 xdotool getwindowname | tr '\n' '|')"
    kill "$pid" 2>/dev/null || true
    await_exit "$pid" || true
  fi
else
  fail "a copy named Other.exe: the window never showed"
fi

# ---- Pictures named on the command line that cannot be used: one line each
# on the standard error the program was given, before its window shows, as on
# Linux; the window then starts as it would.
printf 'notes' >"$scratch/notes.bmp"
mkdir -p "$scratch/folder.bmp"
# A 24-bit BMP cut short within its info header, and one whose size field is
# below its pixel offset.
head -c 30 "$scratch/red.bmp" >"$scratch/headers-cut.bmp"
{ head -c 2 "$scratch/red.bmp"; printf '\x0a\0\0\0'; tail -c +7 "$scratch/red.bmp"; } >"$scratch/size-below.bmp"
named_lines() { # what, first, second, first line's pattern, second line's pattern
  log=$scratch/err
  WINEDEBUG=-all wine "$exe" -- "$2" "$3" >/dev/null 2>"$log" &
  pid=$!
  if wid=$(main_window "$pid"); then
    focus_key "$wid" Escape
    await_exit "$pid" || fail "$1: Escape did not end it"
  else
    fail "$1: the window never showed"
  fi
  kill "$pid" 2>/dev/null || true
  tr -d '\r' <"$log" >"$scratch/err-lines"
  [ "$(wc -l <"$scratch/err-lines")" = 2 ] && grep -qx -- "$4" <(sed -n 1p "$scratch/err-lines") &&
    grep -qx -- "$5" <(sed -n 2p "$scratch/err-lines") ||
    fail "$1: the standard error holds $(cat -A "$scratch/err-lines")"
}
# A name's pattern: the path as the program was given it, its backslashes and dots literal.
pattern_of() { sed 's/[][\\.*^$]/\\&/g' <<<"$1"; }
missing=$(windows_path "$scratch")\\missing.bmp folder=$(windows_path "$scratch/folder.bmp")
named_lines "a missing file and a folder named" "$missing" "$folder" \
  "Velmora: cannot open '$(pattern_of "$missing")': ..*" "Velmora: cannot open '$(pattern_of "$folder")': ..*"
notes=$(windows_path "$scratch/notes.bmp")
named_lines "a file that is no BMP and a device named" "$notes" NUL \
  "Velmora: '$(pattern_of "$notes")' is not a BMP file" "Velmora: 'NUL' is not a regular file"
cut=$(windows_path "$scratch/headers-cut.bmp") below=$(windows_path "$scratch/size-below.bmp")
named_lines "BMPs cut short in their headers and with a size below their pixels named" "$cut" "$below" \
  "Velmora: '$(pattern_of "$cut")' is not a BMP file" "Velmora: '$(pattern_of "$below")' is not a BMP file"

# ---- After "--" every word names a picture, even one that looks like an
# option: -red.bmp and --black.bmp, relative to the folder it starts in.
cp "$scratch/red.bmp" "$scratch/-red.bmp"
cp "$scratch/black.bmp" "$scratch/--black.bmp"
cd "$scratch"
start dashes "" -- -- -red.bmp --black.bmp
cd - >/dev/null
if main_window "$pid" >/dev/null; then
  controls
  await_mix "-- -red.bmp --black.bmp" 0.5 "$scratch/red.bmp" "$scratch/black.bmp"
  focus_key "$(main_window "$pid")" Escape
  await_exit "$pid" || fail "-- -red.bmp --black.bmp: Escape did not end it"
else
  fail "-- -red.bmp --black.bmp: the window never showed; $(cat "$log")"
fi

# ---- Paths beyond the first two: one line on standard error names them.
log=$scratch/err
WINEDEBUG=-all wine "$exe" "$(windows_path "$scratch/red.bmp")" "$(windows_path "$scratch/black.bmp")" \
  c.bmp d.bmp >/dev/null 2>"$log" &
pid=$!
if wid=$(main_window "$pid"); then
  focus_key "$wid" Escape
  await_exit "$pid" || fail "four paths: Escape did not end it"
else
  fail "four paths: the window never showed"
fi
kill "$pid" 2>/dev/null || true
[ "$(tr -d '\r' <"$log")" = "Velmora shows two pictures; ignored: c.bmp d.bmp" ] ||
  fail "four paths: the standard error holds $(cat -A "$log")"

# ---- The thumb's smallest step: from the left end, a left drag by the
# distance one position takes on the track (the bar less its two arrows and
# the thumb, over 255 positions, rounded to a pixel; a position is more than a
# pixel wide, so an estimate within a third still lands on 1) gives 1/256,
# which between black and white is the first level above black.
start step "" -- "$(windows_path "$scratch/black.bmp")" "$(windows_path "$scratch/white.bmp")"
if main_window "$pid" >/dev/null; then
  controls
  black=$scratch/black.bmp white=$scratch/white.bmp
  await_mix "black and white named on the command line" 0.5 "$black" "$white"
  xdotool mousemove $((bar_x + bar_w / 2)) "$bar_y" mousedown 1 \
    mousemove $((bar_x + bar_w / 4)) "$bar_y" mousemove $((bar_x + 1)) "$bar_y" mouseup 1
  await_mix "black and white, the thumb at the left end" 0 "$black" "$white" exact
  thumb=$((bar_x + arrow + arrow / 2))
  step=$(((bar_w - 3 * arrow + 127) / 255))
  [ $step -ge 1 ] || step=1
  xdotool mousemove "$thumb" "$bar_y" mousedown 1 mousemove $((thumb + step)) "$bar_y" mouseup 1
  await_mix "the thumb dragged by $step pixels from the left end" 0.00390625 "$black" "$white" exact
  xdotool mousemove $((thumb + step)) "$bar_y" mousedown 1 \
    mousemove $((bar_x + bar_w / 2)) "$bar_y" mousemove $((bar_x + bar_w - 2)) "$bar_y" mouseup 1
  await_mix "black and white, the thumb at the right end" 0.99609375 "$black" "$white" exact
  focus_key "$(main_window "$pid")" Escape
  await_exit "$pid" || fail "the thumb's smallest step: Escape did not end it"
else
  fail "the thumb's smallest step: the window never showed"
fi

# ---- Files dropped from another program on the same display, as a file
# manager drops them (the X drag-and-drop protocol, which Wine hands the
# program as WM_DROPFILES): either half of the surface and either button
# takes one file for its picture, two files are the two pictures wherever
# they fall, and the scroll bar takes none.
drop() { # x, y on the screen, file...
  local x=$1 y=$2 wid left top file
  shift 2
  wid=$(main_window "$pid")
  read -r left top < <(xwininfo -id "$wid" | awk '/Absolute upper-left X:/ {x=$4}
    /Absolute upper-left Y:/ {print x, $4}')
  for file in "$@"; do printf 'file://%s\r\n' "$file"; done >"$scratch/list"
  "$xdnd_source" "$wid" $((x - left)) $((y - top)) "$scratch/list" >"$scratch/drop" 2>&1 ||
    fail "dropping at $x,$y: $(cat "$scratch/drop")"
}
xdnd_source=$(dirname "$exe")/tests/xdnd_source
start drops
if main_window "$pid" >/dev/null; then
  controls
  black=$scratch/black.bmp white=$scratch/white.bmp red=$scratch/red.bmp
  mid_y=$((surface_y + surface_h / 2))
  drop $((surface_x + surface_w / 4)) "$mid_y" "$red"
  await_mix "red dropped on the left half" 0.5 "$red" "$res/picture2.bmp"
  drop $((surface_x + surface_w * 3 / 4)) "$mid_y" "$white"
  await_mix "white dropped on the right half" 0.5 "$red" "$white"
  drop "$load1_x" "$load1_y" "$black"
  await_mix "black dropped on Load BMP1" 0.5 "$black" "$white"
  drop "$load2_x" "$load1_y" "$red"
  await_mix "red dropped on Load BMP2" 0.5 "$black" "$red"
  drop $((surface_x + surface_w * 3 / 4)) "$mid_y" "$white" "$black"
  await_mix "white and black dropped together on the right half" 0.5 "$white" "$black"
  drop $((bar_x + bar_w / 2)) "$bar_y" "$red"
  keeps_mix "red dropped on the scroll bar" 0.5 "$white" "$black"
  focus_key "$(main_window "$pid")" Escape
  await_exit "$pid" || fail "drops: Escape did not end it"
else
  fail "drops: the window never showed"
fi

# ---- The busy pointer while a picture loads, through the buttons and
# dropped, with the failures that follow a chosen file: Wine's trace of the
# cursor calls shows the system's wait cursor set around each load, the
# picture's upload or the refused picture's message inside (a file that is no
# BMP at all: neither), and the cursor it replaced set again afterwards. The X server shows it too
# while a refused picture's message holds it, over the window, and the
# normal pointer once the message is answered. A load that succeeds is over
# before anything but the trace can see it.
# The pointer stays on Load BMP1, which neither the open dialog nor a
# message box covers; a move of one pixel on it is real input the window
# answers with the pointer it wants.

# The pointer as the X server shows it now, but for its serial number.
shown_cursor() {
  python3 "$here/shown_cursor.py" | cut -d' ' -f3-
}

# Waits until the pointer shows as CURSOR (or, told "other", as anything
# else), moved by a pixel and back while it waits when told "moved"; says
# what it saw when it never does.
await_cursor() { # what, is|other, cursor, [moved]
  local tries=0 seen
  while [ $tries -lt "$wait_tenths" ]; do
    [ -n "${4:-}" ] && xdotool mousemove $((load1_x + tries % 2)) "$load1_y"
    seen=$(shown_cursor)
    if [ "$2" = is ]; then [ "$seen" = "$3" ] && return 0; else [ "$seen" != "$3" ] && return 0; fi
    sleep 0.1
    tries=$((tries + 1))
  done
  fail "$1: awaited the pointer $([ "$2" = is ] && echo as || echo other than) $3; saw $seen"
}

# A refused picture's message: the busy pointer over the window while it
# shows, also once the pointer moves there, and the normal one as soon as the
# message is answered, before the pointer moves again.
busy_until_answered() { # what, normal cursor, [message]
  local box
  if box=$(await_message "$log" "${3:-$only_24_bit}" "$(main_window "$pid")"); then
    await_cursor "$1, while its message shows" other "$2" moved
    dismiss_message "$box" || fail "$1: Enter left its message open"
    await_cursor "$1, once its message is answered" is "$2"
  else
    fail "$1: no message; saw $(grep msgbox "$log" || true)"
  fi
}

# Chooses FILE for Load BMP1 (or, told so, Load BMP2) in the real open
# dialog, leaves the pointer on Load BMP1, and waits for the dialog to go.
load_bmp1() { # what, file, [2]
  [ "${3:-1}" = 2 ] && xdotool mousemove "$load2_x" "$load1_y" click 1 mousemove "$load1_x" "$load1_y"
  [ "${3:-1}" = 1 ] && xdotool mousemove "$load1_x" "$load1_y" click 1
  if open=$(await_window "$pid" '^Open$'); then
    focus_key "$open" ctrl+a
    xdotool type --delay 5 "$(windows_path "$2")"
    xdotool key Return
    await_gone "$open" || fail "$1: the open dialog stayed"
  else
    fail "$1: no open dialog"
  fi
}

trace=+cursor,+opengl start busy
if main_window "$pid" >/dev/null; then
  controls
  red=$scratch/red.bmp white=$scratch/white.bmp depth8=$scratch/depth8.bmp
  await_mix "the busy pointer: at start" 0.5 "$res/picture1.bmp" "$res/picture2.bmp"
  # The normal pointer: the same twice running, and not Wine's empty one of a
  # window that has not set its own yet.
  normal="" tries=0
  until [ $tries -ge "$wait_tenths" ]; do
    xdotool mousemove "$load1_x" "$load1_y"
    seen=$(shown_cursor)
    [ "$seen" = "$normal" ] && [ "${seen%% *}" != 1x1 ] && break
    normal=$seen
    sleep 0.1
    tries=$((tries + 1))
  done
  load_bmp1 "a red picture through Load BMP1" "$red"
  await_mix "the busy pointer: a red picture through Load BMP1" 0.5 "$red" "$res/picture2.bmp"
  load_bmp1 "an 8-bit BMP through Load BMP1" "$depth8"
  busy_until_answered "an 8-bit BMP through Load BMP1" "$normal"
  drop "$load1_x" "$load1_y" "$white"
  await_mix "the busy pointer: white dropped on Load BMP1" 0.5 "$white" "$res/picture2.bmp"
  drop "$load1_x" "$load1_y" "$depth8"
  busy_until_answered "an 8-bit BMP dropped on Load BMP1" "$normal"
  keeps_mix "after the refused drop" 0.5 "$white" "$res/picture2.bmp"
  # A file that is no BMP at all: nothing shows, the picture stays.
  printf 'notes' >"$scratch/notes.bmp"
  load_bmp1 "a file that is no BMP through Load BMP1" "$scratch/notes.bmp"
  keeps_mix "after a file that is no BMP" 0.5 "$white" "$res/picture2.bmp"
  # A top-down picture: read, refused by the upload, and that side black.
  { head -c 22 "$red"; printf '\xfc\xff\xff\xff'; tail -c +27 "$red"; } >"$scratch/top-down.bmp"
  load_bmp1 "a top-down BMP through Load BMP2" "$scratch/top-down.bmp" 2
  busy_until_answered "a top-down BMP through Load BMP2" "$normal" "$upload_failed"
  await_mix "a top-down BMP through Load BMP2: that side black" 0.5 "$white" "$scratch/black.bmp"
  focus_key "$(main_window "$pid")" Escape
  if await_exit "$pid"; then
    python3 "$here/busy_pointer.py" "$log" upload message upload message nothing refused \
      >"$scratch/busy" ||
      fail "the busy pointer: $(cat "$scratch/busy")"
  else
    fail "the busy pointer: Escape did not end it"
  fi
else
  fail "the busy pointer: the window never showed"
fi

# ---- The keyboard: after start the focus is on Load BMP1, whose Enter and
# keypad Enter click it; Tab moves on to Load BMP2, whose Space clicks it;
# Escape in the open dialog cancels it and changes nothing.
# Waits for the open dialog a key opened, then chooses FILE, or with no file
# cancels it.
open_with_key() { # what, keys, [file]
  local open
  focus_key "$(main_window "$pid")" $2
  if open=$(await_window "$pid" '^Open$'); then
    if [ -n "${3:-}" ]; then
      focus_key "$open" ctrl+a
      xdotool type --delay 5 "$(windows_path "$3")"
      xdotool key Return
    else
      focus_key "$open" Escape
    fi
    await_gone "$open" || fail "$1: the open dialog stayed"
  else
    fail "$1: no open dialog"
  fi
}
start keys
if main_window "$pid" >/dev/null; then
  controls
  red=$scratch/red.bmp white=$scratch/white.bmp p2=$res/picture2.bmp
  await_mix "the keyboard: at start" 0.5 "$res/picture1.bmp" "$p2"
  open_with_key "Enter at start" Return "$red"
  await_mix "Enter on the focused Load BMP1 with a red picture" 0.5 "$red" "$p2"
  open_with_key "the keypad's Enter" KP_Enter
  keeps_mix "the open dialog cancelled with Escape" 0.5 "$red" "$p2"
  open_with_key "Tab and Space" "Tab space" "$white"
  await_mix "Space on Load BMP2 with a white picture" 0.5 "$red" "$white"
  focus_key "$(main_window "$pid")" Escape
  await_exit "$pid" || fail "the keyboard: Escape did not end it"
else
  fail "the keyboard: the window never showed"
fi

# ---- The open dialog lists the BMPs alone, whatever the case of their
# extension: in a folder of a.bmp (red), b.txt (a white BMP by another name)
# and c.BMP (black), listed by name, the second entry, reached from the list
# with Home and Down, is c.BMP. Without the filter it would be b.txt, and with
# one that minded case there would be none: Down would stay on a.bmp.
mkdir "$scratch/filter"
cp "$scratch/red.bmp" "$scratch/filter/a.bmp"
cp "$scratch/white.bmp" "$scratch/filter/b.txt"
cp "$scratch/black.bmp" "$scratch/filter/c.BMP"
start filter
if main_window "$pid" >/dev/null; then
  controls
  await_mix "the open dialog's filter: at start" 0.5 "$res/picture1.bmp" "$res/picture2.bmp"
  xdotool mousemove "$load1_x" "$load1_y" click 1
  if open=$(await_window "$pid" '^Open$'); then
    # The folder's name and Return take the dialog into the folder and leave
    # the focus on the name; Shift+Tab goes back to the list, and Return
    # there opens the file chosen.
    focus_key "$open" ctrl+a
    xdotool type --delay 5 "$(windows_path "$scratch/filter")\\"
    xdotool key Return shift+Tab Home Down Return
    if await_gone "$open"; then
      await_mix "the open dialog's filter: the second file it lists" 0.5 "$scratch/filter/c.BMP" "$res/picture2.bmp"
      focus_key "$(main_window "$pid")" Escape
      await_exit "$pid" || fail "the open dialog's filter: Escape did not end it"
    else
      fail "the open dialog's filter: the open dialog stayed"
      kill "$pid" 2>/dev/null || true
    fi
  else
    fail "the open dialog's filter: no open dialog"
  fi
else
  fail "the open dialog's filter: the window never showed"
fi

# ---- The window menu's Close, and Alt+F4 (the close box's command), end it with status 0.
for how in "alt+space c" "alt+F4"; do
  trace=$teardown start "close-${how// /-}"
  if wid=$(main_window "$pid"); then
    focus_key "$wid" ${how%% *}
    [ "$how" = "alt+space c" ] && xdotool key c
    if await_exit "$pid"; then
      [ "$status" = 0 ] || fail "$how: status $status, not 0"
      torn_down "$how" 2
    else
      fail "$how: did not end"
    fi
  else
    fail "$how: the window never showed"
  fi
done

# ---- The surface real Windows makes, a child window of control 1003, chosen
# under Wine too by VELMORA_SURFACE=child: Wine's trace names the window each
# GL drawable is made on ("created child", where the pop-up kept over the
# control is "created client"), and Escape ends it with status 0, torn down
# in order. Wine does not show what is drawn there, so the picture is not read.
trace=$teardown,+wgl start child-surface VELMORA_SURFACE=child
if wid=$(main_window "$pid"); then
  # A frame drawn, as the trace shows it.
  tries=0
  until grep -q ':glClear ' "$log" || [ $tries -ge "$wait_tenths" ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  grep -q ':glClear ' "$log" || fail "the child surface: no frame drawn"
  focus_key "$wid" Escape
  if await_exit "$pid"; then
    [ "$status" = 0 ] || fail "the child surface: status $status, not 0"
    made=$(sed -n 's/.*:create_gl_drawable [0-9a-fx]* created \([a-z]*\) .*/\1/p' "$log" | tr '\n' ' ')
    [ "$made" = "child " ] || fail "the child surface: GL drawables made on \"$made\", not one child"
    torn_down "the child surface" 2
  else
    fail "the child surface: Escape did not end it"
  fi
else
  fail "the child surface: the window never showed"
fi

# ---- A driver that lacks what the program needs: its message before the
# window, then a window whose surface stays plain, and Escape ends it with
# status 0, no texture to delete. The entry point is the first of the
# program's table that a context of that version does not bring.
stops_early() { # what, log name, override, message
  trace=$teardown start "$2" "$3"
  if box=$(await_message "$log" "$4"); then
    dismiss_message "$box" || fail "$1: Enter left the message open"
    if main_window "$pid" >/dev/null; then
      controls
      shoot
      python3 "$here/mix.py" plain "$scratch/shot.ppm" >"$scratch/mix" ||
        fail "$1: the surface is not plain: $(cat "$scratch/mix")"
      focus_key "$(main_window "$pid")" Escape
      if await_exit "$pid"; then
        [ "$status" = 0 ] || fail "$1: status $status, not 0"
        torn_down "$1" 0
      else
        fail "$1: Escape did not end it"
      fi
    else
      fail "$1: no window after the message"
    fi
  else
    fail "$1: no message; saw $(grep msgbox "$log" || true)"
    kill "$pid" 2>/dev/null || true
  fi
}
stops_early "without fragment shaders" no-fragment MESA_EXTENSION_OVERRIDE=-GL_ARB_fragment_shader \
  "$no_fragment_shader"
stops_early "without vertex shaders" no-vertex MESA_EXTENSION_OVERRIDE=-GL_ARB_vertex_shader \
  "$no_vertex_shader"
stops_early "with a driver of OpenGL 1.3" gl-1.3 MESA_GL_VERSION_OVERRIDE=1.3 \
  "${proc_failed}glCompileShader"

# ---- A shader the driver cannot build: its message with no window behind
# it, and the program ends there with status 1, so that whoever started it is
# not told it succeeded. Mesa takes a shader's text from MESA_SHADER_READ_PATH
# in place of the program's when a file there is named for the SHA-1 of the
# program's text: the 314 bytes of resource 131, res/blend.frag.
mkdir "$scratch/shaders"
echo 'void main() { gl_FragColor = no_such_name; }' \
  >"$scratch/shaders/FS_$(sha1sum "$res/blend.frag" | cut -d' ' -f1).glsl"
start no-shader MESA_SHADER_READ_PATH="$scratch/shaders"
if box=$(await_message "$log" "$shader_failed"); then
  shown=$(windows_named '^Velmora$' | cut -d' ' -f1 | tr '\n' ' ')
  [ "$shown" = "$box " ] || fail "a shader that cannot be built: windows $shown showed with its message"
  dismiss_message "$box" || fail "a shader that cannot be built: Enter left the message open"
  if await_exit "$pid"; then
    [ "$status" = 1 ] || fail "a shader that cannot be built: status $status, not 1"
  else
    fail "a shader that cannot be built: did not end once its message was answered"
  fi
else
  fail "a shader that cannot be built: no message; saw $(grep msgbox "$log" || true)"
  kill "$pid" 2>/dev/null || true
fi

# ---- The close box, with a window manager that draws it (last: the display
# keeps it): its button at the right of the title bar the manager puts above
# the window.
openbox >/dev/null 2>&1 &
manager=$!
trace=$teardown start close-box
if wid=$(main_window "$pid"); then
  tries=0
  # Managed once the manager has put its frame around the window.
  until frame=$(xwininfo -tree -id "$wid" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\) (has no name).*/\1/p') &&
    [ -n "$frame" ] && [ "$(xwininfo -id "$frame" | awk '/Absolute upper-left Y:/ {print $4}')" -lt \
      "$(xwininfo -id "$wid" | awk '/Absolute upper-left Y:/ {print $4}')" ]; do
    tries=$((tries + 1))
    [ $tries -lt "$wait_tenths" ] || break
    sleep 0.1
  done
  read -r fx fy fw < <(xwininfo -id "$frame" | awk '/upper-left X:/ {x=$4} /upper-left Y:/ {y=$4}
    /Width:/ {print x, y, $2}')
  cy=$(xwininfo -id "$wid" | awk '/Absolute upper-left Y:/ {print $4}')
  title=$((cy - fy))
  xdotool mousemove $((fx + fw - title / 2 - 2)) $((fy + title / 2 - 1)) click 1
  if await_exit "$pid"; then
    [ "$status" = 0 ] || fail "the close box: status $status, not 0"
    torn_down "the close box" 2
  else
    fail "the close box: did not end"
  fi
else
  fail "the close box: the window never showed"
fi
kill $manager 2>/dev/null || true
wait $manager 2>/dev/null || true

[ $failures -eq 0 ] && echo "the Windows program under Wine: all rows passed"
exit $((failures > 0))
