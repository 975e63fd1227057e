# What the scripts that own a whole run on a state folder share (run.sh and
# bench.sh): the lock on the folder, steps that a signal interrupts at once,
# and an end by the signal that stopped the script. Sourced; the script defines
# cleanup, which ignore_further_signals begins with.

# Holds the lock on state folder $1 for as long as the script runs, or says $2
# and exits. Only the script holds file descriptor 9: every step runs with it
# closed, so the lock goes with the script even where the programs it started
# live on after a SIGKILL, and the next run clears them away.
hold_state_lock() {
  mkdir -p "$1"
  exec 9>"$1/run.lock"
  if ! flock -n 9; then
    echo "$2" >&2
    exit 1
  fi
}

# Each step runs in the background and is waited for, so that a signal is
# handled at once rather than after the step has ended.
child=
step() {
  "$@" 9>&- &
  child=$!
  local code=0
  wait "$child" || code=$?
  child=
  return "$code"
}

# A second Ctrl+C or hang-up does not cut the cleaning up short.
ignore_further_signals() {
  trap - EXIT
  trap '' HUP INT TERM
}

# Ends the script with signal $1 after the cleaning up: the caller sees a death
# by that signal (status 128 + its number in a shell), as a shell running a
# loop of commands needs in order to stop at Ctrl+C rather than go on.
end_by_signal() {
  cleanup
  trap - "$1"
  kill -s "$1" $$
}

# cleanup at every exit; after a hang-up, Ctrl+C or SIGTERM, the end by it.
trap_signals() {
  trap 'end_by_signal HUP' HUP
  trap 'end_by_signal INT' INT
  trap 'end_by_signal TERM' TERM
  trap cleanup EXIT
}
