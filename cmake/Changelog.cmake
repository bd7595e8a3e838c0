# Debian's changelog names the release in its own words: its newest entry
# must carry the project's version and the release date, or the package
# would ship under another version than the program prints.
# Also a script, for the test:
#   cmake -DCHANGELOG=... -DVERSION=... -DDATE=YYYY-MM-DD -P Changelog.cmake
function(velmora_check_changelog changelog version date)
  file(STRINGS "${changelog}" top LIMIT_COUNT 1)
  if(NOT top MATCHES "^velmora \\(([^)]+)\\)")
    message(FATAL_ERROR "${changelog} does not start with an entry for velmora")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL version)
    message(FATAL_ERROR "${changelog}'s newest entry is ${CMAKE_MATCH_1}, the project's version "
                        "${version}: add a changelog entry")
  endif()
  # The newest entry's sign-off is the first line that starts with " -- ".
  file(STRINGS "${changelog}" signoff REGEX "^ -- " LIMIT_COUNT 1)
  if(NOT signoff MATCHES ", +([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "${changelog}'s newest entry has no sign-off with a date")
  endif()
  set(day ${CMAKE_MATCH_1})
  set(month_name ${CMAKE_MATCH_2})
  set(year ${CMAKE_MATCH_3})
  string(REGEX REPLACE "^0" "" day ${day})
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${month_name} month)
  math(EXPR month "${month} + 1")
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
