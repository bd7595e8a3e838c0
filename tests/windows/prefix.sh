#!/usr/bin/env bash
# The fixture of the Windows tests: one new Wine prefix for the run, made
# before the first test and ended after the last.
#   prefix.sh make|end WINEPREFIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-session.sh" "$2"
end_wine
case $1 in
  make)
    # A prefix the tests were only listed in, moments ago, is as new as one
    # made here (emulator.sh).
    if [ -e "$WINEPREFIX/$listed_only_mark" ]; then
      rm "$WINEPREFIX/$listed_only_mark"
      echo "the prefix the tests were listed in, used by none yet"
    else
      new_prefix "$(dirname "$WINEPREFIX")/wineboot.log"
    fi
    ;;
  end) ;;
  *) echo "usage: $0 make|end WINEPREFIX" >&2; exit 2 ;;
esac
