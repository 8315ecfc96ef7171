#!/usr/bin/env bash
# Builds the browser edition and drives it in headless Chromium (tests/web). Skipped, with a
# line saying why, only when the browser toolchain or the browser is not installed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
for tool in emcc chromium node npm; do
    if ! command -v "$tool" >/dev/null; then
        echo "browser tests skipped: $tool is not installed"
        exit 0
    fi
done
scripts/build-web.sh
if [ ! -d tests/web/node_modules/playwright-core ]; then
    (cd tests/web && npm install --no-audit --no-fund --silent)
fi
# A run that hangs fails here, well inside the time CI allows, instead of holding CI up.
timeout --kill-after=30s 1800s node --test tests/web/
