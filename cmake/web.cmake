# The browser build, made by scripts/web: emscripten's toolchain, the SDL 1.2
# stack that scripts/web-deps.sh compiled into HEDGEROW_WEB_DEPS, and a static
# folder, site/, to serve: our page, the game's script and module, and the
# font. Included before the libraries are looked for.
set(HEDGEROW_WEB_DEPS "" CACHE PATH "The libraries scripts/web built for the browser")
if(NOT EMSCRIPTEN OR NOT EXISTS "${HEDGEROW_WEB_DEPS}/lib/pkgconfig/sdl.pc")
  message(FATAL_ERROR "HEDGEROW_WEB needs emscripten's toolchain and HEDGEROW_WEB_DEPS: run scripts/web")
endif()
# Only our libraries: emscripten has an SDL 1 of its own that must never be
# the one found.
set(ENV{PKG_CONFIG_LIBDIR} "${HEDGEROW_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# The game itself does not write PNGs, but the build looks for libpng once for
# all its targets: it finds ours.
set(ZLIB_INCLUDE_DIR "${HEDGEROW_WEB_DEPS}/include" CACHE PATH "")
set(ZLIB_LIBRARY "${HEDGEROW_WEB_DEPS}/lib/libhedgerow-z.a" CACHE FILEPATH "")
set(PNG_PNG_INCLUDE_DIR "${HEDGEROW_WEB_DEPS}/include" CACHE PATH "")
set(PNG_LIBRARY "${HEDGEROW_WEB_DEPS}/lib/libhedgerow-png.a" CACHE FILEPATH "")

set(HEDGEROW_SITE ${CMAKE_BINARY_DIR}/site)

# hedgerow_web_page(): the game linked for the browser, and the page beside it.
function(hedgerow_web_page)
  add_library(hedgerow_web STATIC src/platform/platform_web.cpp src/platform/input_map.cpp)
  target_include_directories(hedgerow_web PUBLIC src)
  target_link_libraries(hedgerow_web PUBLIC hedgerow_buttons PkgConfig::SDL)
  target_link_libraries(hedgerow PRIVATE hedgerow_game hedgerow_web)
  set_target_properties(hedgerow PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${HEDGEROW_SITE})
  # ASYNCIFY lets the game's loops wait in emscripten_sleep; the calls from
  # main down to those sleeps are all direct, so indirect calls need no
  # instrumenting. SDL's audio needs two of emscripten's functions (to resume
  # the browser's sound on the first press); their names start with a $,
  # which does not survive CMake's link line, so they are read from a file.
  target_link_options(hedgerow PRIVATE
    -sASYNCIFY
    -sASYNCIFY_IGNORE_INDIRECT
    -sEXIT_RUNTIME
    -sALLOW_MEMORY_GROWTH
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/packaging/web/library-functions.txt)
  set(page_files index.html page.css page.js)
  set(copied)
  foreach(file IN LISTS page_files)
    add_custom_command(OUTPUT ${HEDGEROW_SITE}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/web/${file} ${HEDGEROW_SITE}/${file}
      DEPENDS ${CMAKE_SOURCE_DIR}/packaging/web/${file} VERBATIM)
    list(APPEND copied ${HEDGEROW_SITE}/${file})
  endforeach()
  add_custom_command(OUTPUT ${HEDGEROW_SITE}/graficos/fuente.bmp ${HEDGEROW_SITE}/icon.png
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/graficos/fuente.bmp
            ${HEDGEROW_SITE}/graficos/fuente.bmp
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/icon.png ${HEDGEROW_SITE}/icon.png
    DEPENDS ${CMAKE_SOURCE_DIR}/graficos/fuente.bmp ${CMAKE_SOURCE_DIR}/assets/icon.png VERBATIM)
  add_custom_target(hedgerow_site ALL DEPENDS ${copied} ${HEDGEROW_SITE}/graficos/fuente.bmp)
endfunction()
