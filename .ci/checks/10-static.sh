#!/usr/bin/env bash
# Formatting and static analysis of the project's own sources: any clang-format difference or
# clang-tidy warning fails. The fuzzer and the measuring tools are configured in too, so that
# their sources are checked with the same compile flags as they are built with.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages git make cmake clang clang-format clang-tidy libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev

section "clang-format"
git ls-files -- '*.cpp' '*.hpp' | xargs clang-format --dry-run --Werror

section "clang-tidy"
CXX=clang++ cmake -S . -B build/static -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DVERSCHIEBEPUZZLE_FUZZ=ON -DVERSCHIEBEPUZZLE_BENCH=ON >/dev/null
# Only what this platform compiles: the other platform's keyboard has no compile command here.
sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' build/static/compile_commands.json | sort -u |
  xargs -P "$(nproc)" -n 1 clang-tidy -p build/static --quiet
echo "clang-format and clang-tidy: no findings"
