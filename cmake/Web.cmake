# The browser build: the client's libraries come from a prefix built for wasm by
# scripts/build-web-libs.sh, header-only ones from its private include folder. The engine's
# find calls keep their native form; here they resolve to targets over that prefix.

set(VEXA_WEB_PREFIX "$ENV{HOME}/.cache/vexa/web/prefix" CACHE PATH "Libraries built for the browser")
if(NOT EXISTS "${VEXA_WEB_PREFIX}/.done-sdl2")
  message(FATAL_ERROR "No browser libraries in ${VEXA_WEB_PREFIX}: run scripts/build-web-libs.sh")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${VEXA_WEB_PREFIX}")

set(_web_inc "${VEXA_WEB_PREFIX}/include")
set(_web_lib "${VEXA_WEB_PREFIX}/lib")

# Native GCC is the gate for warnings; clang's extra ones are shown here but fail nothing, so
# that the browser build does not break on code the native build accepts.
add_compile_options(-fwasm-exceptions -Wno-error)
add_compile_definitions(FMT_HEADER_ONLY)
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/cmake/web-include" "${_web_inc}")
add_link_options(-fwasm-exceptions)

function(_vexa_web_target name)
  cmake_parse_arguments(T "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${T_INCLUDES}"
                          INTERFACE_LINK_LIBRARIES "${T_LIBS}" INTERFACE_LINK_OPTIONS "${T_OPTIONS}")
  endif()
endfunction()

_vexa_web_target(fmt::fmt INCLUDES ${_web_inc})
_vexa_web_target(ZLIB::ZLIB INCLUDES ${_web_inc} LIBS ${_web_lib}/libz.a)
_vexa_web_target(pugixml::pugixml INCLUDES ${_web_inc} LIBS ${_web_lib}/libpugixml.a)
_vexa_web_target(SDL2::SDL2 INCLUDES ${_web_inc}/SDL2 LIBS ${_web_lib}/libSDL2.a)
_vexa_web_target(PkgConfig::OPENAL OPTIONS -lopenal)
_vexa_web_target(PkgConfig::STB INCLUDES ${_web_inc}/stb LIBS ${_web_lib}/libstb.a)
_vexa_web_target(PkgConfig::LIBMD INCLUDES ${_web_inc} LIBS ${_web_lib}/libmd.a)
_vexa_web_target(PkgConfig::BULLET INCLUDES ${_web_inc}/bullet
  LIBS ${_web_lib}/libBulletSoftBody.a ${_web_lib}/libBulletDynamics.a ${_web_lib}/libBulletCollision.a
       ${_web_lib}/libLinearMath.a)
# The browser's fetch and WebSocket take the place of libcurl and Beast.
_vexa_web_target(CURL::libcurl OPTIONS -sFETCH=1)
_vexa_web_target(Boost::boost OPTIONS -lwebsocket.js)
# The browser's WebSocket brings its own TLS.
_vexa_web_target(OpenSSL::SSL)
_vexa_web_target(OpenSSL::Crypto)

macro(find_package name)
  if("${name}" MATCHES "^(ZLIB|pugixml|SDL2|CURL|Boost|fmt|OpenSSL)$")
    set(${name}_FOUND TRUE)
  else()
    _find_package(${ARGV})
  endif()
endmacro()

macro(pkg_check_modules prefix)
  if("${prefix}" STREQUAL "VEXA_RENDER_LIBS")
    set(VEXA_RENDER_LIBS_INCLUDE_DIRS ${_web_inc}/SDL2 ${_web_inc}/freetype2 ${_web_inc}/stb ${_web_inc}/imgui)
    set(VEXA_RENDER_LIBS_LINK_LIBRARIES ${_web_lib}/libSDL2.a ${_web_lib}/libfreetype.a ${_web_lib}/libz.a
        ${_web_lib}/libimgui.a ${_web_lib}/libstb.a)
    set(VEXA_RENDER_LIBS_FOUND TRUE)
  else()
    set(${prefix}_FOUND TRUE)
  endif()
endmacro()

# The page's one program.
set(VEXA_WEB_LINK_OPTIONS -O2 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sFETCH=1 -lopenal -lwebsocket.js -lidbfs.js -sEXPORTED_RUNTIME_METHODS=ccall,FS
    -sEXPORTED_FUNCTIONS=_main,_vexa_page_call,_vexa_has_scene,_vexa_has_object,_vexa_drive -sENVIRONMENT=web -sTOTAL_STACK=1048576)
