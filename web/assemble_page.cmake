# Puts the page together in one file: the template with the terminal's script and style sheet,
# the game's script, its WebAssembly module (packed by pack_module.py) and the page's own script
# and style written in. Run with -DTEMPLATE= -DOUTPUT= and one -D per placeholder: XTERM_CSS,
# PAGE_CSS, XTERM_JS, GAME_JS, GAME_MODULE, PAGE_START_JS, PAGE_JS, each naming the file that replaces @NAME@ in
# the template. -DSITE=ON makes
# the served site's index.html: the same page with its app manifest, icon and theme colour, and
# the policy that lets it load them and its service worker from its own origin. Both pages start
# workers of their own, from blob: addresses, that build the hints' tables.

cmake_minimum_required(VERSION 3.25)

file(READ "${TEMPLATE}" page)
if(SITE)
  set(worker_sources "'self' blob:")
  set(site_policy "; manifest-src 'self'; img-src 'self'")
  string(CONCAT site_head "\n<link rel=\"manifest\" href=\"manifest.webmanifest\">"
                "\n<link rel=\"icon\" href=\"icon-192.png\">\n<meta name=\"theme-color\" content=\"#1e1e1e\">")
else()
  set(worker_sources "blob:")
  set(site_policy "")
  set(site_head "")
endif()
string(REPLACE "@WORKER_SOURCES@" "${worker_sources}" page "${page}")
string(REPLACE "@SITE_POLICY@" "${site_policy}" page "${page}")
string(REPLACE "@SITE_HEAD@" "${site_head}" page "${page}")
foreach(placeholder IN ITEMS XTERM_CSS PAGE_CSS XTERM_JS GAME_JS GAME_MODULE PAGE_START_JS PAGE_JS)
  file(READ "${${placeholder}}" content)
  if(placeholder STREQUAL "XTERM_JS")
    # The terminal's ES module build, a quarter smaller than its other one, in the page as text:
    # the page's script runs it as a module when it first needs the terminal, and finds its one
    # export, Terminal, as a global.
    set(export_pattern "export{([A-Za-z0-9_$]+) as Terminal};")
    string(REGEX MATCHALL "export *{" exports "${content}")
    string(REGEX MATCH "${export_pattern}" terminal_export "${content}")
    list(LENGTH exports export_count)
    if(NOT export_count EQUAL 1 OR NOT terminal_export)
      message(FATAL_ERROR "${${placeholder}} does not end in the one export of Terminal it used to have")
    endif()
    string(REGEX REPLACE "${export_pattern}" "globalThis.Terminal=\\1;" content "${content}")
  endif()
  if(placeholder STREQUAL "PAGE_JS" OR placeholder STREQUAL "PAGE_START_JS")
    # The page's scripts without their lines of comments, which are for its readers, not its players:
    # about a third of its size, gzipped.
    string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" content "${content}")
  endif()
  # Inside a script or style element, these would end it or change how the rest is read.
  foreach(breaking IN ITEMS "</script" "</style" "<!--")
    string(FIND "${content}" "${breaking}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${${placeholder}} contains \"${breaking}\", which cannot be written into the page")
    endif()
  endforeach()
  string(REPLACE "@${placeholder}@" "${content}" page "${page}")
endforeach()
file(WRITE "${OUTPUT}" "${page}")
