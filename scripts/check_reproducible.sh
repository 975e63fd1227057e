#!/usr/bin/env bash
# Builds tintbox.exe twice from clean build folders, the second time from a copy
# of the sources in another place, and compares the two files byte for byte:
# anything that depends on the time or on where the build ran shows up here.
#
#   check_reproducible.sh [WORK_DIR]    (default build/reproducible)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/build/reproducible}
rm -rf "$work"
mkdir -p "$work/sources"
work=$(cd "$work" && pwd)
tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$work/sources" -xf -

build() {
  cmake -S "$1" -B "$2" --preset win32 -DTINTBOX_PROGRAM_ONLY=ON >/dev/null
  cmake --build "$2" --target tintbox >/dev/null
}
build "$root" "$work/first"
build "$work/sources" "$work/second"

first=$work/first/tintbox.exe
second=$work/second/tintbox.exe
if cmp -s "$first" "$second"; then
  echo "reproducible: $(sha256sum "$first" | cut -d' ' -f1)  tintbox.exe"
else
  echo "not reproducible: the two builds of tintbox.exe differ" >&2
  cmp -l "$first" "$second" | head -20 >&2 || true
  exit 1
fi
