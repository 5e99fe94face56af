#!/usr/bin/env bash
# The Windows build played as a Windows player meets it: in wine's own graphical console window,
# on a display of the run's own (Xvfb), with keys sent as real X key events (xdotool).
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages g++-mingw-w64-x86-64-posix wine wine64 xvfb xdotool googletest python3 cmake

use_own_wine_prefix
trap remove_own_wine_prefix EXIT

section "wine's console window: the Windows build"
cmake --preset mingw -DVERSCHIEBEPUZZLE_WERROR=ON >/dev/null
cmake --build --preset mingw --parallel 4 --target verschiebepuzzle

section "wine's console window: a fresh wine prefix"
timeout 180 wineboot -i

section "wine's console window: the game played with X key events"
timeout 300 python3 .ci/wineconsole_play.py build/mingw/verschiebepuzzle.exe "$work"
