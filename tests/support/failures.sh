# Sourced by the shell checks: a failed row says what it saw, and is counted
# in $failures, which the check's status reports at its end. A check that
# starts programs names the log of the one it started last in $fail_log; a
# failure then shows that log's last lines.
failures=0
fail() {
  echo "FAILED: $*"
  [ -s "${fail_log:-}" ] && tail -n 20 "$fail_log" | sed 's/^/  | /'
  failures=$((failures + 1))
}
