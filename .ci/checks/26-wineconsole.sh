#!/usr/bin/env bash
# The Windows build played as a Windows player meets it: in wine's own graphical console window,
# on a display of the run's own (Xvfb), with keys sent as real X key events (xdotool).
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages g++-mingw-w64-x86-64-posix wine wine64 xvfb xdotool googletest python3 cmake

work=$(mktemp -d)
# A prefix of its own, set up before the first game: otherwise wine sets one up on first use.
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=d'
unset DISPLAY WAYLAND_DISPLAY

cleanup() {
  # The prefix's wine server, and with it every wine process still running in this prefix.
  if [[ -d "$WINEPREFIX" ]]; then
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

section "wine's console window: the Windows build"
cmake --preset mingw -DVERSCHIEBEPUZZLE_WERROR=ON >/dev/null
cmake --build --preset mingw --parallel 4 --target verschiebepuzzle

section "wine's console window: a fresh wine prefix"
timeout 180 wineboot -i

section "wine's console window: the game played with X key events"
timeout 300 python3 .ci/wineconsole_play.py build/mingw/verschiebepuzzle.exe "$work"
