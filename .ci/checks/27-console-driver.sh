#!/usr/bin/env bash
# The Windows build played through the console's own input records: the console driver shares
# wine's console with the game, writes key records into it and reads the game's screen buffer.
# wine gives a program a console when it is started from a terminal, so the driver runs in a tmux
# pane. Then the files the hosted Windows job takes from this run are collected.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages g++-mingw-w64-x86-64-posix wine wine64 googletest tmux cmake

use_own_wine_prefix

cleanup() {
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
started=$SECONDS
cat >"$work/driver.sh" <<SCRIPT
#!/bin/sh
timeout --foreground 240 wine build/mingw/tests/windows_console_driver.exe '$filter' build/mingw/verschiebepuzzle.exe \
  >'$work/driver.log' 2>&1
echo \$? >'$work/driver.status'
SCRIPT
tmux -S "$work/tmux.sock" -f /dev/null new-session -d -s driver -x 80 -y 50 -- sh "$work/driver.sh"
for ((i = 0; i < 300; i++)); do
  [[ -s "$work/driver.status" ]] && break
  sleep 1
done
cat "$work/driver.log"
status=$(cat "$work/driver.status" 2>/dev/null || echo none)
echo "console driver: status $status after $((SECONDS - started)) s"
[[ "$status" == 0 ]]

section "Console driver: the files the hosted Windows job takes"
bash .ci/collect_windows_build.sh
