#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to vexa.
#   ./play.sh --browser   builds the browser edition and serves it from a sandbox server.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" default
if [ "${1:-}" = "--browser" ]; then
    shift
    "$root/scripts/build-web.sh"
    listen="${VEXA_LISTEN:-127.0.0.1:8421}"
    echo "The browser edition: open http://$listen/ (a sandbox server; ?sn=vk, ok, fb or mm picks the network)"
    exec "$root/build/bin/vexa-server" --sandbox --listen "$listen" --web-dir "$root/build-wasm/web" "$@"
fi
exec "$root/build/bin/vexa" "$@"
