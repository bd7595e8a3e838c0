#!/usr/bin/env bash
# Debian's changelog against the release CMake names: the tree's own, and
# made-up newest entries that must pass or be refused with both names.
#   check-changelog.sh CHECK_SCRIPT CHANGELOG VERSION DATE
set -euo pipefail
check=$1
changelog=$2
version=$3
date=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# The tree's own changelog names this release.
cmake -DCHANGELOG="$changelog" -DVERSION="$version" -DDATE="$date" -P "$check" ||
  { echo "FAILED: $changelog does not name $version of $date"; failures=$((failures + 1)); }

# version in the entry | its sign-off's date | the release checked | what is said, or "" to pass
cases=(
  "1.2.3|Mon, 21 Dec 2026 12:00:00 +0000|1.2.3 2026-12-21|"
  "1.2.3|Tue,  1 Dec 2026 09:00:00 +0100|1.2.3 2026-12-01|"
  "1.2.3|Tue, 01 Dec 2026 09:00:00 +0100|1.2.3 2026-12-01|"
  "1.2.4|Mon, 21 Dec 2026 12:00:00 +0000|1.2.3 2026-12-21|newest entry is 1.2.4, the project's version 1.2.3"
  "1.2.3|Sun, 20 Dec 2026 12:00:00 +0000|1.2.3 2026-12-21|dated 2026-12-20, the release 2026-12-21"
  "1.2.3|Mon, 21 Nov 2026 12:00:00 +0000|1.2.3 2026-12-21|dated 2026-11-21, the release 2026-12-21"
)
for row in "${cases[@]}"; do
  IFS='|' read -r entry signed release said <<<"$row"
  read -r want_version want_date <<<"$release"
  # An older entry below, signed on the release date, that must not count.
  printf 'velmora (%s) unstable; urgency=medium\n\n  * Next.\n\n -- A <a@example.org>  %s\n\n' \
    "$entry" "$signed" >"$scratch/changelog"
  printf 'velmora (%s) unstable; urgency=medium\n\n  * First.\n\n -- A <a@example.org>  Mon, 21 Dec 2026 12:00:00 +0000\n' \
    "$want_version" >>"$scratch/changelog"
  status=0
  out=$(cmake -DCHANGELOG="$scratch/changelog" -DVERSION="$want_version" -DDATE="$want_date" -P "$check" 2>&1) ||
    status=$?
  if [ -z "$said" ]; then
    [ $status -eq 0 ] || { echo "FAILED: $entry of '$signed' for $release was refused: $out"; failures=$((failures + 1)); }
  else
    [ $status -ne 0 ] && grep -q "$said" <<<"$(tr -s ' \n' ' ' <<<"$out")" ||
      { echo "FAILED: $entry of '$signed' for $release: status $status, said: $out"; failures=$((failures + 1)); }
  fi
done
[ $failures -eq 0 ] && echo "changelog: the tree's names $version of $date; ${#cases[@]} made-up entries judged"
exit $((failures > 0))
