#!/usr/bin/env bash
# The resources velmora.exe carries, as the system's resource look-up finds
# them: icon group 128 with its nine images, the pictures 129 and 130 (each
# the BMP file without its 14-byte file header), the 314-byte shader text 131
# of type "IDR_DATA", the window templates 100 and 102, string 101, the
# version and the application manifest.
#   check-resources.sh VELMORA.EXE
set -euo pipefail
exe=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
res=$(cd "$(dirname "$0")/../../res" && pwd)
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
source "$here/../support/failures.sh"
listing=$(wrestool -l "$exe")
size_of() { # type name
  sed -n "s/^--type=$1 --name=$2 .*size=\([0-9]*\)\]$/\1/p" <<<"$listing"
}
utf16() { iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -d '\0'; }

grep -q -- "--type=14 --name=128 " <<<"$listing" || fail "no icon group 128"
[ "$(grep -c -- '--type=3 ' <<<"$listing")" = 9 ] || fail "not nine icon images"
for picture in 129:picture1.bmp 130:picture2.bmp; do
  want=$(($(stat -c %s "$res/${picture#*:}") - 14))
  [ "$(size_of 2 "${picture%%:*}")" = "$want" ] || fail "bitmap ${picture%%:*}: not $want bytes"
done
[ "$(size_of "'IDR_DATA'" 131)" = 314 ] || fail "IDR_DATA 131: not 314 bytes"
cmp -s <(wrestool -x --raw --type=IDR_DATA --name=131 "$exe") "$res/blend.frag" ||
  fail "IDR_DATA 131 is not the shader text"
# The templates as the resource compiler reads them back: titles, controls.
templates=$(x86_64-w64-mingw32-windres "$exe" -O rc 2>/dev/null)
grep -q '^100 DIALOGEX 0, 0, 170, 62$' <<<"$templates" || fail "no about box template 100"
grep -q '^102 DIALOGEX 0, 0, 484, 313$' <<<"$templates" || fail "no main window template 102"
for control in 'PUSHBUTTON "Load BMP1", 1000, 7, 292, 50, 14' 'PUSHBUTTON "Load BMP2", 1001, 427, 292, 50, 14' \
  'LTEXT "", 1003, 7, 7, 470, 282' 'SCROLLBAR 1002, 62, 292, 360, 11'; do
  grep -qF "  $control," <<<"$templates" || fail "template 102 lacks: $control"
done
# String 101 lives in block 7 (strings 96 to 111).
wrestool -x --raw --type=6 --name=7 "$exe" | utf16 | grep -qF '&About Velmora...' ||
  fail "string 101 is not \"&About Velmora...\""
wrestool -x --raw --type=16 --name=1 "$exe" | utf16 | grep -qF "$version" ||
  fail "the version resource does not say $version"

# The application manifest (type 24, id 1), as the system reads it when the
# program starts: the program's name and four-part version, the Windows
# versions it was made for, system-DPI awareness and no more (nothing claims
# per-monitor awareness), and the common controls' version 6.
if grep -q -- "--type=24 --name=1 " <<<"$listing"; then
  problems=$(wrestool -x --raw --type=24 --name=1 "$exe" | python3 "$here/manifest.py" "$version" 2>&1) ||
    [ -n "$problems" ] || problems="manifest.py failed without saying why"
  while read -r problem; do
    [ -z "$problem" ] || fail "the manifest: $problem"
  done <<<"$problems"
else
  fail "no application manifest (type 24, id 1)"
fi

[ $failures -eq 0 ] && echo "the resources: all checks passed"
exit $((failures > 0))
