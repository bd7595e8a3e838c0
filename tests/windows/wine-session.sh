# Sourced by the Windows checks: Wine in the run's one prefix, on the display
# the suite runs on, and the waits that drive its windows from outside. Every
# wait is for a condition, bounded; on failure the caller says what it saw.
#   source wine-session.sh WINEPREFIX
export WINEPREFIX=$1
export WINEDEBUG=${WINEDEBUG:--all}
# No offer to install Wine's .NET and HTML engines into the prefix.
export WINEDLLOVERRIDES='mscoree,mshtml='
# Marks a prefix made for listing the tests, before the run's fixture
# (emulator.sh, prefix.sh).
listed_only_mark=velmora-listed-only
# A sanitizer build on two busy cores; Wine's own start adds a few seconds.
wait_tenths=${WINE_WAIT_TENTHS:-600}

# A file's name as the program sees it: a new prefix's drive Z: is the Unix
# root. Written here, not asked of winepath: that is a Wine program of its
# own, one more start of the prefix per name, whose failure would leave the
# name empty and the program silently without its picture.
windows_path() { # file
  local path
  path=$(readlink -f "$1")
  printf 'Z:%s' "${path//\//\\}"
}

# Makes the prefix anew, or says why it could not. The new prefix's server is
# let end, as a second one for the prefix would be refused.
new_prefix() { # log file
  rm -rf "$WINEPREFIX"
  wineboot -i >"$1" 2>&1 || { cat "$1"; return 1; }
  wineserver -w
}

# Ends every program in the prefix and its server.
end_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

# Viewable X windows whose title matches, as "id area" lines.
windows_named() { # regex
  local wid
  for wid in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    xwininfo -id "$wid" 2>/dev/null | awk -v id="$wid" '
      /Width:/ {w=$2} /Height:/ {h=$2} /Map State: IsViewable/ {v=1}
      END {if (v) print id, w*h}'
  done
}

# The largest viewable window with that title, once there is one.
await_window() { # pid, regex
  local tries=0 found
  while [ $tries -lt "$wait_tenths" ]; do
    found=$(windows_named "$2" | sort -k2 -n | tail -1 | cut -d' ' -f1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
    tries=$((tries + 1))
  done
  return 1
}

# The main window: the largest titled "Velmora" (a message box is smaller).
main_window() { # pid
  await_window "$1" '^Velmora$'
}

# Where the drawing surface is on screen: "x y width height". Under Wine it is
# a window of its own with no title, the largest of the program's.
surface_geometry() { # pid
  local tries=0 wid best="" area=0 info w h x y
  while [ $tries -lt "$wait_tenths" ]; do
    for wid in $(xdotool search --onlyvisible --class '^velmora.exe$' 2>/dev/null); do
      [ -z "$(xdotool getwindowname "$wid" 2>/dev/null)" ] || continue
      info=$(xwininfo -id "$wid" 2>/dev/null) || continue
      grep -q 'IsViewable' <<<"$info" || continue
      w=$(awk '/Width:/ {print $2}' <<<"$info")
      h=$(awk '/Height:/ {print $2}' <<<"$info")
      x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
      y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
      if [ $((w * h)) -gt $area ]; then
        area=$((w * h))
        best="$x $y $w $h"
      fi
    done
    [ -n "$best" ] && { echo "$best"; return 0; }
    sleep 0.1
    tries=$((tries + 1))
  done
  echo "no drawing surface showed" >&2
  return 1
}

# Keys into a window once the X server has given it the focus; Wine reads the
# focus change before the keys, as they come in order.
focus_key() { # wid, keys...
  local wid=$1
  shift
  xdotool windowfocus --sync "$wid" key "$@"
}

# Waits until the window is gone or no longer viewable.
await_gone() { # wid
  local tries=0
  while [ $tries -lt "$wait_tenths" ]; do
    xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
    sleep 0.1
    tries=$((tries + 1))
  done
  return 1
}

# Waits until the program shows a message box with this text, and prints the
# box's window. Wine records the text as it builds the box, before the box is
# on screen; the box is then the window titled "Velmora" that was not there
# before.
await_message() { # log, text, [windows there before...]
  local log=$1 text=$2 tries=0 wid
  shift 2
  while [ $tries -lt "$wait_tenths" ]; do
    # The log may not be there yet: the program is started in the background.
    if grep -qsF "MSGBOX_OnInit L\"$text\"" "$log"; then
      for wid in $(windows_named '^Velmora$' | cut -d' ' -f1); do
        [[ " $* " == *" $wid "* ]] || { echo "$wid"; return 0; }
      done
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  return 1
}

# Answers a message box with Enter, and waits until it is gone.
dismiss_message() { # box
  focus_key "$1" Return
  await_gone "$1"
}

# Waits for the program to end; its status in $status ("timeout" if it did not).
await_exit() { # pid
  local tries=0
  while kill -0 "$1" 2>/dev/null && [ $tries -lt "$wait_tenths" ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  if kill -0 "$1" 2>/dev/null; then
    status=timeout
    return 1
  fi
  status=0
  wait "$1" || status=$?
}
