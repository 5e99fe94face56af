# The Windows build's own files: a version resource and the icon inside the executable, and what
# the download holds beside it, the player's guide and the licence as text files for Notepad
# (CR LF line ends; the guide in UTF-8 with a byte order mark, so that every Notepad reads it so).

enable_language(RC)

# Resource strings are in double quotes; a quote inside one is written twice.
string(REPLACE "\"" "\"\"" VERSCHIEBEPUZZLE_RC_COPYRIGHT
               "Copyright © ${VERSCHIEBEPUZZLE_COPYRIGHT_YEARS} ${VERSCHIEBEPUZZLE_COPYRIGHT_HOLDER}")
set(VERSCHIEBEPUZZLE_ICON "${PROJECT_SOURCE_DIR}/windows/verschiebepuzzle.ico")
set(_resource "${PROJECT_BINARY_DIR}/windows/verschiebepuzzle.rc")
configure_file(windows/verschiebepuzzle.rc.in "${_resource}" @ONLY)
set_source_files_properties("${_resource}" PROPERTIES OBJECT_DEPENDS "${VERSCHIEBEPUZZLE_ICON}")
target_sources(verschiebepuzzle PRIVATE "${_resource}")
unset(_resource)

configure_file(windows/Spielanleitung.txt.in "${PROJECT_BINARY_DIR}/windows/Spielanleitung.txt" @ONLY
               NEWLINE_STYLE CRLF)
configure_file(LICENSE "${PROJECT_BINARY_DIR}/windows/LICENSE.txt" @ONLY NEWLINE_STYLE CRLF)
install(FILES "${PROJECT_BINARY_DIR}/windows/Spielanleitung.txt" "${PROJECT_BINARY_DIR}/windows/LICENSE.txt"
        DESTINATION .)

# `cpack` in the build directory writes the download: one folder of that name in a zip archive.
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-win64")
