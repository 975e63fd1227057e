#!/usr/bin/env bash
# Starts tintbox.exe under Wine in the project's own prefix, on the current
# display, or on a private Xvfb display when there is none. However the run ends
# (the window closed, Ctrl+C, the terminal closed, a kill), the private display
# and the wineserver are stopped and their records removed. Ctrl+C, the
# terminal's hang-up and SIGTERM first ask the program to close, as closing its
# window would, so that it saves its settings.
#
# A signal ends the script with that same signal, once it has cleaned up, so
# that a shell that called it (in a loop, say) stops at Ctrl+C too.
#
# TINTBOX_EXE and TINTBOX_RUN_STATE choose another program file and state folder;
# relative ones are taken from the directory the script was started in. One run
# at a time uses a state folder: a second one is refused.
set -euo pipefail

# An absolute form of $1, relative to the caller's directory.
from_caller() {
  case $1 in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s\n' "$PWD/$1" ;;
  esac
}
state=
if [ -n "${TINTBOX_RUN_STATE:-}" ]; then state=$(from_caller "$TINTBOX_RUN_STATE"); fi
exe=
if [ -n "${TINTBOX_EXE:-}" ]; then exe=$(from_caller "$TINTBOX_EXE"); fi
cd "$(dirname "$0")/.."
state=${state:-$PWD/build/wine-run}
exe=${exe:-$PWD/build/win32/tintbox.exe}

. scripts/run_steps.sh
hold_state_lock "$state" "run: another run uses the state folder $state; close its window first, or give this one another TINTBOX_RUN_STATE"

if [ -n "${DISPLAY:-}" ]; then
  export TINTBOX_USE_DISPLAY=1
else
  unset TINTBOX_USE_DISPLAY
fi

program_running=

# Posts WM_CLOSE to the program's windows (taskkill without /f does that) and
# gives the program a few seconds to end.
close_program() {
  local prefix
  prefix=$(scripts/wine_env.sh env "$state" 2>/dev/null 9>&- | sed -n 's/^WINEPREFIX=//p') || true
  if [ -n "$prefix" ]; then
    timeout 20 scripts/wine_env.sh run "$state" "$prefix/drive_c/windows/system32/taskkill.exe" \
      /im "$(basename "$exe")" </dev/null >/dev/null 2>&1 9>&- || true
  fi
  for _ in $(seq 1 100); do
    kill -0 "$child" 2>/dev/null || return 0
    sleep 0.1
  done
}

cleanup() {
  ignore_further_signals
  if [ -n "$child" ]; then
    if [ -n "$program_running" ]; then close_program; fi
    kill "$child" 2>/dev/null || true
  fi
  scripts/wine_env.sh stop "$state" >/dev/null 2>&1 9>&- || true
}
trap_signals

step scripts/wine_env.sh start "$state"
if [ -z "${TINTBOX_USE_DISPLAY:-}" ]; then
  display=$(scripts/wine_env.sh env "$state" 9>&- | sed -n 's/^DISPLAY=//p')
  cat >&2 <<MESSAGE
run: no DISPLAY, so the program runs on the private Xvfb display $display.
run: to take a look, save a screenshot:  import -display $display -window root shot.png
run: Ctrl+C closes the program, which saves its settings, then stops the display and cleans up.
MESSAGE
fi

# The program runs in a session of its own: a Ctrl+C or a hang-up in the
# terminal reaches this script alone, which asks the program to close.
status=0
program_running=1
step setsid scripts/wine_env.sh run "$state" "$exe" || status=$?
program_running=
exit "$status"
