#!/usr/bin/env bash
# Fails when a tracked C++ file differs from .clang-format.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
files=$(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | grep -v '^cmake/web-include/' || true)
[ -z "$files" ] && exit 0
echo "$files" | xargs -P "$(nproc)" -n 32 clang-format --dry-run --Werror
