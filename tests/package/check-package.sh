#!/usr/bin/env bash
# The Debian package as a user's machine would get it: the upload's records
# beside their files, the package unpacked into a scratch root, its binary
# stripped with the symbols in the dbgsym package, and the program started
# from there on the suite's X display to its mixed frame.
#   check-package.sh DEB_DIR WINDOW_PROBE APP_ID
set -euo pipefail
# No session bus to look for: a toolkit that finds none launches one.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/velmora-no-session-bus"
debs=$1
probe=$2
id=$3
source "$(dirname "$0")/../support/solid-bmp.sh"
root=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$root"' EXIT
source "$(dirname "$0")/../support/failures.sh"

dpkg-deb -x "$debs"/velmora_*.deb "$root"
dpkg-deb -x "$debs"/velmora-dbgsym_*.deb "$root"
for f in usr/bin/velmora usr/bin/Velmora usr/share/man/man1/velmora.1.gz \
  usr/share/man/man1/Velmora.1.gz usr/share/doc/velmora/copyright \
  usr/share/doc/velmora/changelog.gz usr/share/applications/$id.desktop \
  usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/48x48/apps/$id.png \
  usr/share/icons/hicolor/scalable/apps/$id.svg; do
  [ -e "$root/$f" ] || fail "not in the package: $f"
done

# The upload's records beside what they list, as debsign and dput take them:
# the binary build's and the source build's, each file with its checksum.
changes=("$debs"/*_source.changes "$debs"/*_"$(dpkg --print-architecture)".changes)
for record in "${changes[@]}"; do
  [ -f "$record" ] || { fail "no $(basename "$record") in $debs"; continue; }
  listed=0
  while read -r sum _ _ _ name; do
    listed=$((listed + 1))
    [ -f "$debs/$name" ] && [ "$(md5sum <"$debs/$name" | cut -d' ' -f1)" = "$sum" ] ||
      fail "$(basename "$record") lists $name, which is not beside it with that checksum"
  done < <(sed -n '/^Files:/,/^[^ ]/{/^ /p}' "$record")
  [ $listed -gt 0 ] || fail "$(basename "$record") lists no files"
done

# Stripped, and its symbols found by build id in the dbgsym package.
binary=$root/usr/bin/velmora
readelf -S "$binary" | grep -q '\.debug_info' && fail "the binary carries its debug symbols"
id=$(readelf -n "$binary" | awk '/Build ID/ {print $3}')
debug=$root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
[ -n "$id" ] && readelf -S "$debug" 2>/dev/null | grep -q '\.debug_info' ||
  fail "no debug symbols for build id '$id'"
man -l "$root/usr/share/man/man1/velmora.1.gz" 2>/dev/null | grep -q "EXIT STATUS" ||
  fail "the manual page does not read"

# Started from the unpacked root: the built-in mix, then two pictures.
export XDG_RUNTIME_DIR=$root/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
run() { # args...
  "$binary" "$@" 2>/dev/null &
  local pid=$!
  seen=$("$probe" Velmora 20) || seen=nothing
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
}
run
[[ "$seen" == "windows=1 "* && "$seen" != *" 0,0,0"* ]] || fail "the packaged program shows: $seen"
solid_bmp "$root/red.bmp" 200 40 40
solid_bmp "$root/blue.bmp" 40 40 200
run "$root/red.bmp" "$root/blue.bmp"
[ "$seen" = "windows=1 120,40,120 120,40,120 120,40,120" ] || fail "with two pictures: $seen"

[ $failures -eq 0 ] && echo "package: unpacked, stripped with its symbols apart, started and mixing"
exit $((failures > 0))
