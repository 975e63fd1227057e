#!/usr/bin/env bash
# A project-owned Wine prefix and, where asked, a private Xvfb display.
#
#   wine_env.sh start DIR        start the prefix DIR/prefix (made on first use) on a display
#   wine_env.sh stop DIR         stop the prefix's wineserver and the Xvfb started for DIR
#   wine_env.sh run DIR EXE ...  run EXE under Wine on DIR's display; exits with EXE's code
#   wine_env.sh env DIR          print the environment lines that `run` uses
#
# With TINTBOX_USE_DISPLAY set, the programs go to the display in DISPLAY, a real
# one with a window manager; otherwise `start` starts a private Xvfb display for
# DIR, which has none. Every start writes the matching window manager setting
# into the prefix, so runs of either kind may follow each other in any order.
#
# The wineserver takes its ANSI code page from the first process that starts it, so
# every Wine process here runs with the same locale, and a stale wineserver of the
# prefix is stopped before each start. The locale is the Japanese one (code page
# 932) unless TINTBOX_WINE_LOCALE names another, such as en_US.UTF-8 (code page
# 1252); a prefix made under another locale is made anew. Its DPI is
# TINTBOX_WINE_DPI (96 unless set, 144 for 150 %), written as LogPixels when the
# prefix is made; a prefix of another DPI is made anew too. The private display's
# screen is TINTBOX_WINE_SCREEN (WIDTHxHEIGHT) where it is set, else 1280x1024
# grown with the DPI.
#
# A prefix is a copy of a base prefix that wineboot makes once for each locale,
# font folder and version of Wine, in TINTBOX_WINE_BASE (by default wine-base
# beside the state folder): the files that Wine only reads (its DLLs, programs
# and tables under drive_c/windows) are hard links shared with the base and with
# every other prefix, while the registry and everything else that Wine writes is
# the prefix's own. The shared files stay unchanged because Wine rewrites them
# only when its version changes, and a prefix or base of another Wine version is
# made anew before any Wine process starts in it.
#
# With TINTBOX_WINE_BARE set, the prefix is made by wineboot alone, without the
# Japanese faces' replacements and without Marlett, as a new user's prefix is.
# With TINTBOX_WINE_FONT_DIR set, fontconfig shows Wine the fonts of that folder
# alone (as on a system with DejaVu only), besides the fonts Wine brings itself.
set -euo pipefail

command=${1:?usage: wine_env.sh start|stop|run|env DIR ...}
state_dir=${2:?state directory missing}
shift 2
mkdir -p "$state_dir"
state_dir=$(cd "$state_dir" && pwd)
prefix=$state_dir/prefix
# Bumped whenever what a new prefix holds changes, so that older prefixes are made anew.
prefix_stamp=$prefix/.tintbox-prefix-v4
# The bases, on the state folder's own file system (hard links go no further).
base_root=${TINTBOX_WINE_BASE:-$(dirname "$(cd "$state_dir" && pwd -P)")/wine-base}

export WINEPREFIX=$prefix
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
# TINTBOX_EXTRA_DLLOVERRIDES, where a test sets it, adds to the load order.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=${TINTBOX_EXTRA_DLLOVERRIDES:+;$TINTBOX_EXTRA_DLLOVERRIDES}"
locale=${TINTBOX_WINE_LOCALE:-ja_JP.UTF-8}
dpi=${TINTBOX_WINE_DPI:-96}
export LANG=$locale
export LC_ALL=$locale
# What wineboot makes a base with, and what a prefix is made with besides; one
# made with anything else is made anew. Both take Wine's version (wine_version).
base_kind="$locale${TINTBOX_WINE_FONT_DIR:+ fonts $TINTBOX_WINE_FONT_DIR}"
prefix_extras="$dpi${TINTBOX_WINE_BARE:+ bare}"

display_file=$state_dir/display
xvfb_pid_file=$state_dir/xvfb.pid
marlett=/usr/share/wine/fonts/marlett.ttf

# Says on one line why the start failed, followed by the end of the log $2
# where there is one, and gives up.
fail() {
  echo "wine_env: $1" >&2
  if [ -s "${2:-}" ]; then tail -n 20 "$2" | sed 's/^/  /' >&2; fi
  exit 1
}

need_command() {
  command -v "$1" >/dev/null 2>&1 || fail "$1 is not installed (not found in PATH); scripts/setup.sh installs it"
}

# Only the fonts of one folder: a fontconfig file of the state folder's own.
if [ -n "${TINTBOX_WINE_FONT_DIR:-}" ]; then
  [ -d "$TINTBOX_WINE_FONT_DIR" ] || fail "the font folder $TINTBOX_WINE_FONT_DIR (TINTBOX_WINE_FONT_DIR) is missing"
  export FONTCONFIG_FILE=$state_dir/fonts.conf
  mkdir -p "$state_dir/fontconfig-cache"
  printf '%s\n' '<?xml version="1.0"?>' '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">' '<fontconfig>' \
    "  <dir>$TINTBOX_WINE_FONT_DIR</dir>" "  <cachedir>$state_dir/fontconfig-cache</cachedir>" '</fontconfig>' \
    >"$FONTCONFIG_FILE"
