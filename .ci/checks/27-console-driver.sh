#!/usr/bin/env bash
# The Windows build played through the console's own input records: the console driver shares
# wine's console with the game, writes key records into it and reads the game's screen buffer.
# wine gives a program a console when it is started from a terminal, so the driver runs in a tmux
# pane, and then once more in wine's graphical console window on a display of the check's own.
# Then the files the hosted Windows job takes from this run are collected.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages g++-mingw-w64-x86-64-posix wine wine64 googletest tmux xvfb cmake

use_own_wine_prefix

xvfb=
wine_console=
cleanup() {
  # Each by its id, should it still run; timeout hands the signal on.
  if [[ -n "$wine_console" ]]; then kill "$wine_console" 2>/dev/null || true; fi
  if [[ -n "$xvfb" ]]; then kill "$xvfb" 2>/dev/null || true; fi
  if [[ -S "$work/tmux.sock" ]]; then
    timeout 10 tmux -S "$work/tmux.sock" kill-server 2>/dev/null || true
  fi
  remove_own_wine_prefix
}
trap cleanup EXIT

section "Console driver: the Windows build and the driver"
cmake --preset mingw -DVERSCHIEBEPUZZLE_WERROR=ON >/dev/null
cmake --build --preset mingw --parallel 4
# The download, as the hosted Windows job takes it (the Windows check before makes the same).
(cd build/mingw && timeout 120 cpack -G ZIP >/dev/null)

section "Console driver: a fresh wine prefix"
timeout 180 wineboot -i

section "Console driver: the game played with key records in wine's console on a terminal"
# wine delivers no console control event that GenerateConsoleCtrlEvent asks for (it fails with
# error 6, for the game's process group and for group 0 alike), so the case that sends Ctrl+Break
# to the game runs on real Windows only, in the hosted workflow; here the keyboard's control
# handler is called directly, as Windows calls it, while a key is being read.
filter='--gtest_filter=-*CtrlBreak*'
driver=build/mingw/tests/windows_console_driver.exe
game=build/mingw/verschiebepuzzle.exe

# Waits up to five minutes for a status file, then shows the driver's report and its status.
await_driver() {
  local log=$1 status_file=$2 started=$SECONDS
  for ((i = 0; i < 300; i++)); do
    [[ -s "$status_file" ]] && break
    sleep 1
  done
  cat "$log"
  status=$(tr -d '\r\n ' <"$status_file" 2>/dev/null || true)
  echo "console driver: status ${status:-none} after $((SECONDS - started)) s"
  [[ "$status" == 0 ]]
}

cat >"$work/driver.sh" <<SCRIPT
#!/bin/sh
timeout --foreground 240 wine $driver '$filter' $game >'$work/driver.log' 2>&1
echo \$? >'$work/driver.status'
SCRIPT
tmux -S "$work/tmux.sock" -f /dev/null new-session -d -s driver -x 80 -y 50 -- sh "$work/driver.sh"
await_driver "$work/driver.log" "$work/driver.status"

section "Console driver: the game played with key records in wine's console window"
timeout 30 wineserver -w || true  # the prefix at rest, as the window console check starts each game
timeout 400 Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for ((i = 0; i < 100; i++)); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb named no display" >&2; exit 1; }
windows_path() { printf 'Z:%s' "$(realpath "$1" | tr / '\\')"; }
printf '@echo off\r\n"%s" %s "%s" > "%s" 2>&1\r\n> "%s" echo %%errorlevel%%\r\n' \
  "$(windows_path "$driver")" "$filter" "$(windows_path "$game")" "$(windows_path "$work")\\window.log" \
  "$(windows_path "$work")\\window.status" >"$work/driver.bat"
DISPLAY=":$(cat "$work/display")" timeout 240 wine wineconsole cmd /c "$(windows_path "$work/driver.bat")" \
  </dev/null >"$work/wineconsole.log" 2>&1 &
wine_console=$!
await_driver "$work/window.log" "$work/window.status"

section "Console driver: the files the hosted Windows job takes"
bash .ci/collect_windows_build.sh
