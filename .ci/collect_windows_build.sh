#!/usr/bin/env bash
# Collects what the hosted Windows job takes from the Linux job into build/windows-ci/: the
# download (the zip CPack made) and the test executables, all from the mingw build that .ci/run
# leaves in build/mingw/.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build/windows-ci
rm -rf "$out"
mkdir -p "$out"
shopt -s nullglob
zips=(build/mingw/verschiebepuzzle-*-win64.zip)
if ((${#zips[@]} != 1)); then
  echo "expected one download in build/mingw, found ${#zips[@]}" >&2
  exit 1
fi
cp "${zips[0]}" build/mingw/tests/unit_tests.exe build/mingw/tests/windows_console_driver.exe "$out/"
ls -l "$out"
