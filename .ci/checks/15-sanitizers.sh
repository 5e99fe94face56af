#!/usr/bin/env bash
# The whole test suite, end-to-end tests included, built with AddressSanitizer and
# UndefinedBehaviorSanitizer; the first report fails the run (see the asan preset).
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake g++ libgtest-dev libgmock-dev

cmake --preset asan
cmake --build --preset asan --parallel
ctest --preset asan
