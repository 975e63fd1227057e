#!/usr/bin/env bash
# The long run of the end-to-end suite's kill test: tintbox.exe is killed with
# SIGKILL at a random instant of its close, again and again, and after each
# kill the settings file must hold the whole old or the whole new text, with
# nothing else of the program's left beside it.
#   scripts/kill_test.sh [ROUNDS]     (default 250)
set -euo pipefail
cd "$(dirname "$0")/.."
make -s build
cd tests/e2e
TINTBOX_KILL_ROUNDS=${1:-250} TINTBOX_E2E_STATE=../../build/win32/wine-kill \
  TINTBOX_EXE=../../build/win32/tintbox.exe \
  exec python3 -m unittest -v test_e2e.KillDuringCloseTest
