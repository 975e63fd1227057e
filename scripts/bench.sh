#!/usr/bin/env bash
# Runs the frame benchmark under Wine in a private environment and writes its
# table to build/bench.md as well as to the terminal.
#
# However it ends (the benchmark done, Ctrl+C, the terminal closed, SIGTERM),
# its private display and wineserver are stopped; a signal then ends the script
# with that same signal. One benchmark at a time: a second one is refused.
set -euo pipefail
cd "$(dirname "$0")/.."
state=build/wine-bench
exe=build/win32/bench/render_bench.exe

# The lock lasts as long as this script: the commands it starts run with file
# descriptor 9 closed, so that nothing left after a SIGKILL keeps holding it.
mkdir -p "$state"
exec 9>"$state/run.lock"
if ! flock -n 9; then
  echo "bench: another benchmark uses the state folder $state; wait for it to end" >&2
  exit 1
fi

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

cleanup() {
  # A second Ctrl+C or hang-up does not cut the cleaning up short.
  trap - EXIT
  trap '' HUP INT TERM
  if [ -n "$child" ]; then kill "$child" 2>/dev/null || true; fi
  scripts/wine_env.sh stop "$state" >/dev/null 2>&1 9>&- || true
}
end_by_signal() {
  cleanup
  trap - "$1"
  kill -s "$1" $$
}
trap 'end_by_signal HUP' HUP
trap 'end_by_signal INT' INT
trap 'end_by_signal TERM' TERM
trap cleanup EXIT

run_bench() {
  scripts/wine_env.sh run "$state" "$exe" | tr -d '\r' | tee build/bench.md
}

step scripts/wine_env.sh start "$state"
status=0
step run_bench || status=$?
exit "$status"
