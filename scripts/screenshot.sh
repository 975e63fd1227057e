#!/usr/bin/env bash
# Regenerates docs/screenshot.png: the main window of build/win32/tintbox.exe as
# it first opens (defaults, no settings file), on a private Xvfb display.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 tests/e2e/desktop.py screenshot docs/screenshot.png build/wine-shot "${TINTBOX_EXE:-build/win32/tintbox.exe}"
echo "wrote docs/screenshot.png"
