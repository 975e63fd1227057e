#!/usr/bin/env bash
# Starts tintbox.exe under Wine in the project's own prefix, on the current
# display, or on a private Xvfb display when there is none. However the run ends
# (the window closed, Ctrl+C, the terminal closed, a kill), the private display
# and the wineserver are stopped and their records removed. Ctrl+C, the
# terminal's hang-up and SIGTERM first ask the program to close, as closing its
# window would, so that it saves its settings.
#
# TINTBOX_EXE and TINTBOX_RUN_STATE choose another program file and state folder.
set -euo pipefail
cd "$(dirname "$0")/.."
state=${TINTBOX_RUN_STATE:-build/wine-run}
exe=${TINTBOX_EXE:-build/win32/tintbox.exe}

if [ -n "${DISPLAY:-}" ]; then
  export TINTBOX_USE_DISPLAY=1
else
  unset TINTBOX_USE_DISPLAY
fi

# Each step runs in the background and is waited for, so that a signal is
# handled at once rather than after the step has ended.
child=
step() {
  "$@" &
  child=$!
  local code=0
  wait "$child" || code=$?
  child=
  return "$code"
}
program_running=

# Posts WM_CLOSE to the program's windows (taskkill without /f does that) and
# gives the program a few seconds to end.
close_program() {
  local prefix
  prefix=$(scripts/wine_env.sh env "$state" 2>/dev/null | sed -n 's/^WINEPREFIX=//p') || true
  if [ -n "$prefix" ]; then
    timeout 20 scripts/wine_env.sh run "$state" "$prefix/drive_c/windows/system32/taskkill.exe" \
      /im "$(basename "$exe")" </dev/null >/dev/null 2>&1 || true
  fi
  for _ in $(seq 1 100); do
    kill -0 "$child" 2>/dev/null || return 0
    sleep 0.1
  done
}

cleanup() {
  # A second Ctrl+C or hang-up does not cut the cleaning up short.
  trap - EXIT
  trap '' HUP INT TERM
  if [ -n "$child" ]; then
    if [ -n "$program_running" ]; then close_program; fi
    kill "$child" 2>/dev/null || true
  fi
  scripts/wine_env.sh stop "$state" >/dev/null 2>&1 || true
}
# A signal ends the run with the usual 128 + signal number.
trap 'cleanup; exit 129' HUP
trap 'cleanup; exit 130' INT
trap 'cleanup; exit 143' TERM
trap cleanup EXIT

step scripts/wine_env.sh start "$state"
if [ -z "${TINTBOX_USE_DISPLAY:-}" ]; then
  display=$(scripts/wine_env.sh env "$state" | sed -n 's/^DISPLAY=//p')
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
