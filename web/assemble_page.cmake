# Puts the page together in one file: the template with the terminal's script and style sheet,
# the game's module (its WebAssembly inside) and the page's own script and style written in.
# Run with -DTEMPLATE= -DOUTPUT= and one -D per placeholder: XTERM_CSS, PAGE_CSS, XTERM_JS,
# GAME_JS, PAGE_JS, each naming the file that replaces @NAME@ in the template.

file(READ "${TEMPLATE}" page)
foreach(placeholder IN ITEMS XTERM_CSS PAGE_CSS XTERM_JS GAME_JS PAGE_JS)
  file(READ "${${placeholder}}" content)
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
