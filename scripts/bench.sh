#!/usr/bin/env bash
# Runs the frame benchmark under Wine in a private environment and writes its
# table to build/bench.md as well as to the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
state=build/wine-bench
exe=build/win32/bench/render_bench.exe
scripts/wine_env.sh start "$state"
status=0
scripts/wine_env.sh run "$state" "$exe" | tr -d '\r' | tee build/bench.md || status=$?
scripts/wine_env.sh stop "$state"
exit "$status"
