# Run at install time, from the install step of packaging/CMakeLists.txt,
# when the prefix is known: writes the manual page with the installed paths,
# and installs it and the changelog compressed, as man and Debian expect.
function(hedgerow_full_path out path)
  if(IS_ABSOLUTE "${path}")
    set(${out} "${path}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${path}" PARENT_SCOPE)
  endif()
endfunction()

hedgerow_full_path(HEDGEROW_FULL_DATA_DIR "${HEDGEROW_DATA_DIR}")
hedgerow_full_path(HEDGEROW_FULL_GAME "${HEDGEROW_INSTALL_GAMEDIR}/hedgerow")
file(MAKE_DIRECTORY "${HEDGEROW_WORK}")
configure_file("${HEDGEROW_SOURCE}/hedgerow.6.in" "${HEDGEROW_WORK}/hedgerow.6" @ONLY)
configure_file("${HEDGEROW_SOURCE}/changelog" "${HEDGEROW_WORK}/changelog" COPYONLY)
if(NOT HEDGEROW_GZIP)
  message(FATAL_ERROR "gzip is needed to install the manual page and the changelog")
endif()
foreach(file hedgerow.6 changelog)
  # -n keeps the time and name out, so the same text gives the same bytes.
  execute_process(COMMAND "${HEDGEROW_GZIP}" -9nf "${HEDGEROW_WORK}/${file}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${HEDGEROW_WORK}/${file}")
  endif()
endforeach()

# The modes install() gives every other file, whatever the umask gzip ran under.
set(HEDGEROW_PERMISSIONS
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    DIR_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)
hedgerow_full_path(mandir "${HEDGEROW_MANDIR}/man6")
file(INSTALL DESTINATION "${mandir}" TYPE FILE FILES "${HEDGEROW_WORK}/hedgerow.6.gz"
     ${HEDGEROW_PERMISSIONS})
hedgerow_full_path(docdir "${HEDGEROW_DOCDIR}")
file(INSTALL DESTINATION "${docdir}" TYPE FILE FILES "${HEDGEROW_WORK}/changelog.gz"
     ${HEDGEROW_PERMISSIONS})
