#!/usr/bin/env bash
# Fetches the sources of the client's libraries with apt-get source and builds them for the
# browser with emscripten. Sources, built libraries and the private include folder live in the
# user's cache directory; a library already built is skipped. Prints the prefix when done.
#
#   scripts/build-web-libs.sh [--check]
#
# --check only tells (by its status) whether everything is already built.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/vexa/web"
prefix="$cache/prefix"
src="$cache/src"
apt="$cache/apt"
jobs="${VEXA_JOBS:-2}"
export NODE_PATH=/usr/share/nodejs

libs=(zlib bullet recast freetype sdl2 pugixml imgui libmd stb)

built() { [ -e "$prefix/.done-$1" ]; }

if [ "${1:-}" = "--check" ]; then
    for lib in "${libs[@]}"; do built "$lib" || exit 1; done
    exit 0
fi

command -v emcc >/dev/null || { echo "build-web-libs: emcc not found (Debian package emscripten)" >&2; exit 1; }
mkdir -p "$prefix/include" "$prefix/lib" "$src" "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources"

# A private source list derived from the machine's own: the same mirrors, with deb-src, and sid
# for the one library whose bookworm source can be missing.
aptSourceList() {
    local out="$apt/sources/vexa.sources"
    local uris
    uris=$(grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' | grep -v security | head -1)
    [ -n "$uris" ] || uris=$(grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | awk '{print $2}' | head -1)
    [ -n "$uris" ] || { echo "build-web-libs: no Debian mirror in the machine's source list" >&2; exit 1; }
    cat >"$out" <<EOF
Types: deb-src
URIs: $uris
Suites: bookworm sid
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
}

aptOpts=()
aptReady=0
aptPrepare() {
    [ "$aptReady" = 1 ] && return
    aptSourceList
    aptOpts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources"
             -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
             -o "APT::Default-Release=bookworm")
    apt-get "${aptOpts[@]}" update -qq
    aptReady=1
}

# fetch PACKAGE[/SUITE] [--tar-only]: unpacks the source into $src/NAME once; prints its folder.
fetch() {
    local spec="$1" name="${1%%/*}"
    shift
    local dir
    dir=$(find "$src" -maxdepth 1 -type d -name "${name}-[0-9]*" | head -1)
    if [ -z "$dir" ]; then
        aptPrepare
        (cd "$src" && apt-get "${aptOpts[@]}" source -qq "$@" "$spec" >&2)
        if [ "${1:-}" = "--tar-only" ]; then
            local tarball
            tarball=$(find "$src" -maxdepth 1 -name "${name}_*.orig.tar.*" | head -1)
            (cd "$src" && tar xf "$tarball")
        fi
        dir=$(find "$src" -maxdepth 1 -type d -name "${name}-[0-9]*" | head -1)
    fi
    [ -n "$dir" ] || { echo "build-web-libs: no source for $spec" >&2; exit 1; }
    echo "$dir"
}

emcmakeBuild() {
    local dir="$1"
    shift
    local build="$dir/build-web"
    emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
    cmake --build "$build" -j "$jobs" >/dev/null
    cmake --install "$build" >/dev/null
}

