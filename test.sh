#!/usr/bin/env bash
# Installs what is missing, checks formatting and the browser-compatible syntax of
# game/ and common/, builds, and runs every test, the browser edition's included. --sanitize runs
# them under ASan and UBSan.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
preset=default
for arg in "$@"; do
    case "$arg" in
        --sanitize) preset=sanitize ;;
        -h|--help) echo "usage: ./test.sh [--sanitize]"; exit 0 ;;
        *) echo "test.sh: unknown option $arg" >&2; exit 2 ;;
    esac
done
cd "$root"
scripts/install-deps.sh
scripts/check-format.sh
scripts/check-web-syntax.sh
scripts/build.sh default
if [ "$preset" != default ]; then scripts/build.sh "$preset"; fi
ctest --preset "$preset"
if [ "$preset" = default ]; then scripts/test-web.sh; fi
