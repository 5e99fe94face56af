# The compiler and linker flags Debian builds its packages with, as dpkg-buildflags gives them, with
# all of its hardening: stack protector, fortified libc calls, format checks, read-only relocations
# bound at start, position-independent code. It maps the source folder to "." so that no build path
# goes into the binary. DEB_BUILD_MAINT_OPTIONS and DEB_BUILD_OPTIONS of the builder still apply.
option(VERSCHIEBEPUZZLE_DPKG_BUILDFLAGS "Build with the flags of dpkg-buildflags, all hardening on" OFF)
if(NOT VERSCHIEBEPUZZLE_DPKG_BUILDFLAGS)
  return()
endif()

find_program(DPKG_BUILDFLAGS_EXECUTABLE dpkg-buildflags REQUIRED)
if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
  set(_maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
else()
  set(_maint_options "hardening=+all")
endif()
foreach(_kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DEB_BUILD_MAINT_OPTIONS=${_maint_options}"
                          "${DPKG_BUILDFLAGS_EXECUTABLE}" --get ${_kind}
                  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE _dpkg_${_kind}
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# CMake has no CPPFLAGS of its own: the preprocessor's flags go with the compiler's.
string(APPEND CMAKE_CXX_FLAGS " ${_dpkg_CPPFLAGS} ${_dpkg_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${_dpkg_LDFLAGS}")
message(STATUS "dpkg-buildflags: ${_dpkg_CPPFLAGS} ${_dpkg_CXXFLAGS} | ${_dpkg_LDFLAGS}")
unset(_maint_options)
