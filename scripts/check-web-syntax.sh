#!/usr/bin/env bash
# Compiles game/, common/ and engine/scene with em++ -fsyntax-only, so that the
# browser edition stays possible.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
export NODE_PATH=/usr/share/nodejs
inc="${XDG_CACHE_HOME:-$HOME/.cache}/vexa/web-include"
mkdir -p "$inc"
for lib in glm fmt md5.h sha2.h; do
    [ -e "$inc/$lib" ] || ln -s "/usr/include/$lib" "$inc/$lib"
done
files=$(git ls-files --cached --others --exclude-standard -- 'game/*.cpp' 'common/*.cpp' 'engine/scene/*.cpp' || true)
[ -z "$files" ] && exit 0
flags=(-std=c++20 -fsyntax-only -Werror -Wall -Wno-unused-command-line-argument
       -isystem "$root/cmake/web-include" -isystem "$inc" -I "$root"
       -DFMT_HEADER_ONLY -DGLM_ENABLE_EXPERIMENTAL -DGLM_FORCE_CTOR_INIT -fexceptions)
echo "$files" | xargs -P "$(nproc)" -I{} em++ "${flags[@]}" {}
