# Debian's build flags as a package build gets them from dpkg-buildflags, with
# every hardening feature on: the packager's builds (scripts/package and the
# dpkg builds of scripts/test-builds). Asked for in the source folder, the one
# that Debian's -ffile-prefix-map maps away. CMake reads no CPPFLAGS, where
# Debian keeps _FORTIFY_SOURCE, so they go in with the compiler's own.
find_program(HEDGEROW_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT HEDGEROW_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "HEDGEROW_DEBIAN_FLAGS needs dpkg-buildflags (the dpkg-dev package)")
endif()

function(hedgerow_debian_flags variable)
  set(flags)
  foreach(name IN LISTS ARGN)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${HEDGEROW_DPKG_BUILDFLAGS} --get ${name}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE value
      OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${name} failed")
    endif()
    separate_arguments(value UNIX_COMMAND "${value}")
    list(APPEND flags ${value})
  endforeach()
  set(${variable} ${flags} PARENT_SCOPE)
endfunction()

hedgerow_debian_flags(HEDGEROW_DEBIAN_COMPILE_FLAGS CPPFLAGS CXXFLAGS)
hedgerow_debian_flags(HEDGEROW_DEBIAN_LINK_FLAGS LDFLAGS)
add_compile_options(${HEDGEROW_DEBIAN_COMPILE_FLAGS})
add_link_options(${HEDGEROW_DEBIAN_LINK_FLAGS})
