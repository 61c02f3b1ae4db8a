# The page's libraries, from the sysroot that scripts/web-deps builds with emscripten, under the
# target names the desktop build gets from pkg-config and find_package: nothing else in the
# build tells the two apart. The page has no curl (the browser fetches) and no threads.
set(DD_WEB_DEPS "" CACHE PATH "sysroot of the web libraries (the folder scripts/web-deps prints)")
if(NOT DD_WEB_DEPS OR NOT EXISTS "${DD_WEB_DEPS}/.complete")
  message(FATAL_ERROR "DD_WEB_DEPS must name the folder that scripts/web-deps prints (got \"${DD_WEB_DEPS}\")")
endif()

function(dd_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARG_LIBS})
    list(APPEND libs "${DD_WEB_DEPS}/lib/${lib}")
  endforeach()
  set(dirs)
  foreach(dir ${ARG_INCLUDES})
    list(APPEND dirs "${DD_WEB_DEPS}/include/${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dirs}" INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

# SDL2's own folder comes first, so that its SDL_image.h and SDL_ttf.h win over emscripten's SDL 1
# headers of the same names.
dd_web_library(PkgConfig::SDL2 INCLUDES SDL2 freetype2
               LIBS libSDL2_image.a libSDL2_ttf.a libSDL2_mixer.a libharfbuzz.a libfreetype.a libSDL2.a)
# SHA-256 is Nettle's (platform/storage/Sha256.cpp), under the desktop's target name.
dd_web_library(PkgConfig::NETTLE INCLUDES . LIBS libnettle.a)
dd_web_library(nlohmann_json::nlohmann_json INCLUDES nlohmann-json)
dd_web_library(CURL::libcurl)
dd_web_library(Threads::Threads)

# C++ exceptions as WebAssembly exceptions (the game catches parse errors and routine failures),
# and tail calls, which the routines' symmetric transfer between coroutines needs.
add_compile_options(-fwasm-exceptions -mtail-call)
# The std names of the coroutine shim (StdCoroutine.h) are the experimental ones under the hood.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -mtail-call)

