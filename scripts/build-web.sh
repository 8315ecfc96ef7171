#!/usr/bin/env bash
# Builds the browser edition into build-wasm/web: its libraries first (once, into the user's
# cache), then the game with the browser preset. The native build's packages are reused.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
command -v emcc >/dev/null || { echo "build-web: emcc not found (Debian package emscripten)" >&2; exit 1; }
jobs="${VEXA_JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs
VEXA_JOBS="$jobs" scripts/build-web-libs.sh >/dev/null
cmake --preset browser >/dev/null
cmake --build --preset browser -j "$jobs"
