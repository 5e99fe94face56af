# Writes the service worker with the site's version in it: the start of the SHA-256 over the
# files it caches, so that every change to one of them is a new cache.
# Run with -DTEMPLATE= (the service worker's source) -DOUTPUT= -DFILES= (a list of paths).

cmake_minimum_required(VERSION 3.25)

set(hashes "")
foreach(file IN LISTS FILES)
  file(SHA256 "${file}" hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 version)
file(READ "${TEMPLATE}" worker)
string(REPLACE "@SITE_VERSION@" "${version}" worker "${worker}")
file(WRITE "${OUTPUT}" "${worker}")
