# Every option that `verschiebepuzzle --help` lists, long and short, appears in both manual pages.
# Run with -DGAME=<the built game> -DENGLISH_PAGE=<its source> -DGERMAN_PAGE=<its source>.

execute_process(COMMAND "${GAME}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GAME} --help ended with status ${status}")
endif()

# The option lines of the help: "  -g, --game=NUMMER  ..." or "      --hints  ...".
string(REGEX MATCHALL "\n +(-[A-Za-z], )?--[a-z]+" option_lines "${help}")
set(options)
foreach(line IN LISTS option_lines)
  string(REGEX MATCHALL "-?-[A-Za-z]+" names "${line}")
  list(APPEND options ${names})
endforeach()
list(LENGTH options count)
if(count LESS 4)
  message(FATAL_ERROR "found only these options in the help: ${options}\n${help}")
endif()

foreach(page IN ITEMS "${ENGLISH_PAGE}" "${GERMAN_PAGE}")
  file(READ "${page}" text)
  string(REPLACE "\\-" "-" text "${text}")  # roff writes each hyphen of an option as \-
  foreach(option IN LISTS options)
    if(NOT text MATCHES "(^|[^-A-Za-z])${option}([^-A-Za-z]|$)")
      message(SEND_ERROR "${page} does not name the option ${option}")
      set(missing TRUE)
    endif()
  endforeach()
endforeach()
if(NOT missing)
  message(STATUS "Both pages name every option of the help: ${options}")
endif()
