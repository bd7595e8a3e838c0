# Sourced by the shell checks that start the program: every process they start
# carries a mark in its environment, so that one that outlives the check (a
# child that detached, a bus a toolkit launched) is found by it and named.
#   no_leftovers NAME   (after the check's own background jobs have ended)
export VELMORA_CHECK_MARK="velmora-check-$$-$RANDOM"

# Prints the marked processes other than this shell (and the subshell that
# runs this), one "PID COMMAND" a line. Only builtins: a forked helper would
# carry the mark itself.
marked_processes() {
  local environ pid var command
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" = $$ ] || [ "$pid" = "$BASHPID" ] && continue
    while IFS= read -r -d '' var; do
      if [ "$var" = "VELMORA_CHECK_MARK=$VELMORA_CHECK_MARK" ]; then
        command=""
        IFS= read -r -d '' command <"/proc/$pid/cmdline" 2>/dev/null || true
        echo "$pid ${command:-?}"
        break
      fi
    done 2>/dev/null <"$environ" || true
  done
}

# Fails, naming them, when marked processes are still there once those that
# are ending have had a generous while (a sanitizer build on a busy machine)
# to go; they are then ended, so that they hold nothing of the next check.
no_leftovers() { # name
  local left tenths=0
  left=$(marked_processes)
  while [ -n "$left" ] && [ $tenths -lt 300 ]; do
    sleep 0.1
    tenths=$((tenths + 1))
    left=$(marked_processes)
  done
  [ -z "$left" ] && return 0
  echo "FAILED: $1 left processes behind after 30 s:"
  echo "$left"
  local pid
  while read -r pid _; do kill -KILL "$pid" 2>/dev/null || true; done <<<"$left"
  return 1
}
