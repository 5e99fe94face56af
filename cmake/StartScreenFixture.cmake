# The start screen for seed 1, tests/start_screen_seed_1.txt, as a C++ string for the programs that
# check or copy it: the fixture is built into them, so that none reads a file at run time (a cross
# build's tests run where the source tree may not be reachable by that name).
include_guard(GLOBAL)

set(_fixture "${PROJECT_SOURCE_DIR}/tests/start_screen_seed_1.txt")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_fixture}")
file(READ "${_fixture}" START_SCREEN_SEED_1)
if(START_SCREEN_SEED_1 MATCHES "\r|\\)fixture\"")
  message(FATAL_ERROR "${_fixture} must have LF line ends and must not contain )fixture\"")
endif()
configure_file("${PROJECT_SOURCE_DIR}/cmake/start_screen_fixture.hpp.in"
               "${PROJECT_BINARY_DIR}/fixtures/start_screen_fixture.hpp" @ONLY)
add_library(start_screen_fixture INTERFACE)
target_include_directories(start_screen_fixture INTERFACE "${PROJECT_BINARY_DIR}/fixtures")
unset(_fixture)
