#!/usr/bin/env bash
# A project-owned Wine prefix and, where asked, a private Xvfb display.
#
#   wine_env.sh start DIR        start Xvfb and the prefix DIR/prefix (created on first use)
#   wine_env.sh stop DIR         stop the prefix's wineserver and the Xvfb started for DIR
#   wine_env.sh run DIR EXE ...  run EXE under Wine on DIR's display; exits with EXE's code
#   wine_env.sh env DIR          print the environment lines that `run` uses
#
# The wineserver takes its ANSI code page from the first process that starts it, so
# every Wine process here runs with the Japanese locale (code page 932), and a stale
# wineserver of the prefix is stopped before the first start.
set -euo pipefail

command=${1:?usage: wine_env.sh start|stop|run|env DIR ...}
state_dir=${2:?state directory missing}
shift 2
mkdir -p "$state_dir"
state_dir=$(cd "$state_dir" && pwd)
prefix=$state_dir/prefix
prefix_stamp=$prefix/.tintbox-prefix-v2

export WINEPREFIX=$prefix
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8

display_file=$state_dir/display
xvfb_pid_file=$state_dir/xvfb.pid

use_display() {
  if [ -s "$display_file" ]; then
    export DISPLAY=":$(cat "$display_file")"
  elif [ -z "${DISPLAY:-}" ]; then
    echo "wine_env: no display; run 'wine_env.sh start $state_dir' first" >&2
    exit 1
  fi
}

start_xvfb() {
  if [ -s "$xvfb_pid_file" ] && kill -0 "$(cat "$xvfb_pid_file")" 2>/dev/null; then
    return
  fi
  rm -f "$display_file"
  # -displayfd lets Xvfb choose a free display number and report it.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$display_file" </dev/null >"$state_dir/xvfb.log" 2>&1 &
  echo $! >"$xvfb_pid_file"
  for _ in $(seq 1 100); do
    [ -s "$display_file" ] && return
    sleep 0.1
  done
  echo "wine_env: Xvfb did not start" >&2
  cat "$state_dir/xvfb.log" >&2 || true
  exit 1
}

write_font_replacements() {
  # On a private display no window manager runs: windows stay unmanaged, or
  # Wine waits for a window manager's answer each time one is hidden.
  local x11_driver_lines=()
  if [ -z "${TINTBOX_USE_DISPLAY:-}" ]; then
    x11_driver_lines=('[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '')
  fi
  # Map the Japanese Gothic faces to the IPA Gothic fonts; a .reg file in UTF-16
  # keeps the Japanese value names intact.
  local reg=$state_dir/fonts.reg
  printf '%s\r\n' \
    'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"ＭＳ ゴシック"="IPAGothic"' \
    '"ＭＳ Ｐゴシック"="IPAPGothic"' \
    '"MS Gothic"="IPAGothic"' \
    '"MS PGothic"="IPAPGothic"' '' \
    "${x11_driver_lines[@]}" |
    iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$reg"
  wine reg import "$reg" >/dev/null 2>&1
}

start_prefix() {
  # A wineserver left from an earlier session may hold another code page.
  wineserver -k >/dev/null 2>&1 || true
  if [ ! -f "$prefix_stamp" ]; then
    rm -rf "$prefix"
    wineboot -i >"$state_dir/wineboot.log" 2>&1 || true
    wineserver -w
    write_font_replacements
    wineserver -w
    touch "$prefix_stamp"
  fi
  # Start the wineserver now, with the Japanese locale, and wait until it answers.
  wineboot -s >/dev/null 2>&1 || true
}

case $command in
  start)
    if [ -z "${TINTBOX_USE_DISPLAY:-}" ]; then start_xvfb; fi
    use_display
    start_prefix
    ;;
  stop)
    wineserver -k >/dev/null 2>&1 || true
    if [ -s "$xvfb_pid_file" ]; then
      kill "$(cat "$xvfb_pid_file")" 2>/dev/null || true
      rm -f "$xvfb_pid_file" "$display_file"
    fi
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
