# Run by cpack on the installed, stripped files, just before it makes the
# Debian package: takes the compiler's notes out of the game, as Debian's
# own strip does, and writes the package's dependencies from the libraries
# the game links, with SDL 1.2 named by the package's own choice
# (CPACK_HEDGEROW_SDL_DEPENDS) in place of the name dpkg-shlibdeps finds.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(game "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_HEDGEROW_GAME}")

if(CPACK_HEDGEROW_STRIP)
  execute_process(COMMAND "${CPACK_HEDGEROW_STRIP}" --remove-section=.comment
                          --remove-section=.note "${game}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip failed on ${game}")
  endif()
endif()

find_program(shlibdeps dpkg-shlibdeps)
if(NOT shlibdeps)
  message(FATAL_ERROR "dpkg-shlibdeps is needed to make the Debian package (apt-get install dpkg-dev)")
endif()
set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${work}/debian")
file(TOUCH "${work}/debian/control")
execute_process(COMMAND "${shlibdeps}" -O -xlibsdl1.2debian -xlibsdl1.2-compat-shim "${game}"
                WORKING_DIRECTORY "${work}"
                OUTPUT_VARIABLE found ERROR_VARIABLE complaints RESULT_VARIABLE failed
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed OR NOT found MATCHES "^shlibs:Depends=")
  message(FATAL_ERROR "dpkg-shlibdeps failed on ${game}: ${complaints}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_HEDGEROW_SDL_DEPENDS}, ${found}")
