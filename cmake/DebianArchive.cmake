# Run by CPack once the Debian package is written. CPack gives the package's three members
# (debian-binary, control.tar.gz, data.tar.gz) the modes the builder's umask left on them; packed
# again in ar's deterministic mode they all get mode 0644, owner 0 and time 0, so that the package
# is the same bytes under any umask.

foreach(_package IN LISTS CPACK_PACKAGE_FILES)
  set(_members_dir "${_package}.members")
  file(REMOVE_RECURSE "${_members_dir}")
  file(MAKE_DIRECTORY "${_members_dir}")
  execute_process(COMMAND "${CPACK_VERSCHIEBEPUZZLE_AR}" t "${_package}" OUTPUT_VARIABLE _members
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" _members "${_members}")
  execute_process(COMMAND "${CPACK_VERSCHIEBEPUZZLE_AR}" x "${_package}" WORKING_DIRECTORY "${_members_dir}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${_package}")
  execute_process(COMMAND "${CPACK_VERSCHIEBEPUZZLE_AR}" rcD "${_package}" ${_members}
                  WORKING_DIRECTORY "${_members_dir}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${_members_dir}")
endforeach()
