# Sourced by the shell checks: waits for a program they started to end,
# within as many tenths of a second as given (by default the check's $bound
# in seconds, or 20 s); its status is then in $status, and one still running
# is ended and has "timeout" there.
#   wait_for_end PID [TENTHS]
wait_for_end() {
  local pid=$1 tenths=${2:-$((${bound:-20} * 10))} waited=0
  while kill -0 "$pid" 2>/dev/null && [ $waited -lt "$tenths" ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    status=timeout
  else
    status=0
    wait "$pid" || status=$?
  fi
}
