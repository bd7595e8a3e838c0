#!/usr/bin/env bash
# Runs every Windows check in one new Wine prefix, made once for the run (a
# prefix's first start takes Wine 10-20 s), and ends Wine whatever happens.
#   run.sh BUILD_WINDOWS_DIR WINEPREFIX
set -euo pipefail
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-session.sh" "$2"
trap end_wine EXIT
rm -rf "$WINEPREFIX"
echo "== a new Wine prefix"
wineboot -i >"$dir/wineboot.log" 2>&1 || { cat "$dir/wineboot.log"; exit 1; }
wineserver -w

failed=0
check() { # name, command...
  local name=$1
  shift
  echo "== $name"
  "$@" || { echo "FAILED: $name"; failed=1; }
  end_wine
}
check "the resources velmora.exe carries" bash "$here/check-resources.sh" "$dir/velmora.exe"
# The runner's bound is the last resort: each test has its own.
# The cases that start a child with a driver override stay out: a child that
# Wine starts keeps its parent's Unix environment, which is what Mesa reads.
driver_children=GLProcTable.NamesTheDriverDoesNotOfferAreMissing:GLContext.DriverWithoutShaderExtensionsAnswersFalse
for suite in gl_tests image_tests platform_tests; do
  check "$suite under Wine" timeout 900 wine "$dir/tests/$suite.exe" --gtest_filter="-$driver_children"
done
check "velmora.exe under Wine, driven from outside" bash "$here/check-program.sh" "$dir/velmora.exe" "$WINEPREFIX"
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
check "the installer, silently, and the zip" bash "$here/check-installer.sh" \
  "$dir/velmora-$version-setup.exe" "$dir/velmora-$version-windows.zip" "$WINEPREFIX"
exit $failed
