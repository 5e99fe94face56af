# Run by CPack in the staged tree of the Debian package, before it is packed: what Debian's
# packaging helpers do to every package. The executable loses the sections a stripped binary still
# carries (.comment names the compiler, .note nothing a user needs); the README, over 4 KB, is
# compressed and the changelog added, both with `gzip -9n` so that no name or time goes in.
# Last, every mode is set as Debian's are, whatever the builder's umask: directories and the game
# 0755, all else 0644.

set(_prefix "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(_doc_dir "${_prefix}/${CPACK_VERSCHIEBEPUZZLE_DOCDIR}")

set(_game "${_prefix}/${CPACK_VERSCHIEBEPUZZLE_GAMESDIR}/${CPACK_PACKAGE_NAME}")
execute_process(COMMAND "${CPACK_VERSCHIEBEPUZZLE_STRIP}" --remove-section=.comment --remove-section=.note "${_game}"
                COMMAND_ERROR_IS_FATAL ANY)

file(SIZE "${_doc_dir}/README.md" _readme_size)
if(_readme_size GREATER 4096)
  execute_process(COMMAND "${CPACK_VERSCHIEBEPUZZLE_GZIP}" -9nf "${_doc_dir}/README.md" COMMAND_ERROR_IS_FATAL ANY)
endif()

execute_process(COMMAND "${CPACK_VERSCHIEBEPUZZLE_GZIP}" -9nc "${CPACK_VERSCHIEBEPUZZLE_CHANGELOG}"
                OUTPUT_FILE "${_doc_dir}/changelog.gz" COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE _entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(_entry IN LISTS _entries)
  if(IS_DIRECTORY "${_entry}" OR _entry STREQUAL _game)
    file(CHMOD "${_entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                       WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD "${_entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
