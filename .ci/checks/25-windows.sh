#!/usr/bin/env bash
# The Windows console build: cross-built with mingw-w64 from the same sources, checked to need no
# DLL beyond Windows' own, the download packed and its contents and the version resource checked,
# its unit tests run under wine, and the download's game played under wine on a pseudo-terminal.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages g++-mingw-w64-x86-64-posix wine wine64 googletest tmux python3 cmake unzip

use_own_wine_prefix

cleanup() {
  # The player's tmux server, should it have been cut short, then the prefix.
  if [[ -S "$work/tmux.sock" ]]; then
    timeout 10 tmux -S "$work/tmux.sock" kill-server 2>/dev/null || true
  fi
  remove_own_wine_prefix
}
trap cleanup EXIT

section "Windows: cross-build with the mingw preset"
cmake --preset mingw -DVERSCHIEBEPUZZLE_WERROR=ON
cmake --build --preset mingw --parallel

section "Windows: the executables import Windows' own DLLs only"
for exe in build/mingw/verschiebepuzzle.exe build/mingw/tests/unit_tests.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
  echo "$exe: $(echo $dlls)"
  foreign=$(grep -viE '^(kernel32|user32|advapi32|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$' <<<"$dlls" || true)
  if [[ -n "$foreign" ]]; then
    echo "not a DLL of Windows itself: $foreign" >&2
    exit 1
  fi
done

section "Windows: the download, a zip made by CPack"
(cd build/mingw && timeout 120 cpack -G ZIP)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/mingw/CPackConfig.cmake)
holder=$(sed -n 's/^VERSCHIEBEPUZZLE_COPYRIGHT_HOLDER:STRING=//p' build/mingw/CMakeCache.txt)
years=$(sed -n 's/^Copyright (c) \([0-9][-0-9, ]*\) .*$/\1/p' LICENSE | head -n 1)
windres=x86_64-w64-mingw32-windres
download="$PWD/build/mingw/verschiebepuzzle-$version-win64.zip"
python3 .ci/windows_download.py "$download" "$version" "Copyright © $years $holder" "$windres"
# The icon is drawn by a script: the committed file is what it draws.
python3 windows/make_icon.py "$work/icon.ico"
cmp windows/verschiebepuzzle.ico "$work/icon.ico"
# A holder with quotes in the name still gives a resource that compiles and names them.
quoted='Erika "Eri" Mustermann'
cmake -S . -B "$work/quoted" --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" -DVERSCHIEBEPUZZLE_TESTS=OFF \
  -DVERSCHIEBEPUZZLE_COPYRIGHT_HOLDER="$quoted" >/dev/null
(cd "$work/quoted/windows" && "$windres" verschiebepuzzle.rc -O res -o "$work/quoted.res")
python3 .ci/windows_download.py --resources "$work/quoted.res" "$version" "Copyright © $years $quoted" "$windres" |
  grep LegalCopyright
mkdir "$work/download"
(cd "$work/download" && unzip -q "$download")

section "Windows: a fresh wine prefix"
timeout 180 wineboot -i

section "Windows: unit tests under wine"
# Now and then wine fails to start a test's process at all: it fails at once without writing a
# line. A test of ours fails the same way every time, so each failed test is run up to twice more.
timeout 600 ctest --preset mingw -j 4 --repeat until-pass:3

section "Windows: the download's game played under wine on a pseudo-terminal"
timeout 300 python3 .ci/wine_play.py "$work/download/verschiebepuzzle-$version-win64/verschiebepuzzle.exe" "$work"

section "Windows: the command line under wine: help, version, a usage error, a game number"
timeout 300 python3 .ci/wine_options.py "$work/download/verschiebepuzzle-$version-win64/verschiebepuzzle.exe" "$work" "$version"
