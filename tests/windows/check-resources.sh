#!/usr/bin/env bash
# The resources Velmora.exe carries, as the system's resource look-up finds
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
# The templates as the resource compiler reads them back: titles, controls,
# and each control's whole style: child (0x40000000), visible (0x10000000),
# group start (0x00020000), tab stop (0x00010000), a static text's ampersands
# shown as they are (0x80), the kind's own low bits. A group start keeps the
# arrow keys from walking the focus past it: from Load BMP1 they reach Load
# BMP2 alone, never the surface and the scroll bar. (A static text with a
# style beyond LTEXT's reads back as a CONTROL of class 130.)
templates=$(x86_64-w64-mingw32-windres "$exe" -O rc 2>/dev/null)
grep -q '^100 DIALOGEX 0, 0, 170, 62$' <<<"$templates" || fail "no about box template 100"
grep -q '^102 DIALOGEX 0, 0, 484, 313$' <<<"$templates" || fail "no main window template 102"
controls_of() { # template id
  sed -n "/^$1 DIALOGEX /,/^END\$/p" <<<"$templates" | sed -n 's/^  //p' | grep -v '^END$' || true
}
want_102='PUSHBUTTON "Load BMP1", 1000, 7, 292, 50, 14, 0x50010000
PUSHBUTTON "Load BMP2", 1001, 427, 292, 50, 14, 0x50010000
LTEXT "", 1003, 7, 7, 470, 282, 0x50020000
SCROLLBAR 1002, 62, 292, 360, 11, 0x50000000'
want_100='ICON 128, -1, 14, 14, 21, 20, 0x50000003
CONTROL "Velmora, Version 1.0", -1, 130, 0x50020080, 42, 14, 114, 8
LTEXT "Two pictures, one mix.", -1, 42, 26, 114, 8, 0x50020000
DEFPUSHBUTTON "OK", 1, 113, 41, 50, 14, 0x50030001'
for id in 100 102; do
  want=want_$id
  seen=$(controls_of $id)
  [ "$seen" = "${!want}" ] || fail "template $id's controls are
$seen
  not
${!want}"
done
# String 101 lives in block 7 (strings 96 to 111).
wrestool -x --raw --type=6 --name=7 "$exe" | utf16 | grep -qF '&About Velmora...' ||
  fail "string 101 is not \"&About Velmora...\""

# The version resource (type 16, id 1): its fixed part gives the file and the
# product version, and marks the file an application (VFT_APP, 1; a DLL is 2)
# for 32-bit Windows (VOS__WINDOWS32, 4, in the low word of the system); its
# one string table is U.S. English in code page 1252, as its translation says,
# and names the file as it is shipped.
version_problems=$(wrestool -x --raw --type=16 --name=1 "$exe" | python3 -c '
import struct, sys
data, version = sys.stdin.buffer.read(), sys.argv[1]
def block(at):  # length, value length, type, key, where the value starts, where the children end
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = data.index(b"\0\0", at + 6)
    while (end - at - 6) % 2: end = data.index(b"\0\0", end + 1)
    key = data[at + 6:end].decode("utf-16-le")
    value = (end + 2 + 3) & ~3
    return length, value_length, kind, key, value, at + length
def children(start, stop):
    at = (start + 3) & ~3
    while at < stop:
        found = block(at)
        yield found
        at = (found[5] + 3) & ~3
problems = []
length, value_length, _, key, value, end = block(0)
fixed = struct.unpack_from("<13I", data, value)
if key != "VS_VERSION_INFO" or fixed[0] != 0xFEEF04BD:
    sys.exit("no VS_FIXEDFILEINFO")
def four(ms, ls): return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
for name, got in (("file", four(fixed[2], fixed[3])), ("product", four(fixed[4], fixed[5]))):
    if got != version: problems.append("the %s version is %s, not %s" % (name, got, version))
if fixed[8] & 0xFFFF != 4: problems.append("the system is 0x%x, not 32-bit Windows" % fixed[8])
if fixed[9] != 1: problems.append("the file type is %d, not an application (1)" % fixed[9])
tables, strings, translation = [], {}, None
for _, _, _, key, at, stop in children(value + value_length, end):
    for child_length, child_value_length, _, child_key, child_at, child_stop in children(at, stop):
        if key == "StringFileInfo":
            tables.append(child_key)
            for _, words, _, name, text_at, _ in children(child_at, child_stop):
                strings[name] = data[text_at:text_at + 2 * words].decode("utf-16-le").rstrip("\0")
        elif key == "VarFileInfo" and child_key == "Translation":
            translation = struct.unpack_from("<HH", data, child_at)
if tables != ["040904E4"]: problems.append("string tables %s, not one 040904E4" % tables)
if translation != (0x0409, 1252): problems.append("translation %s, not 0x0409 1252" % (translation,))
for name in ("InternalName", "OriginalFilename"):
    if strings.get(name) != "Velmora.exe":
        problems.append("%s is %r, not \"Velmora.exe\"" % (name, strings.get(name)))
for name in ("FileVersion", "ProductVersion"):
    if strings.get(name) != version:
        problems.append("%s is %r, not %s" % (name, strings.get(name), version))
print("\n".join(problems))
' "$version" 2>&1) || [ -n "$version_problems" ] || version_problems="the version check failed without saying why"
while read -r problem; do
  [ -z "$problem" ] || fail "the version resource: $problem"
done <<<"$version_problems"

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
