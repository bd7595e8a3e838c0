#!/usr/bin/env bash
# The Windows program under Wine as only the outside sees it, on the X
# display the suite runs on (no window manager: Wine draws its own frames):
# its exit statuses and the teardown each way to end it leaves in Wine's
# trace of the GL calls; the command line as the system splits it, with the
# console's lines for help, version, mistakes and named pictures it cannot
# use; the program's file name and the caption a renamed copy gives its
# messages; the window's icon as Wine hands it to a window manager; the
# system's own open dialog, typed into and filtering its list; the surface
# real Windows makes (a child window); drivers that lack what it needs and a
# shader that cannot be built. Everything a test inside the process can see
# runs in the dialog suite (app_tests.exe). Pictures are judged from solid
# colours alone: the reference of the mix is the dialog suite's.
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
source "$here/../support/failures.sh"

# A 4 x 4 picture of one colour stretched is that colour everywhere, and two
# of them mixed half and half are their mean.
solid_bmp "$scratch/red.bmp" 255 0 0
solid_bmp "$scratch/depth8.bmp" 0 0 255 8
solid_bmp "$scratch/black.bmp" 0 0 0
solid_bmp "$scratch/white.bmp" 255 255 255
solid_bmp "$scratch/green.bmp" 0 255 0

# The surface as it shows now, in $scratch/shot.ppm.
shoot() {
  import -window root -crop "${surface_w}x${surface_h}+${surface_x}+${surface_y}" +repage \
    -depth 8 "ppm:$scratch/shot.ppm"
}

# The surface's mean colour and how far its pixels stray from it, as
# "R G B SPREAD" (0 to 255 each).
colour_of_shot() {
  convert "$scratch/shot.ppm" -format \
    '%[fx:int(255*mean.r+0.5)] %[fx:int(255*mean.g+0.5)] %[fx:int(255*mean.b+0.5)] %[fx:int(255*standard_deviation+0.5)]\n' \
    info:
}

# Waits until the whole surface shows one colour, R G B to within a few
# levels; says what it saw when it never does.
await_colour() { # what, r, g, b
  local what=$1 tries=0 seen r g b spread
  while :; do
    shoot && seen=$(colour_of_shot) && read -r r g b spread <<<"$seen" &&
      [ $((r - $2)) -ge -3 ] && [ $((r - $2)) -le 3 ] && [ $((g - $3)) -ge -3 ] &&
      [ $((g - $3)) -le 3 ] && [ $((b - $4)) -ge -3 ] && [ $((b - $4)) -le 3 ] &&
      [ "$spread" -le 3 ] && return 0
    tries=$((tries + 1))
    if [ $tries -ge "$wait_tenths" ]; then
      fail "$what: awaited the colour $2 $3 $4 all over; saw the mean and spread ${seen:-nothing}"
      return 0
    fi
    sleep 0.1
  done
}

# Where Load BMP1 is, from the surface, which fills control 1003: the
# template's dialog units (surface 7,7 470 x 282; Load BMP1 7,292 50 x 14)
# scaled as the surface was.
controls() {
  read -r surface_x surface_y surface_w surface_h < <(surface_geometry "$pid")
  load1_x=$((surface_x + 25 * surface_w / 470))
  load1_y=$((surface_y + (292 - 7 + 7) * surface_h / 282))
}

# Starts the program; $pid and $log. Environment first, then after "--" the
# program's own arguments.
start() { # log name, [environment...] [-- arguments...]
  log=$scratch/$1.log
  fail_log=$log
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

# ---- A start with two pictures named, then the system's own open dialog:
# Load BMP1 with a path typed into it, a picture of another depth refused
# with its message, the window's icon, and Escape ends it with status 0, torn
# down in order.
trace=$teardown start main "" -- "$(windows_path "$scratch/red.bmp")" "$(windows_path "$scratch/black.bmp")"
if ! main_window "$pid" >/dev/null; then
  fail "the window never showed: $(cat "$log")"
else
  controls
  await_colour "red and black named on the command line" 128 0 0

  # The big and the small icon set at start, as Wine gives them to a window
  # manager to stand for the window minimized: icon 128's true-colour 32 x 32
  # and 16 x 16 images.
  wid=$(main_window "$pid")
  xprop -id "$wid" -notype -f _NET_WM_ICON 32c _NET_WM_ICON |
    python3 "$here/window_icon.py" "$res/velmora.ico" 32 16 >"$scratch/icon" ||
    fail "the window's icon: $(cat "$scratch/icon")"

  # Load BMP1 through the real open dialog: white in place of red.
  xdotool mousemove "$load1_x" "$load1_y" click 1
  if open=$(await_window "$pid" '^Open$'); then
    focus_key "$open" ctrl+a
    xdotool type --delay 5 "$(windows_path "$scratch/white.bmp")"
    xdotool key Return
    await_colour "Load BMP1 with a white picture" 128 128 128
  else
    fail "Load BMP1: no open dialog"
  fi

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
    await_colour "after the refused picture" 128 128 128
  else
    fail "Load BMP1 again: no open dialog"
  fi

  focus_key "$(main_window "$pid")" Escape
  if await_exit "$pid"; then
    [ "$status" = 0 ] || fail "Escape: status $status, not 0"
    torn_down "Escape" 2
    # Pictures named at start load before the window shows: no busy pointer then.
    python3 "$here/busy_pointer.py" "$log" none >"$scratch/busy" ||
      fail "two pictures named on the command line: $(cat "$scratch/busy")"
  else
    fail "Escape: did not end"
  fi
fi

# ---- The command line: version and help on the standard output it was given,
# a mistake on standard error with status 2.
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
  await_colour "-- -red.bmp --black.bmp" 128 0 0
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

# ---- The open dialog lists the BMPs alone, whatever the case of their
# extension: in a folder of a.bmp (red), b.txt (a green BMP by another name)
# and c.BMP (white), listed by name, the second entry, reached from the list
# with Home and Down, is c.BMP. Without the filter it would be b.txt, and with
# one that minded case there would be none: Down would stay on a.bmp. The
# second picture is black throughout.
mkdir "$scratch/filter"
cp "$scratch/red.bmp" "$scratch/filter/a.bmp"
cp "$scratch/green.bmp" "$scratch/filter/b.txt"
cp "$scratch/white.bmp" "$scratch/filter/c.BMP"
start filter "" -- "$(windows_path "$scratch/black.bmp")" "$(windows_path "$scratch/black.bmp")"
if main_window "$pid" >/dev/null; then
  controls
  await_colour "the open dialog's filter: at start" 0 0 0
  xdotool mousemove "$load1_x" "$load1_y" click 1
  if open=$(await_window "$pid" '^Open$'); then
    # The folder's name and Return take the dialog into the folder and leave
    # the focus on the name; Shift+Tab goes back to the list, and Return
    # there opens the file chosen.
    focus_key "$open" ctrl+a
    xdotool type --delay 5 "$(windows_path "$scratch/filter")\\"
    xdotool key Return shift+Tab Home Down Return
    if await_gone "$open"; then
      await_colour "the open dialog's filter: the second file it lists" 128 128 128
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
      read -r _ _ _ spread < <(colour_of_shot)
      [ "$spread" -le 3 ] || fail "$1: the surface is not plain: its pixels stray $spread levels"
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
