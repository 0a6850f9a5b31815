# The web build's compiler settings (scripts/web configures build/web with emscripten's toolchain
# and the libraries of scripts/web-deps). Only the game is built: no tests, tools or benchmarks.
set(TK_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TK_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(TK_FUZZ OFF CACHE BOOL "" FORCE)
# The game catches the JSON library's exceptions; emscripten leaves catching off unless asked.
# Its clang finds the coroutine traits of <experimental/coroutine> (platform/core/Coroutine.h)
# and warns that they are going away.
# A sequence hands over to the one it awaits as a tail call (symmetric transfer): WebAssembly's
# tail calls (Chromium 112, Firefox 121, Safari 18.2 and later).
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
# SDL2_image reads PNG and JPEG with its own stb_image here, but its CMake file still asks for the
# libraries it would otherwise use: empty stand-ins answer it.
foreach(stand_in PNG::PNG JPEG::JPEG)
  if(NOT TARGET ${stand_in})
    add_library(${stand_in} INTERFACE IMPORTED)
  endif()
endforeach()
