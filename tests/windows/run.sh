#!/usr/bin/env bash
# Runs every Windows check of a cross build with its tests (CTest, see
# tests/windows/CMakeLists.txt): the layers' boundary, then under Wine, in
# one new prefix for the run, each test of the suites, each row of a table of
# driver overrides, the resources the exe carries, the program driven from
# outside and the installer; and ends Wine whatever happens.
#   run.sh BUILD_WINDOWS_DIR [CTEST OPTIONS...]
set -euo pipefail
dir=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(sed -n 's/^VELMORA_WINE_PREFIX:PATH=//p' "$dir/CMakeCache.txt")
source "$here/wine-session.sh" "$prefix"
# The fixture wine_end ends it too; this is for a run that is itself ended.
trap end_wine EXIT
ctest --test-dir "$dir" --output-on-failure "$@"
