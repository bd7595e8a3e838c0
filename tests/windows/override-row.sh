#!/usr/bin/env bash
# One row of a test's table of driver overrides (tests/support/DriverOverrides.h):
# a child that Wine starts keeps the Unix environment its parent was started
# with, and that is what Mesa reads, so the row runs in a wine process of its
# own started with the row's overrides. The row fails unless the test says it
# checked that row and passed.
#   override-row.sh WINEPREFIX EXE TEST "ROW"
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
status=0
# shellcheck disable=SC2086 # the row is assignments, one a word
out=$(env -u MESA_GL_VERSION_OVERRIDE -u MESA_EXTENSION_OVERRIDE $4 \
  bash "$here/emulator.sh" "$1" "$2" --gtest_filter="$3" 2>&1) || status=$?
echo "$out"
if [ $status -ne 0 ] || ! grep -qxF "velmora-driver-override-checked:$4" <<<"$out" ||
  ! grep -qxF '[  PASSED  ] 1 test.' <<<"$out"; then
  echo "the row \"$4\" did not run and pass (status $status)"
  exit 1
fi
