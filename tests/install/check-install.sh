#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop needs,
# then opens two pictures through the installed menu entry as a file manager
# does, on the suite's X display.
#   check-install.sh BUILD_DIR WINDOW_PROBE APP_ID VERSION
set -euo pipefail
# No session bus to look for: a toolkit that finds none launches one.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/velmora-no-session-bus"
build=$1
probe=$2
id=$3
version=$4
source "$(dirname "$0")/../support/solid-bmp.sh"
prefix=$(mktemp -d)
source "$(dirname "$0")/install-record.sh"
keep_install_record "$build"
trap 'kill $(jobs -p) 2>/dev/null || true; pkill -f -- "$prefix/blue.bmp" || true; rm -rf "$prefix"; restore_install_record' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

expect=(
  bin/velmora
  bin/Velmora
  share/man/man1/velmora.1
  share/man/man1/Velmora.1
  share/applications/$id.desktop
  share/applications/mimeinfo.cache
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/16x16/apps/$id.png
  share/icons/hicolor/32x32/apps/$id.png
  share/icons/hicolor/48x48/apps/$id.png
  share/icons/hicolor/256x256/apps/$id.png
  share/icons/hicolor/scalable/apps/$id.svg
)
for f in "${expect[@]}"; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ -x "$prefix/bin/velmora" ] || { echo "bin/velmora is not executable"; exit 1; }
# The old name is a link to the command, not a second copy.
[ "$(readlink "$prefix/bin/Velmora")" = velmora ] || { echo "bin/Velmora is no link to velmora"; exit 1; }
[ "$(readlink "$prefix/share/man/man1/Velmora.1")" = velmora.1 ] || { echo "no Velmora.1 link"; exit 1; }
grep -qx "Exec=velmora %F" "$prefix/share/applications/$id.desktop"
grep -qx "MimeType=image/bmp;image/x-bmp;image/x-ms-bmp;" "$prefix/share/applications/$id.desktop"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  { echo "the AppStream data names no release $version"; exit 1; }
head -1 "$prefix/share/man/man1/velmora.1" | grep -q "\"Velmora $version\"" ||
  { echo "the manual page names no version $version"; exit 1; }

desktop-file-validate "$prefix/share/applications/$id.desktop"
# Pedantic but for the id's capital letter, which the desktop id must keep.
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml" |
  grep -v -e '^$' -e 'cid-contains-uppercase-letter' -e '^✔' -e 'Validation was successful' &&
  { echo "appstreamcli says more than the id's capital letter"; exit 1; }
echo "installed and valid: ${#expect[@]} files"

# Whatever the install made is in its manifest, links and caches among them,
# so that removing what it lists leaves nothing.
unlisted=$(comm -23 <(find "$prefix" ! -type d | sort) <(sort "$build/install_manifest.txt"))
[ -z "$unlisted" ] || { echo "made by the install, not in install_manifest.txt: $unlisted"; exit 1; }

# A file manager offers it under "Open With" at once: the install left the
# desktop's cache current.
# Read whole first: grep -q would stop reading early, and with pipefail the
# closed pipe gio then meets (other viewers installed) would read as a miss.
handlers=$(PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS=/usr/share gio mime image/bmp)
grep -q "$id.desktop" <<<"$handlers" ||
  { echo "gio mime image/bmp does not list $id.desktop"; exit 1; }
# Unless it installs into a package's staging folder, whose system runs the
# cache triggers itself.
staged=$(mktemp -d)
DESTDIR=$staged cmake --install "$build" --prefix /usr >/dev/null
for f in mimeinfo.cache mimeapps.list; do
  [ ! -e "$staged/usr/share/applications/$f" ] || { echo "a DESTDIR install wrote $f"; exit 1; }
done
rm -rf "$staged"

# The entry as a file manager's "Open with" runs it: the program found on PATH,
# the two files handed over as paths.
solid_bmp "$prefix/red picture.bmp" 200 40 40
solid_bmp "$prefix/blue.bmp" 40 40 200
PATH="$prefix/bin:$PATH" gio launch "$prefix/share/applications/$id.desktop" \
  "$prefix/red picture.bmp" "$prefix/blue.bmp"
seen=$("$probe" Velmora 20) || seen=nothing
pkill -f -- "$prefix/blue.bmp" || true
[ "$seen" = "windows=1 120,40,120 120,40,120 120,40,120" ] || { echo "launched entry shows: $seen"; exit 1; }
echo "the installed entry opens both pictures"
