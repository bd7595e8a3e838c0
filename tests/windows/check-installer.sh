#!/usr/bin/env bash
# The installer, silently into the run's fresh Wine prefix: the program, its
# Start-menu entry, its entry in Apps and Features and "Open with" for .bmp
# files (the default for .bmp left as it was), the shell told; the installed
# program started, and while it runs neither the installer nor the uninstaller
# changes anything and both say so in their status; then the uninstaller,
# which leaves nothing behind. Then both as a user goes through their pages:
# "Run Velmora" on the installer's last page starts the program through the
# shell, and the uninstaller, while it runs, asks for it to be closed and goes
# on with Retry. And the zip for those who do not install.
#   check-installer.sh SETUP.EXE ZIP WINEPREFIX
set -euo pipefail
setup=$(readlink -f "$1")
zip=$(readlink -f "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-session.sh" "$3"
scratch=$(mktemp -d)
trap 'end_wine; rm -rf "$scratch"' EXIT
source "$here/../support/failures.sh"

folder="$WINEPREFIX/drive_c/Program Files/Velmora"
# The program's file as Windows finds it: its name's case is not a given.
program() {
  find "$folder" -maxdepth 1 -iname Velmora.exe -print -quit 2>/dev/null
}
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmora.lnk"
# The registry as the installer sees it, the 64-bit view; nothing for a key
# or value that is not there (reg says so on its standard output).
query() { # key [value]
  local out
  if [ $# -gt 1 ]; then
    out=$(wine reg query "$1" /v "$2" /reg:64 2>/dev/null) || return 0
  else
    out=$(wine reg query "$1" /ve /reg:64 2>/dev/null) || return 0
  fi
  tr -d '\r' <<<"$out"
}
# What the user opens .bmp files with, which the installer must not change:
# another program's file type, as a prefix of Windows would have one.
default_of() { # key
  query "$1" | sed -n 's/^ *(Default) *REG_SZ *//p'
}
wine reg add 'HKLM\Software\Classes\.bmp' /ve /d Paint.Picture /f /reg:64 >/dev/null 2>&1
wineserver -w
bmp_default_before=$(default_of 'HKLM\Software\Classes\.bmp')
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora'
keys=("$uninstall_key" 'HKLM\Software\Classes\Velmora.bmp' 'HKLM\Software\Classes\Applications\Velmora.exe'
  'HKLM\Software\Classes\.bmp\OpenWithProgids')
# What an install or an uninstall changes: the folder's files (a file written
# again has a new change time), the Start-menu entry, the registry's entries.
state() {
  stat -c '%n %s %z' "$folder"/* "$shortcut" 2>&1 || true
  local key
  for key in "${keys[@]}"; do
    wine reg query "$key" /s /reg:64 2>&1 | tr -d '\r' || true
  done
}
# The prefix's Windows processes; an uninstaller hands over to a copy of
# itself and ends, so what it did is known once every process it started has
# ended.
processes() {
  local p
  for p in /proc/[0-9]*; do
    [[ "$(cat "$p/comm" 2>/dev/null)" == *.[eE][xX][eE] ]] &&
      grep -qszxF "WINEPREFIX=$WINEPREFIX" "$p/environ" && echo "${p#/proc/}"
  done
  return 0
}
await_started_ended() { # processes that were there before
  local tries=0 pid left
  while [ $tries -lt "$wait_tenths" ]; do
    left=""
    for pid in $(processes); do
      [[ " $* " == *" $pid "* ]] || left="$left $pid"
    done
    [ -z "$left" ] && return 0
    sleep 0.1
    tries=$((tries + 1))
  done
  echo "still running:$(for pid in $left; do printf ' %s' "$(cat "/proc/$pid/comm" 2>/dev/null)"; done)"
  return 1
}
# The shell is told that what opens which files changed (Wine's own trace).
told_shell() { # log
  grep -q 'SHChangeNotify (0x08000000,' "$1"
}

# A silent install: the installer's own status, its files, its entries.
status=0
WINEDEBUG=-all,trace+shell wine "$setup" /S >"$scratch/setup.log" 2>&1 || status=$?
wineserver -w
[ "$status" = 0 ] || fail "the silent install ended with status $status"
for file in LICENSE.txt README.md uninstall.exe; do
  [ -f "$folder/$file" ] || fail "not installed: Program Files\\Velmora\\$file"
done
exe=$(program)
[ -n "$exe" ] || fail "not installed: Program Files\\Velmora\\Velmora.exe"
[ -f "$shortcut" ] || fail "no Start-menu entry"
query 'HKLM\Software\Classes\.bmp\OpenWithProgids' Velmora.bmp | grep -q Velmora.bmp ||
  fail ".bmp files do not list Velmora under Open with"
# Each file selected in Explorer starts a Velmora of its own with that file
# as its first picture: the verb's command names one file.
location=$(query "$uninstall_key" InstallLocation | sed -n 's/^ *InstallLocation *REG_SZ *//p')
for key in 'HKLM\Software\Classes\Applications\Velmora.exe' 'HKLM\Software\Classes\Velmora.bmp'; do
  command=$(default_of "$key\shell\open\command")
  [ "${command,,}" = "\"${location,,}\\velmora.exe\" \"%1\"" ] ||
    fail "$key opens with \"$command\", not the installed program and the one file"
done
told_shell "$scratch/setup.log" || fail "the install did not tell the shell of the new association"
# The size Apps and Features shows, in KB: the folder's files, give or take
# the rounding.
size=$(query "$uninstall_key" EstimatedSize | sed -n 's/^ *EstimatedSize *REG_DWORD *//p')
files_kb=$(stat -c %s "$folder"/* 2>/dev/null | awk '{s += $1} END {print int(s / 1024)}') || true
if [ -z "$size" ]; then
  fail "the uninstall entry has no EstimatedSize"
elif [ $((size - files_kb)) -lt -4 ] || [ $((size - files_kb)) -gt 4 ]; then
  fail "EstimatedSize is $((size)) KB, the files $files_kb KB"
fi
[ "$(default_of 'HKLM\Software\Classes\.bmp')" = "$bmp_default_before" ] ||
  fail "the install changed what opens .bmp files: $(default_of 'HKLM\Software\Classes\.bmp')"
query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora' DisplayVersion |
  grep -q "$(basename "$setup" | sed 's/^velmora-\(.*\)-setup.exe$/\1/')" ||
  fail "no uninstall entry with the version"

# The installed program starts and shows its window. While it runs, a silent
# install over it and a silent uninstall each end with status 2 and change
# nothing: an older version's entry stays as it was.
wine "$exe" >"$scratch/program.log" 2>&1 &
pid=$!
if wid=$(main_window "$pid"); then
  wine reg add "$uninstall_key" /v DisplayVersion /d 0.9 /f /reg:64 >/dev/null 2>&1
  before=$(state)
  changed() { # what ran
    local after
    after=$(state)
    [ "$after" = "$before" ] || fail "$1 while Velmora ran changed: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | tr '\n' ' ')"
  }
  status=0
  wine "$setup" /S >"$scratch/setup-over.log" 2>&1 || status=$?
  [ "$status" = 2 ] || fail "the silent install while Velmora ran ended with status $status, not 2"
  changed "the silent install"
  # As Apps and Features runs it: its status is its copy's start alone.
  running=$(processes)
  wine "$folder/uninstall.exe" /S >"$scratch/uninstall-running.log" 2>&1 || true
  # shellcheck disable=SC2086 # the processes, one a word
  seen=$(await_started_ended $running) || fail "the silent uninstall while Velmora ran did not end: $seen"
  changed "the silent uninstall"
  # Its copy's status, as NSIS has it taken: a copy run with the folder.
  if cp "$folder/uninstall.exe" "$scratch/uninstall-copy.exe"; then
    status=0
    wine cmd /c "$(windows_path "$scratch/uninstall-copy.exe") /S _?=$location" >"$scratch/uninstall-copy.log" 2>&1 ||
      status=$?
    [ "$status" = 2 ] || fail "the silent uninstall's copy while Velmora ran ended with status $status, not 2"
    changed "the silent uninstall's copy"
  fi
  focus_key "$wid" Escape
  if await_exit "$pid"; then
    [ "$status" = 0 ] || fail "the installed program ended with status $status"
  else
    fail "the installed program did not end"
    kill "$pid" 2>/dev/null || true
  fi
else
  fail "the installed program showed no window: $(cat "$scratch/program.log")"
fi
# Closed, it is installed over, and the entry is the new version's.
status=0
wine "$setup" /S >"$scratch/setup-again.log" 2>&1 || status=$?
wineserver -w
[ "$status" = 0 ] || fail "the silent install over the closed program ended with status $status"
query "$uninstall_key" DisplayVersion | grep -qF "$(basename "$setup" | sed 's/^velmora-\(.*\)-setup.exe$/\1/')" ||
  fail "installed over, the entry's version is $(query "$uninstall_key" DisplayVersion)"

# A silent uninstall: the uninstaller runs on from a copy of itself, whose
# last step takes the uninstall entry away.
status=0
WINEDEBUG=-all,trace+shell wine "$folder/uninstall.exe" /S >"$scratch/uninstall.log" 2>&1 || status=$?
[ "$status" = 0 ] || fail "the silent uninstall ended with status $status"
tries=0
while [ -n "$(query "$uninstall_key" || true)" ] && [ $tries -lt "$wait_tenths" ]; do
  sleep 0.1
  tries=$((tries + 1))
done
wineserver -w
all_gone() { # after what
  [ ! -e "$folder" ] || fail "$1 left behind: $(ls -A "$folder" | tr '\n' ' ')"
  [ ! -e "$shortcut" ] || fail "$1 left the Start-menu entry behind"
  local key
  for key in 'HKLM\Software\Classes\Velmora.bmp' 'HKLM\Software\Classes\Applications\Velmora.exe' "$uninstall_key"; do
    [ -z "$(query "$key" || true)" ] || fail "$1 left in the registry: $key"
  done
  query 'HKLM\Software\Classes\.bmp\OpenWithProgids' Velmora.bmp | grep -q Velmora.bmp &&
    fail "$1: .bmp files still list Velmora under Open with"
  [ "$(default_of 'HKLM\Software\Classes\.bmp')" = "$bmp_default_before" ] ||
    fail "$1 changed what opens .bmp files: $(default_of 'HKLM\Software\Classes\.bmp')"
}
all_gone "the silent uninstall"
told_shell "$scratch/uninstall.log" || fail "the uninstall did not tell the shell the association is gone"

# Presses Enter in a window until it is gone: a page whose work is still
# going on takes no Enter, and no window says which page it shows.
enter_until_gone() { # wid
  local tries=0
  while [ $tries -lt 30 ]; do
    xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
    focus_key "$1" Return 2>/dev/null || true
    local waited=0
    while [ $waited -lt 20 ] && xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; do
      sleep 0.1
      waited=$((waited + 1))
    done
    tries=$((tries + 1))
  done
  return 1
}
# What started the program, from Wine's trace of each process's starts: the
# program of the process that started one whose program is Velmora.exe.
starter_of_program() { # log
  awk '
    function program(line, i, rest) {
      i = index(line, "cmdline L\"\\\"")
      if (!i) return ""
      rest = substr(line, i + 12)
      return tolower(substr(rest, 1, index(rest, "\\\"") - 1))
    }
    /CreateProcessInternalW app / {
      split($1, id, ":")
      pending[id[1]] = program($0)
      if (pending[id[1]] ~ /velmora\.exe$/) creators[id[1]] = 1
    }
    /CreateProcessInternalW started process pid / {split($1, id, ":"); name[$(NF - 2)] = pending[id[1]]}
    END {for (c in creators) print (c in name) ? name[c] : "the installer itself"}' "$1"
}

# The uninstaller as a user runs it while Velmora runs (from a copy, for its
# status): Enter on its first page, and it asks for Velmora to be closed;
# closed, Retry goes on, and all is gone.
uninstall_while_shown() { # the program's window
  local log="$scratch/uninstall-shown.log" text="Velmora is running. Close it, then choose Retry."
  local uwid box tries=0 wid un_pid
  cp "$folder/uninstall.exe" "$scratch/uninstall-shown.exe" || { fail "no uninstall.exe to run"; return; }
  WINEDEBUG=-all,+msgbox wine cmd /c "$(windows_path "$scratch/uninstall-shown.exe") _?=$location" >"$log" 2>&1 &
  un_pid=$!
  if ! uwid=$(await_window "$un_pid" '^Velmora Uninstall'); then
    fail "the uninstaller showed no window: $(tail -5 "$log")"
    return
  fi
  focus_key "$uwid" Return
  box=""
  while [ -z "$box" ] && [ $tries -lt "$wait_tenths" ]; do
    if grep -qsF "MSGBOX_OnInit L\"$text\"" "$log"; then
      for wid in $(windows_named '^Velmora' | cut -d' ' -f1); do
        [ "$wid" = "$uwid" ] || [ "$wid" = "$1" ] || box=$wid
      done
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  # Closed as by its close box, whichever window has the keyboard.
  wine taskkill /im Velmora.exe >/dev/null 2>&1 || true
  if [ -z "$box" ]; then
    fail "the uninstaller did not ask for Velmora to be closed; saw $(grep msgbox "$log" | tr '\n' ' ')"
    return
  fi
  await_gone "$1" || fail "Velmora did not close"
  dismiss_message "$box" || fail "Retry did not close the question"
  enter_until_gone "$uwid" || { fail "the uninstaller's pages did not end with Enter"; return; }
  await_exit "$un_pid" || { fail "the uninstaller did not end"; return; }
  [ "$status" = 0 ] || fail "the uninstall after Retry ended with status $status"
  wineserver -w
  all_gone "the uninstall after Retry"
}

# The installer as a user runs it: Enter through its pages, and "Run Velmora"
# on its last page, ticked, starts the program through the shell (as the
# user who is logged on, not elevated as the installer is).
WINEDEBUG=-all,+pid,trace+process wine "$setup" >"$scratch/setup-shown.log" 2>&1 &
setup_pid=$!
if wid=$(await_window "$setup_pid" '^Velmora Setup'); then
  focus_key "$wid" Return Return
  enter_until_gone "$wid" || fail "the installer's pages did not end with Enter"
  if program_wid=$(await_window $$ '^Velmora$'); then
    starter=$(starter_of_program "$scratch/setup-shown.log")
    [[ "$starter" == *'\explorer.exe' ]] || fail "Run Velmora: the program was started by ${starter:-nothing seen}"
    uninstall_while_shown "$program_wid"
  else
    fail "Run Velmora showed no window"
  fi
else
  fail "the installer showed no window: $(tail -5 "$scratch/setup-shown.log")"
fi
# The zip: the program, its licence and its README, in a folder of their own.
unzip -Z1 "$zip" | sort >"$scratch/zip"
printf '%s\n' Velmora/ Velmora/LICENSE.txt Velmora/README.md Velmora/Velmora.exe | sort |
  diff - "$scratch/zip" >/dev/null || fail "the zip holds: $(tr '\n' ' ' <"$scratch/zip")"

[ $failures -eq 0 ] && echo "the installer and the zip: all checks passed"
exit $((failures > 0))
