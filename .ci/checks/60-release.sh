#!/usr/bin/env bash
# The release's files, made as the hosted release workflow makes them, in a clone of the
# committed sources: its build folders are its own, so the ones of the other checks stay as they are.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages git

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone --quiet . "$work/src"
timeout 1200 bash "$work/src/.ci/release_files.sh"
for file in "$work"/src/build/release/{verschiebepuzzle_*.deb,verschiebepuzzle-*-win64.zip,verschiebepuzzle.html,pages/index.html}; do
  [[ -s "$file" ]] || { echo "missing release file: $file" >&2; exit 1; }
done
echo "release files: all three made by the README's commands"
