#!/usr/bin/env bash
# Checks the layers' boundary of the Windows build, then runs every Windows
# check in one new Wine prefix, made once for the run (a prefix's first start
# takes Wine 10-20 s), and ends Wine whatever happens.
#   run.sh BUILD_WINDOWS_DIR WINEPREFIX
set -euo pipefail
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-session.sh" "$2"
trap end_wine EXIT

failed=0
check() { # name, command...
  local name=$1
  shift
  echo "== $name"
  "$@" || { echo "FAILED: $name"; failed=1; }
  end_wine
}
# No Win32, Qt or X header or call in app/, gl/ or image/, nor any header of
# an implementation's or a start-up's folder, on this build's own compiler
# (cmake/LayerChecks.cmake); it needs no Wine.
check "the layers' boundary" ctest --test-dir "$dir" --output-on-failure -R '^layers_'

echo "== a new Wine prefix"
new_prefix "$dir/wineboot.log"
check "the resources velmora.exe carries" bash "$here/check-resources.sh" "$dir/velmora.exe"
# The runner's bound is the last resort: each test has its own.
# The tests with a table of driver overrides run apart, below.
overridden=(GLProcTable.NamesTheDriverDoesNotOfferAreMissing GLContext.DriverWithoutShaderExtensionsAnswersFalse)
overridden_app=(StartupFault.DriversThatLackSomethingStopEarlyWithTheirMessageAndAWindowThatStillAnswers)
for suite in gl_tests image_tests platform_tests; do
  check "$suite under Wine" timeout 900 wine "$dir/tests/$suite.exe" \
    --gtest_filter="-$(IFS=:; echo "${overridden[*]}")"
done
# The dialog suite on both surfaces: the pop-up Wine shows, and the child
# window real Windows takes, whose frames Wine never shows.
for surface in owned child; do
  check "app_tests under Wine, VELMORA_SURFACE=$surface" env VELMORA_SURFACE=$surface \
    timeout 900 wine "$dir/tests/app_tests.exe" --gtest_filter="-${overridden_app[*]}"
done

# A child that Wine starts keeps the Unix environment its parent was started
# with, and that is what Mesa reads: so each row of such a table runs in a
# wine process of its own, started with the row's overrides, and a row that
# did not run and pass fails. The test lists its rows when asked.
each_override_row() { # exe, test
  local out rows row status ran=0
  out=$(VELMORA_LIST_DRIVER_OVERRIDES=1 timeout 300 wine "$1" --gtest_filter="$2" 2>&1 | tr -d '\r') || true
  mapfile -t rows < <(sed -n 's/^velmora-driver-override-row://p' <<<"$out")
  if [ ${#rows[@]} -eq 0 ]; then
    echo "$2 listed no rows; it printed:"
    echo "$out"
    return 1
  fi
  for row in "${rows[@]}"; do
    echo "-- $2 with \"$row\""
    status=0
    # shellcheck disable=SC2086 # the row is assignments, one a word
    out=$(env -u MESA_GL_VERSION_OVERRIDE -u MESA_EXTENSION_OVERRIDE $row \
      timeout 300 wine "$1" --gtest_filter="$2" 2>&1 | tr -d '\r') || status=$?
    if [ $status -eq 0 ] && grep -qxF "velmora-driver-override-checked:$row" <<<"$out" &&
      grep -qxF '[  PASSED  ] 1 test.' <<<"$out"; then
      ran=$((ran + 1))
    else
      echo "the row did not run and pass (status $status); it printed:"
      echo "$out"
    fi
    end_wine
  done
  echo "$ran of ${#rows[@]} rows passed"
  [ "$ran" -eq ${#rows[@]} ]
}
for test in "${overridden[@]}"; do
  check "$test under Wine, one process a row" each_override_row "$dir/tests/gl_tests.exe" "$test"
done
for test in "${overridden_app[@]}"; do
  check "$test under Wine, one process a row" each_override_row "$dir/tests/app_tests.exe" "$test"
done
check "velmora.exe under Wine, driven from outside" bash "$here/check-program.sh" "$dir/velmora.exe" "$WINEPREFIX"
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
check "the installer, silently, and the zip" bash "$here/check-installer.sh" \
  "$dir/velmora-$version-setup.exe" "$dir/velmora-$version-windows.zip" "$WINEPREFIX"
exit $failed
