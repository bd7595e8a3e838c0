#!/usr/bin/env bash
# The installer, silently into the run's fresh Wine prefix: the program, its
# Start-menu entry and "Open with" for .bmp files (the default for .bmp left
# as it was), the installed program started and ended; then the uninstaller,
# which leaves nothing behind. And the zip for those who do not install.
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

# A silent install: the installer's own status, its files, its entries.
status=0
wine "$setup" /S >"$scratch/setup.log" 2>&1 || status=$?
wineserver -w
[ "$status" = 0 ] || fail "the silent install ended with status $status"
for file in velmora.exe LICENSE.txt README.md uninstall.exe; do
  [ -f "$folder/$file" ] || fail "not installed: Program Files\\Velmora\\$file"
done
[ -f "$shortcut" ] || fail "no Start-menu entry"
query 'HKLM\Software\Classes\.bmp\OpenWithProgids' Velmora.bmp | grep -q Velmora.bmp ||
  fail ".bmp files do not list Velmora under Open with"
query 'HKLM\Software\Classes\Applications\velmora.exe\shell\open\command' | grep -qF 'velmora.exe" "%1"' ||
  fail "no open command for velmora.exe"
[ "$(default_of 'HKLM\Software\Classes\.bmp')" = "$bmp_default_before" ] ||
  fail "the install changed what opens .bmp files: $(default_of 'HKLM\Software\Classes\.bmp')"
query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora' DisplayVersion |
  grep -q "$(basename "$setup" | sed 's/^velmora-\(.*\)-setup.exe$/\1/')" ||
  fail "no uninstall entry with the version"

# The installed program starts, shows its window, and ends with Escape.
wine "$folder/velmora.exe" >"$scratch/program.log" 2>&1 &
pid=$!
if wid=$(main_window "$pid"); then
  focus_key "$wid" Escape
  await_exit "$pid" || fail "the installed program did not end"
  [ "$status" = 0 ] || fail "the installed program ended with status $status"
else
  fail "the installed program showed no window: $(cat "$scratch/program.log")"
fi

# A silent uninstall: the uninstaller runs on from a copy of itself, whose
# last step takes the uninstall entry away.
status=0
wine "$folder/uninstall.exe" /S >"$scratch/uninstall.log" 2>&1 || status=$?
[ "$status" = 0 ] || fail "the silent uninstall ended with status $status"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora'
tries=0
while [ -n "$(query "$uninstall_key" || true)" ] && [ $tries -lt "$wait_tenths" ]; do
  sleep 0.1
  tries=$((tries + 1))
done
wineserver -w
[ ! -e "$folder" ] || fail "left behind: $(ls -A "$folder" | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left behind"
for key in 'HKLM\Software\Classes\Velmora.bmp' 'HKLM\Software\Classes\Applications\velmora.exe' \
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora'; do
  [ -z "$(query "$key" || true)" ] || fail "left in the registry: $key"
done
query 'HKLM\Software\Classes\.bmp\OpenWithProgids' Velmora.bmp | grep -q Velmora.bmp &&
  fail ".bmp files still list Velmora under Open with"
[ "$(default_of 'HKLM\Software\Classes\.bmp')" = "$bmp_default_before" ] ||
  fail "the uninstall changed what opens .bmp files: $(default_of 'HKLM\Software\Classes\.bmp')"

# The zip: the program, its licence and its README, in a folder of their own.
unzip -Z1 "$zip" | sort >"$scratch/zip"
printf '%s\n' Velmora/ Velmora/LICENSE.txt Velmora/README.md Velmora/velmora.exe | sort |
  diff - "$scratch/zip" >/dev/null || fail "the zip holds: $(tr '\n' ' ' <"$scratch/zip")"

[ $failures -eq 0 ] && echo "the installer and the zip: all checks passed"
exit $((failures > 0))
