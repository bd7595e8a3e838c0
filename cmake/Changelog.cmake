# Debian's changelog names the release in its own words: its newest entry
# must carry the project's version and the release date, or the package
# would ship under another version than the program prints. Debian's own
# parser reads the entry.
# Also a script, for the test:
#   cmake -DCHANGELOG=... -DVERSION=... -DDATE=YYYY-MM-DD -P Changelog.cmake
function(velmora_changelog_field changelog field out)
  find_program(VELMORA_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
  execute_process(COMMAND ${VELMORA_PARSECHANGELOG} -l "${changelog}" -S ${field}
    OUTPUT_VARIABLE value ERROR_VARIABLE said RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${changelog} cannot be read as a changelog: ${said}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(velmora_check_changelog changelog version date)
  velmora_changelog_field("${changelog}" Source source)
  if(NOT source STREQUAL "velmora")
    message(FATAL_ERROR "${changelog} does not start with an entry for velmora")
  endif()
  velmora_changelog_field("${changelog}" Version entry)
  if(NOT entry STREQUAL version)
    message(FATAL_ERROR "${changelog}'s newest entry is ${entry}, the project's version "
                        "${version}: add a changelog entry")
  endif()
  # The day as the sign-off writes it, in its own time zone.
  velmora_changelog_field("${changelog}" Date signed)
  if(NOT signed MATCHES ", +([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "${changelog}'s newest entry has no sign-off with a date")
  endif()
  set(day ${CMAKE_MATCH_1})
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${CMAKE_MATCH_2} month)
  math(EXPR month "${month} + 1")
  set(year ${CMAKE_MATCH_3})
  string(REGEX REPLACE "^0" "" day ${day})
  foreach(part day month)
    if(${part} LESS 10)
      set(${part} 0${${part}})
    endif()
  endforeach()
  if(NOT "${year}-${month}-${day}" STREQUAL date)
    message(FATAL_ERROR "${changelog}'s newest entry is dated ${year}-${month}-${day}, the release "
                        "${date}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  velmora_check_changelog("${CHANGELOG}" "${VERSION}" "${DATE}")
endif()
