#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop needs,
# then opens two pictures through the installed menu entry as a file manager
# does, on the suite's X display.
#   check-install.sh BUILD_DIR WINDOW_PROBE
set -euo pipefail
build=$1
probe=$2
source "$(dirname "$0")/../support/solid-bmp.sh"
prefix=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; pkill -f -- "$prefix/blue.bmp" || true; rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.velmora.Velmora
expect=(
  bin/Velmora
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/16x16/apps/$id.png
  share/icons/hicolor/32x32/apps/$id.png
  share/icons/hicolor/48x48/apps/$id.png
  share/icons/hicolor/256x256/apps/$id.png
)
for f in "${expect[@]}"; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ -x "$prefix/bin/Velmora" ] || { echo "bin/Velmora is not executable"; exit 1; }
grep -qx "Exec=Velmora %F" "$prefix/share/applications/$id.desktop"
grep -qx "MimeType=image/bmp;image/x-bmp;image/x-ms-bmp;" "$prefix/share/applications/$id.desktop"
grep -q '<release version="1.0.0.1"' "$prefix/share/metainfo/$id.metainfo.xml"

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
echo "installed and valid: ${#expect[@]} files"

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
