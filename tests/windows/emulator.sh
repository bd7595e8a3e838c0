#!/usr/bin/env bash
# How CTest runs a Windows test (the build's CMAKE_CROSSCOMPILING_EMULATOR):
# under Wine in the run's one prefix, which the fixture test wine_prefix
# makes (prefix.sh). Listing a suite's tests, or a table's rows, comes before
# any test runs, so a listing that finds no prefix makes it and marks it, and
# the fixture then takes that prefix as the run's new one. Wine's console
# turns each line end into CR LF; the CRs go, so that CTest reads the list.
#   emulator.sh WINEPREFIX PROGRAM [ARGUMENTS...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-session.sh" "$1"
shift
listing=${VELMORA_LIST_DRIVER_OVERRIDES:-}
[[ " $* " == *" --gtest_list_tests "* ]] && listing=1
if [ -n "$listing" ] && [ ! -e "$WINEPREFIX/system.reg" ]; then
  log=$(mktemp)
  new_prefix "$log" >&2 || { rm -f "$log"; exit 1; }
  rm -f "$log"
  touch "$WINEPREFIX/$listed_only_mark"
fi
# Wine's own processes, started by the first program of a server, keep that
# program's output open until the server ends them, seconds after it: CTest
# would wait for them. So the program writes into files, read as it runs.
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
wine "$@" >"$out" 2>"$err" &
pid=$!
tail -s 0.1 -n +1 -f --pid=$pid "$err" >&2 &
tail -s 0.1 -n +1 -f --pid=$pid "$out" | tr -d '\r'
wait $pid
status=$?
wait
exit $status
