#!/usr/bin/env bash
# Starts build/win32/tintbox.exe under Wine in the project's own prefix, on the
# current display (or on a private Xvfb display when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."
state=build/wine-run
if [ -n "${DISPLAY:-}" ]; then
  export TINTBOX_USE_DISPLAY=1
else
  echo "run: no DISPLAY; starting the program on a private Xvfb display" >&2
fi
scripts/wine_env.sh start "$state"
status=0
scripts/wine_env.sh run "$state" build/win32/tintbox.exe || status=$?
scripts/wine_env.sh stop "$state"
exit "$status"
