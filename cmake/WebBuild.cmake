# The browser build: the same sources compiled by emscripten against the libraries that
# scripts/web/build-deps.sh builds into INKGUARD_WEB_PREFIX. No tests or benchmarks here; the
# page is tested in a real browser by tests/web.

set(INKGUARD_WEB_PREFIX "" CACHE PATH "Prefix holding the web builds of SDL2, Box2D and friends")
if(NOT INKGUARD_WEB_PREFIX)
  message(FATAL_ERROR "INKGUARD_WEB_PREFIX is not set (make web sets it)")
endif()
list(PREPEND CMAKE_PREFIX_PATH ${INKGUARD_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${INKGUARD_WEB_PREFIX})
set(INKGUARD_TESTS OFF CACHE BOOL "" FORCE)
set(INKGUARD_BENCH OFF CACHE BOOL "" FORCE)

find_package(box2d CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# SDL2_image decodes PNG with its stb back end, yet its package file still asks for libpng and
# libjpeg; empty targets of those names satisfy it.
foreach(lib PNG::PNG JPEG::JPEG)
  add_library(${lib} INTERFACE IMPORTED)
endforeach()
find_package(SDL2_image CONFIG REQUIRED)

# The static builds name their targets "-static"; the engine links the plain names.
foreach(lib SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer SDL2_image::SDL2_image)
  if(NOT TARGET ${lib} AND TARGET ${lib}-static)
    add_library(${lib} INTERFACE IMPORTED)
    set_target_properties(${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}-static)
  endif()
endforeach()

# Header-only libraries, copied from Debian's -dev packages by the deps script.
set(web_headers ${INKGUARD_WEB_PREFIX}/hostinclude)
foreach(lib glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 fmt::fmt Threads::Threads)
  add_library(${lib} INTERFACE IMPORTED)
endforeach()
foreach(lib glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 fmt::fmt)
  set_target_properties(${lib} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_headers})
endforeach()
set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)

# Exceptions are part of the engine's contract (a throwing callback stops only that call).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
