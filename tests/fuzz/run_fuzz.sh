#!/bin/sh
# Builds the settings reader's fuzz target with clang and libFuzzer and runs it.
#   tests/fuzz/run_fuzz.sh [seconds]     (default 60)
# New inputs collect in build/fuzz/corpus; tests/fuzz/corpus is only read.
set -eu

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/fuzz"
mkdir -p "$out/corpus"

"${CXX:-clang++}" -std=c++17 -g -O1 -Wall -Wextra -Wshadow -Wconversion -Werror \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
    -I"$root" \
    "$root/tests/fuzz/settings_fuzz.cpp" \
    "$root/settings/settings_text.cpp" \
    "$root/settings/settings_keys.cpp" \
    "$root/settings/settings_reading.cpp" \
    "$root/common/viewer_model.cpp" \
    "$root/common/recent_colours.cpp" \
    -o "$out/settings_fuzz"

cd "$out"
exec ./settings_fuzz -max_total_time="$seconds" -max_len=20000 \
    -dict="$root/tests/fuzz/settings.dict" \
    "$out/corpus" "$root/tests/fuzz/corpus"
