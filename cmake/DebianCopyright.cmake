# Run by CPack in the staged tree of the Debian package, before it is packed. Debian looks for the
# licence of a package in /usr/share/doc/<package>/copyright, in its machine-readable format, and
# counts a second copy beside it as clutter: the package carries the licence under that name only.

set(_doc_dir
    "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_VERSCHIEBEPUZZLE_DOCDIR}")
file(READ "${CPACK_VERSCHIEBEPUZZLE_LICENSE}" _licence)

# The years and the holder go to the Copyright field, the licence's terms to the Expat text.
string(FIND "${_licence}" "Permission is hereby granted" _start)
if(_start LESS 0)
  message(FATAL_ERROR "${CPACK_VERSCHIEBEPUZZLE_LICENSE} is not the MIT licence this script expects")
endif()
string(SUBSTRING "${_licence}" ${_start} -1 _terms)
string(STRIP "${_terms}" _terms)

# In the format's text fields every line is indented by one space and an empty line is " .".
string(REPLACE "\n\n" "\n.\n" _terms "${_terms}")
string(REPLACE "\n" "\n " _terms "${_terms}")

file(WRITE "${_doc_dir}/copyright"
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: ${CPACK_PACKAGE_NAME}\n"
     "\n"
     "Files: *\n"
     "Copyright: ${CPACK_VERSCHIEBEPUZZLE_COPYRIGHT}\n"
     "License: Expat\n"
     " ${_terms}\n")
file(REMOVE "${_doc_dir}/LICENSE")
