#!/usr/bin/env bash
# Builds tintbox.exe and the download twice from clean build folders, the second
# time from a copy of the sources in another place, and compares the two
# programs, the two zips and their checksums byte for byte: anything that
# depends on the time or on where the build ran shows up here.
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
  cmake -S "$1" -B "$2" --preset win32 -DTINTBOX_PROGRAM_ONLY=ON -DTINTBOX_DIST_DIR="$2/dist" >/dev/null
  cmake --build "$2" --target tintbox dist >/dev/null
}
build "$root" "$work/first"
build "$work/sources" "$work/second"

same() {
  local first=$work/first/$1 second=$work/second/$1
  if cmp -s "$first" "$second"; then
    echo "reproducible: $(sha256sum "$first" | cut -d' ' -f1)  $(basename "$1")"
  else
    echo "not reproducible: the two builds of $(basename "$1") differ" >&2
    cmp -l "$first" "$second" | head -20 >&2 || true
    return 1
  fi
}
zip_name=$(cd "$work/first/dist" && ls tintbox-*-win32.zip)
status=0
same tintbox.exe || status=1
same "dist/$zip_name" || status=1
same dist/SHA256SUMS || status=1
exit $status