fi

use_display() {
  if [ -n "${TINTBOX_USE_DISPLAY:-}" ]; then
    [ -n "${DISPLAY:-}" ] || fail "TINTBOX_USE_DISPLAY is set but DISPLAY is not"
  elif [ -s "$display_file" ]; then
    export DISPLAY=":$(cat "$display_file")"
  else
    fail "no private display; run 'wine_env.sh start $state_dir' first"
  fi
}

# Stops the Xvfb recorded for DIR, if it still runs, and forgets it. The pid is
# only trusted while it still belongs to an Xvfb.
stop_xvfb() {
  local pid
  pid=$(cat "$xvfb_pid_file" 2>/dev/null || true)
  if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$xvfb_pid_file" "$display_file"
}

start_xvfb() {
  # -displayfd lets Xvfb choose a free display number and report it. Its own
  # session keeps a Ctrl+C in the terminal from ending the display before the
  # programs on it, which `stop` ends first.
  # The screen grows with the DPI, as a screen of a higher scale has more
  # pixels, unless TINTBOX_WINE_SCREEN gives its width and height (1366x768).
  local size=${TINTBOX_WINE_SCREEN:-$((1280 * dpi / 96))x$((1024 * dpi / 96))}
  [[ $size =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || fail "TINTBOX_WINE_SCREEN must be WIDTHxHEIGHT, such as 1366x768, not '$size'"
  local screen="${size}x24"
  setsid Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
    3>"$display_file" </dev/null >"$state_dir/xvfb.log" 2>&1 &
  local pid=$!
  echo "$pid" >"$xvfb_pid_file"
  for _ in $(seq 1 100); do
    [ -s "$display_file" ] && return
    if ! kill -0 "$pid" 2>/dev/null; then
      stop_xvfb
      fail "Xvfb ended before it opened a display; the end of $state_dir/xvfb.log:" "$state_dir/xvfb.log"
    fi
    sleep 0.1
  done
  stop_xvfb
  fail "Xvfb opened no display within 10 seconds; the end of $state_dir/xvfb.log:" "$state_dir/xvfb.log"
}

# Imports registry lines, given as UTF-8; a .reg file in UTF-16 keeps the
# Japanese value names intact.
import_reg() {
  local reg=$state_dir/$1.reg
  shift
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' "$@" |
    iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$reg"
  wine reg import "$reg" >"$reg.log" 2>&1 || fail "wine reg import $reg failed; the end of $reg.log:" "$reg.log"
}

# Wine's version and the time of its wine.inf, which Wine itself compares to
# decide whether to update a prefix (and rewrite its DLLs).
wine_version() {
  local inf
  inf=$(dirname "$(command -v wine)")/../share/wine/wine.inf
  printf '%s %s' "$(wine --version)" "$(stat -L -c %Y "$inf" 2>/dev/null || echo unknown)"
}

# The files that Wine only reads: its DLLs, programs and tables. The pattern is
# find's, relative to a prefix.
shared_files=(-path './drive_c/windows/*' -type f '(' -iname '*.dll' -o -iname '*.exe' -o -iname '*.drv'
  -o -iname '*.sys' -o -iname '*.nls' -o -iname '*.ocx' -o -iname '*.acm' -o -iname '*.cpl' -o -iname '*.tlb'
  -o -iname '*.ds' -o -iname '*.vxd' -o -iname '*.com' -o -iname '*.msstyles' ')')

# Makes the base prefix DIR/prefix with wineboot, and makes its shared files
# hard links to the same files of the other bases (the pool holds one of each
# name and content: Wine's loader knows a loaded DLL by its file's identity, so
# files of two names never share one), unless DIR holds a base of this kind
# already, untouched since it was made. One start at a time makes a base;
# another waits for it.
make_base() {
  local dir=$1 kind=$2 lock
  mkdir -p "$dir"
  exec {lock}>"$dir.lock"
  flock "$lock"
  if [ "$(cat "$dir/stamp" 2>/dev/null)" != "$kind" ] ||
    [ -n "$(find "$dir/prefix" -newer "$dir/stamp" -type f -print -quit 2>/dev/null)" ]; then
    rm -rf "$dir/prefix" "$dir/stamp"
    # wineboot's status says little; what it leaves behind tells.
    WINEPREFIX=$dir/prefix wineboot -i >"$dir/wineboot.log" 2>&1 {lock}>&- || true
    WINEPREFIX=$dir/prefix wineserver -w {lock}>&-
    if [ ! -f "$dir/prefix/system.reg" ] || [ ! -d "$dir/prefix/drive_c/windows/Fonts" ]; then
      fail "wineboot did not make the prefix $dir/prefix; the end of $dir/wineboot.log:" "$dir/wineboot.log"
    fi
    local pool=$base_root/pool hash file
    mkdir -p "$pool"
    # Contents that no base or prefix holds any more (those of an older Wine).
    find "$pool" -type f -links 1 -delete 2>/dev/null || true
    (cd "$dir/prefix" && find . "${shared_files[@]}" -print0 | xargs -0 -r sha256sum) |
      while read -r hash file; do
        hash=$hash-${file##*/}
        ln "$dir/prefix/$file" "$pool/$hash" 2>/dev/null || ln -f "$pool/$hash" "$dir/prefix/$file" 2>/dev/null || true
      done
    echo "$kind" >"$dir/stamp"
  fi
  exec {lock}>&-
}

# The prefix as a copy of the base DIR/prefix: everything but the shared files
# copied as it is (tar follows no symbolic link, so the prefix's links to the
# user's folders and to / stay links), so that what Wine writes stays the
# prefix's own, and the shared files hard-linked.
copy_base() {
  local base=$1/prefix
  rm -rf "$prefix"
  mkdir -p "$prefix"
  (cd "$base" && find . -mindepth 1 -not '(' "${shared_files[@]}" ')' -print0 |
    tar --null --no-recursion -T - -cf -) | tar -C "$prefix" -xpf -
  # cp -l --parents makes the hard links; on another file system, copies.
  (cd "$base" && find . "${shared_files[@]}" -print0 | xargs -0 -r cp -l --parents -t "$prefix" 2>/dev/null) ||
    (cd "$base" && find . "${shared_files[@]}" -print0 | xargs -0 -r cp -a --parents -t "$prefix")
}

make_prefix() {
  [ -n "${TINTBOX_WINE_BARE:-}" ] || [ -f "$marlett" ] || fail "Wine's Marlett font $marlett is missing; scripts/setup.sh installs it (fonts-wine)"
  local version base
  version=$(wine_version)
  base=$base_root/$(printf '%s' "$base_kind" | tr -c 'A-Za-z0-9._-' '_')
  make_base "$base" "$version $base_kind"
  copy_base "$base"
  if [ -z "${TINTBOX_WINE_BARE:-}" ]; then
    # Wine draws the caption buttons with glyphs of Marlett, and finds the font
    # only in the prefix's font folder, not in the one it was installed with.
    cp "$marlett" "$prefix/drive_c/windows/Fonts/marlett.ttf"
    # The Japanese Gothic faces are the IPA Gothic fonts.
    import_reg fonts \
      '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
      '"ＭＳ ゴシック"="IPAGothic"' \
      '"ＭＳ Ｐゴシック"="IPAPGothic"' \
      '"MS Gothic"="IPAGothic"' \
      '"MS PGothic"="IPAPGothic"' ''
    wineserver -w
  fi
  # The screen's DPI, where Wine reads it: the user's and the machine's font setting.
  local logpixels
  logpixels=$(printf 'dword:%08x' "$dpi")
  import_reg dpi \
    '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=$logpixels" '' \
    '[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts]' \
    "\"LogPixels\"=$logpixels" ''
  wineserver -w
  echo "$version $base_kind $prefix_extras" >"$prefix_stamp"
}

# Without a window manager the windows must stay unmanaged, or Wine waits for a
# window manager's answer each time one is hidden; with one they must be managed,
# or they get no title bar of the window manager and their minimise box does nothing.
write_window_manager_mode() {
  local managed=N
  if [ -n "${TINTBOX_USE_DISPLAY:-}" ]; then managed=Y; fi
  import_reg x11 '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' "\"Managed\"=\"$managed\"" ''
}

start_prefix() {
  # A wineserver left from an earlier session may hold another code page.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if [ "$(cat "$prefix_stamp" 2>/dev/null)" != "$(wine_version) $base_kind $prefix_extras" ]; then
    make_prefix
  fi
  write_window_manager_mode
  # Start the wineserver now, with the prefix's locale, and wait until it answers.
  local log=$state_dir/wineserver.log
  timeout --foreground 120 wineboot -s >"$log" 2>&1 ||
    fail "the wineserver of $prefix did not answer (wineboot -s ended with status $?); the end of $log:" "$log"
}

# The programs go before their display does, or they report the broken X
# connection on the way out.
stop_all() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  stop_xvfb
}

case $command in
  start)
    for tool in wine wineboot wineserver; do need_command "$tool"; done
    if [ -z "${TINTBOX_USE_DISPLAY:-}" ]; then need_command Xvfb; fi
    # Whatever an earlier run of DIR left behind goes first.
    stop_all
    if [ -z "${TINTBOX_USE_DISPLAY:-}" ]; then start_xvfb; fi
    use_display
    start_prefix
    ;;
  stop)
    stop_all
    ;;
  run)
    use_display
    exe=$(realpath "${1:?executable missing}")
    shift
    cd "$(dirname "$exe")"
    exec wine "$exe" "$@"
    ;;
  env)
    use_display
    printf 'DISPLAY=%s\nWINEPREFIX=%s\nLANG=%s\n' "$DISPLAY" "$WINEPREFIX" "$LANG"
    ;;
  *)
    echo "wine_env: unknown command $command" >&2
    exit 2
    ;;
esac
