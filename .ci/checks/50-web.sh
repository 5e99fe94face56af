#!/usr/bin/env bash
# The web page: built with emscripten and the web preset, played in headless Chromium and Firefox
# with real key and touch events by puppeteer-core driving the system's browsers, then measured.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake emscripten nodejs chromium firefox-esr
# Debian's nodejs brings its own npm, which Debian's npm package conflicts with.
command -v npm >/dev/null || need_packages npm

section "Web: npm ci"
timeout 300 npm ci --prefix web --no-audit --no-fund

section "Web: build the page with the web preset"
timeout 600 cmake --preset web -DVERSCHIEBEPUZZLE_WERROR=ON
timeout 600 cmake --build --preset web --parallel 4
ls -l build/web/verschiebepuzzle.html build/web/site

section "Web: the page played in headless Chromium and Firefox"
timeout 400 ctest --preset web

section "Web: measurements"
timeout 300 node bench/web_bench.mjs build/web/verschiebepuzzle.html
