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
# A screen on which the window fits at 200 %, the largest scale measured; on a
# smaller one the window would be drawn at a lower scale.
export TINTBOX_WINE_SCREEN=2560x2048

. scripts/run_steps.sh
hold_state_lock "$state" "bench: another benchmark uses the state folder $state; wait for it to end"

cleanup() {
  ignore_further_signals
  if [ -n "$child" ]; then kill "$child" 2>/dev/null || true; fi
  scripts/wine_env.sh stop "$state" >/dev/null 2>&1 9>&- || true
}
trap_signals

run_bench() {
  scripts/wine_env.sh run "$state" "$exe" | tr -d '\r' | tee build/bench.md
  scripts/wine_env.sh run "$state" build/win32/bench/magnifier_bench.exe | tr -d '\r' | tee -a build/bench.md
}

step scripts/wine_env.sh start "$state"
status=0
step run_bench || status=$?
exit "$status"
