# The web build's page (scripts/web): build/web/site holds index.html, page.js, tollkeep.js,
# tollkeep.wasm and tollkeep.data (the assets and fonts, read into the page's memory file system
# before the game starts). Saves: src/platform/web/saves.js, linked ahead of the game.
set(TK_WEB_SITE ${CMAKE_BINARY_DIR}/site)
# The libraries are static here, and some of their CMake files name only the static target.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_property(TARGET ${lib}::${lib} PROPERTY INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
set(TK_WEB_SRC ${CMAKE_SOURCE_DIR}/src/platform/web)
set_target_properties(tollkeep PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TK_WEB_SITE} SUFFIX .js)
# The page reads the assets from /assets; the fonts where the desktop game finds them.
set_source_files_properties(src/platform/core/Assets.cpp PROPERTIES COMPILE_DEFINITIONS
  "TK_SOURCE_ASSETS=\"/assets\";TK_BUILD_DIR=\"/\";TK_INSTALLED_ASSETS=\"assets\"")
set(TK_WEB_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/nanum/NanumGothic.ttf /usr/share/fonts/truetype/nanum/NanumGothicBold.ttf)
set(TK_WEB_PRELOAD "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font IN LISTS TK_WEB_FONTS)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "the web build packs ${font}: install fonts-dejavu-core and fonts-nanum")
  endif()
  list(APPEND TK_WEB_PRELOAD "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(tollkeep PRIVATE
  ${TK_WEB_PRELOAD}
  "SHELL:--pre-js ${TK_WEB_SRC}/saves.js"
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  "SHELL:--js-library ${TK_WEB_SRC}/library.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=tollkeep_sdl_helpers
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','UTF8ToString']")
# A changed asset, font list or page script links the page again.
file(GLOB_RECURSE TK_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET tollkeep APPEND PROPERTY LINK_DEPENDS ${TK_WEB_ASSETS} ${TK_WEB_SRC}/saves.js ${TK_WEB_SRC}/library.js)
# The page itself is copied whenever it changes, whether or not the game is linked again.
add_custom_command(OUTPUT ${TK_WEB_SITE}/index.html ${TK_WEB_SITE}/page.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TK_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy ${TK_WEB_SRC}/index.html ${TK_WEB_SRC}/page.js ${TK_WEB_SITE}/
  DEPENDS ${TK_WEB_SRC}/index.html ${TK_WEB_SRC}/page.js
  COMMENT "the web page")
add_custom_target(tollkeep_web_page ALL DEPENDS ${TK_WEB_SITE}/index.html ${TK_WEB_SITE}/page.js)
