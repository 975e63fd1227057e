#!/usr/bin/env bash
# Installs what building, running and testing need, from Debian's packages only.
# Idempotent: when everything is present it prints nothing and exits at once.
set -euo pipefail

need_pkgs=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# fonts-wine holds Marlett, which Wine draws its caption buttons with; wine only
# recommends it, and recommends are not installed here. The screen-fit tests
# show Wine DejaVu's fonts alone, from the folder of fonts-dejavu-core, which
# fonts-dejavu-extra fills with the rest of the family (its wide math face
# among them). openbox is the window manager of the end-to-end tests that need
# one that keeps Alt+Space.
packages=(
  cmake ninja-build make g++ clang googletest libgtest-dev
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  wine wine32:i386 fonts-wine xvfb xdotool xclip x11-utils x11-xserver-utils imagemagick
  fonts-ipafont-gothic fonts-dejavu-core fonts-dejavu-extra locales python3 clang-format openbox
)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
  added_arch=1
fi

for p in "${packages[@]}"; do
  have_pkg "$p" || need_pkgs+=("$p")
done

install_pkgs() {
  echo "setup: installing $*" >&2
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq >/dev/null
  as_root apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

if [ "${#need_pkgs[@]}" -gt 0 ]; then install_pkgs "${need_pkgs[@]}"; fi

# The fuzzer's runtime belongs to one version of clang, and each Debian release
# has its own (clang 14 in Debian 12, 19 in Debian 13): libclang-rt-N-dev for
# the clang N installed. A release that has no such package (clang before 14)
# ships the runtime in libclang-common-N-dev, which clang itself brings.
clang_major=$(clang -dumpversion | cut -d. -f1)
clang_runtime=libclang-rt-$clang_major-dev
if ! have_pkg "$clang_runtime" && apt-cache show "$clang_runtime" >/dev/null 2>&1; then
  install_pkgs "$clang_runtime"
fi

# Wine takes its ANSI code page from the locale: the Japanese one (932) for the
# program, the American one (1252) for the tests that show it on a Western Windows.
for locale in ja_JP en_US; do
  if ! locale -a 2>/dev/null | grep -qi "^$locale\.utf-\?8$"; then
    echo "setup: generating the $locale.UTF-8 locale" >&2
    as_root localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
  fi
done
