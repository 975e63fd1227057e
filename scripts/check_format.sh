#!/usr/bin/env bash
# Checks that every C and C++ file of the project is laid out as .clang-format
# says; prints what differs and fails if anything does. `clang-format -i FILE`
# mends a file.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run --Werror
