#!/usr/bin/env bash
# Runs clang-tidy with the project's checks (.clang-tidy, which also allows the game's own
# message names) over the given folders, by default all of the project's own code, and fails on any
# finding. It needs a configured build (scripts/build.sh). The build compiles with a precompiled
# header that clang cannot read, so the compile commands are copied without it.
#   scripts/tidy.sh [folder ...]      JOBS=n sets the parallel runs, VEXA_BUILD the build folder
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXA_BUILD:-$root/build}"
db="$build/tidy"
mkdir -p "$db"
sed -E 's# -include [^ ]*cmake_pch\.hxx##g; s# -Winvalid-pch##g; s# -fpch-preprocess##g' \
    "$build/compile_commands.json" > "$db/compile_commands.json"
folders=("$@")
if [ ${#folders[@]} -eq 0 ]; then folders=(common engine game server tools apps); fi
pattern="^$root/($(IFS='|'; echo "${folders[*]}"))/.*\\.cpp\$"
log="$db/findings.txt"
run-clang-tidy -quiet -p "$db" -j "${JOBS:-$(nproc)}" \
    -extra-arg=-Wno-unknown-warning-option "$pattern" > "$log" 2>&1 || true
if sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E ': (warning|error):' | sort -u; then
    echo "tidy.sh: findings above (whole output in $log)" >&2
    exit 1
fi
echo "tidy.sh: no findings"
