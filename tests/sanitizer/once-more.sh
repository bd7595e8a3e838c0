#!/usr/bin/env bash
# Runs a test binary of the sanitizer build. LeakSanitizer's own tracer can
# crash while it stops the threads of a process that is exiting ("Tracer
# caught signal"), a fault of the tool that a busy machine brings out: a run
# whose tests all passed and that ended in that crash alone runs once more,
# and is judged by that run. Any other failure counts at once.
#   once-more.sh TEST_BINARY [ARGUMENTS...]
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for attempt in 1 2; do
  "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  [ "$status" -eq 0 ] && exit 0
  if [ $attempt -eq 1 ] && grep -q '^Tracer caught signal' "$log" &&
    grep -q 'LeakSanitizer has encountered a fatal error' "$log" &&
    grep -q '^\[  PASSED  \]' "$log" && ! grep -q '^\[  FAILED  \]' "$log"; then
    echo "note: LeakSanitizer's tracer crashed as the process exited, after every test had passed; the binary runs once more"
    continue
  fi
  exit "$status"
done