# compileInto LIBRARY FLAGS... -- FILES...: compiles sources directly into a static library.
compileInto() {
    local lib="$1"
    shift
    local flags=()
    while [ "$1" != "--" ]; do flags+=("$1"); shift; done
    shift
    local objs="$cache/obj/$lib"
    rm -rf "$objs" && mkdir -p "$objs"
    local n=0
    for f in "$@"; do
        n=$((n + 1))
        echo "emcc -O2 ${flags[*]} -c $f -o $objs/$n.o"
    done | xargs -P "$jobs" -I{} sh -c '{}'
    emar rcs "$prefix/lib/lib$lib.a" "$objs"/*.o
}

build_zlib() {
    local d
    d=$(fetch zlib/bookworm)
    compileInto z -DHAVE_UNISTD_H -- $(ls "$d"/*.c)
    cp "$d/zlib.h" "$d/zconf.h" "$prefix/include/"
}

build_bullet() {
    local d
    d=$(fetch bullet/bookworm)
    emcmakeBuild "$d" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
        -DBUILD_BULLET3=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DINSTALL_LIBS=ON \
        -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_PYBULLET=OFF
}

build_recast() {
    local d
    d=$(fetch recastnavigation/bookworm 2>/dev/null || fetch recastnavigation/sid --tar-only)
    emcmakeBuild "$d" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

build_freetype() {
    local d
    d=$(fetch freetype/bookworm)
    emcmakeBuild "$d" -DFT_DISABLE_ZLIB=OFF -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DCMAKE_C_FLAGS="-DFT_CONFIG_OPTION_SYSTEM_ZLIB"
}

build_sdl2() {
    local d
    d=$(fetch libsdl2/bookworm)
    local files=()
    for sub in . atomic audio cpuinfo dynapi events file haptic hidapi joystick libm locale misc power \
               render render/software sensor stdlib thread timer video video/yuv2rgb; do
        files+=("$d/src/$sub"/*.c)
    done
    for sub in audio/dummy audio/disk haptic/dummy joystick/virtual sensor/dummy loadso/dlopen \
               thread/generic render/opengles2 hidapi/dummy; do
        [ -d "$d/src/$sub" ] && files+=("$d/src/$sub"/*.c)
    done
    for sub in audio/emscripten filesystem/emscripten joystick/emscripten locale/emscripten \
               misc/emscripten power/emscripten timer/unix video/emscripten; do
        [ -d "$d/src/$sub" ] && files+=("$d/src/$sub"/*.c)
    done
    compileInto SDL2 -I"$d/include" -w -- "${files[@]}"
    mkdir -p "$prefix/include/SDL2"
    cp "$d"/include/*.h "$prefix/include/SDL2/"
}

build_pugixml() {
    local d
    d=$(fetch pugixml/bookworm)
    emcmakeBuild "$d" -DPUGIXML_BUILD_TESTS=OFF
}

build_imgui() {
    local d
    d=$(fetch imgui/bookworm)
    # The engine draws the overlays itself, so only the core is built.
    compileInto imgui -I"$d" -DIMGUI_IMPL_OPENGL_ES3 -- \
        "$d"/imgui.cpp "$d"/imgui_draw.cpp "$d"/imgui_tables.cpp "$d"/imgui_widgets.cpp "$d"/imgui_demo.cpp
    mkdir -p "$prefix/include/imgui"
    cp "$d"/*.h "$prefix/include/imgui/"
}

build_libmd() {
    local d
    d=$(fetch libmd/bookworm)
    # The helpers (MD5Data) read files, so the configuration only brings in unistd.h.
    mkdir -p "$cache/obj/libmd-config" && echo "#include <unistd.h>" >"$cache/obj/libmd-config/config.h"
    compileInto md -I"$cache/obj/libmd-config" -I"$d/include" -- "$d"/src/md5.c "$d"/src/md5hl.c "$d"/src/sha2.c
    cp "$d"/include/md5.h "$d"/include/sha2.h "$prefix/include/"
}

# Debian builds the image coder's implementation into a library of its own; here it is compiled
# from the same headers.
build_stb() {
    local d="$cache/obj/stb-impl"
    mkdir -p "$d"
    printf '#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image.h>\n#include <stb_image_write.h>\n' >"$d/stb.c"
    compileInto stb -I/usr/include/stb -w -- "$d/stb.c"
}

# Header-only libraries are linked one by one into the private include folder, never the whole
# of the system's include folder.
headers() {
    for h in glm fmt nlohmann utf8 utf8.h utf8cpp stb CLI; do
        [ -e "/usr/include/$h" ] && ln -sfn "/usr/include/$h" "$prefix/include/$h"
    done
    return 0
}

headers
for lib in "${libs[@]}"; do
    built "$lib" && continue
    echo "build-web-libs: building $lib" >&2
    "build_$lib"
    touch "$prefix/.done-$lib"
done
echo "$prefix"
