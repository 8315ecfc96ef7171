# Shared build settings: one optimised configuration with line tables, warnings as
# errors, ccache and mold when present, and one precompiled header shared by all targets.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

option(VEXA_TESTS "Build the tests" ON)
option(VEXA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VEXA_FUZZ "Build the fuzzers (clang only)" OFF)
set(VEXA_PACKAGES_DIR "" CACHE PATH "Reuse packages built by another build folder")

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Vexa)
endif()
set(CMAKE_CXX_FLAGS_VEXA "-O2 -g1")
set(CMAKE_C_FLAGS_VEXA "-O2 -g1")

if(NOT EMSCRIPTEN)
  find_program(VEXA_CCACHE ccache)
endif()
if(VEXA_CCACHE)
  set(_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${VEXA_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

if(NOT EMSCRIPTEN)
  find_program(VEXA_MOLD mold)
endif()
if(VEXA_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers
                    -ffp-contract=off -fno-fast-math)
if(VEXA_CCACHE)
  add_compile_options(-fpch-preprocess)
endif()
if(VEXA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # GCC's flow analysis gives false maybe-uninitialized warnings inside library headers under ASan.
  add_compile_options(-Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VEXA_FUZZ)
  # Clang 14 cannot assemble the function-type check's prologue data in split coroutine bodies
  # ("Cannot represent a difference across sections"), so that one check is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
if(NOT EMSCRIPTEN)
  find_package(fmt REQUIRED)
endif()
find_package(CLI11 CONFIG QUIET)
if(EMSCRIPTEN)
  include(${PROJECT_SOURCE_DIR}/cmake/Web.cmake)
endif()
add_compile_definitions(VEXA_VERSION="${PROJECT_VERSION}")

# The one precompiled header: standard library and GLM only.
add_library(vexa_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_precompile_headers(vexa_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
target_compile_definitions(vexa_pch PUBLIC GLM_ENABLE_EXPERIMENTAL GLM_FORCE_CTOR_INIT)
target_include_directories(vexa_pch PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vexa_pch PUBLIC fmt::fmt)

# vexa_module(NAME SOURCES... [DEPS targets...] [PRIVATE_DEPS targets...])
# One folder, one library; includes are written from the project root.
function(vexa_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_link_libraries(${name} PUBLIC vexa_pch ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  target_precompile_headers(${name} REUSE_FROM vexa_pch)
endfunction()

# vexa_program(NAME SOURCES... DEPS targets...)
function(vexa_program name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${M_SOURCES})
  target_link_libraries(${name} PRIVATE vexa_pch ${M_DEPS})
  target_precompile_headers(${name} REUSE_FROM vexa_pch)
endfunction()
