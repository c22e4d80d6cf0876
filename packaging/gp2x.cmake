# What goes on the console's card: a folder hedgerow/ with the game, named
# hedgerow.gpe as the console's menu lists programs, beside the font that it
# reads from its working folder. `cmake --install BUILD --prefix CARD` puts
# the folder into CARD; cpack in BUILD packs the same folder into a zip.
set_target_properties(hedgerow PROPERTIES SUFFIX .gpe)
install(TARGETS hedgerow RUNTIME DESTINATION hedgerow)
install(FILES ${CMAKE_SOURCE_DIR}/graficos/fuente.bmp DESTINATION hedgerow/graficos)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME hedgerow)
set(CPACK_PACKAGE_FILE_NAME hedgerow-${PROJECT_VERSION}-gp2x)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
