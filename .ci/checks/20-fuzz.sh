#!/usr/bin/env bash
# Fuzzes the terminal key decoder for about a minute, starting from the seed corpus in fuzz/corpus.
# A property violation or a sanitizer report fails; the input that caused it is kept in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake clang libclang-rt-14-dev

CXX=clang++ cmake -S . -B build/fuzz -DVERSCHIEBEPUZZLE_FUZZ=ON -DVERSCHIEBEPUZZLE_TESTS=OFF \
  -DVERSCHIEBEPUZZLE_WERROR=ON >/dev/null
cmake --build build/fuzz --target key_decoder_fuzz --parallel

# New inputs go to a scratch directory; the seed corpus in the repository stays as it is.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! timeout 300 build/fuzz/fuzz/key_decoder_fuzz -max_total_time=60 -max_len=1024 -timeout=5 \
  -artifact_prefix=build/fuzz/ -print_final_stats=1 "$work" fuzz/corpus; then
  echo "The key decoder's fuzzer found a problem; its input is in build/fuzz/ (crash-*, timeout-*, oom-*)." >&2
  exit 1
fi
