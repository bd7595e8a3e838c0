#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop needs.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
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
grep -qx "Exec=Velmora" "$prefix/share/applications/$id.desktop"
grep -q '<release version="1.0.0.1"' "$prefix/share/metainfo/$id.metainfo.xml"

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
echo "installed and valid: ${#expect[@]} files"
