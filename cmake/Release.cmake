# The release, named once: the version (project()), the desktop id and the
# release date, configured into the desktop entry, the AppStream data and the
# manual page, and given to the program's entry point. Debian's changelog
# names the same release in its own words, so it is checked here rather than
# written twice.
set(VELMORA_APP_ID org.velmora.Velmora)
set(VELMORA_RELEASE_DATE 2026-12-21)

file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog changelog_top LIMIT_COUNT 1)
string(REGEX MATCH "^velmora \\(([^)]+)\\)" changelog_top "${changelog_top}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's newest entry is ${CMAKE_MATCH_1}, "
                      "the project's version ${PROJECT_VERSION}: add a changelog entry")
endif()
# The newest entry's sign-off, the first line that starts with " -- ".
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog changelog_signoff REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) " changelog_signoff
       "${changelog_signoff}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${CMAKE_MATCH_1}" day_digits)
set(day "${CMAKE_MATCH_1}")
if(day_digits EQUAL 1)
  set(day "0${day}")
endif()
if(month LESS 10)
  set(month "0${month}")
endif()
if(NOT "${CMAKE_MATCH_3}-${month}-${day}" STREQUAL VELMORA_RELEASE_DATE)
  message(FATAL_ERROR "debian/changelog's newest entry is dated ${CMAKE_MATCH_3}-${month}-${day}, "
                      "the release ${VELMORA_RELEASE_DATE}")
endif()

set(VELMORA_DESKTOP_DIR ${CMAKE_CURRENT_BINARY_DIR}/desktop)
configure_file(res/desktop/velmora.desktop.in ${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.desktop @ONLY)
configure_file(res/desktop/velmora.metainfo.xml.in ${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.metainfo.xml
               @ONLY)
configure_file(res/man/velmora.1.in ${VELMORA_DESKTOP_DIR}/velmora.1 @ONLY)

# The toolkit names the window's desktop entry by this id.
target_compile_definitions(Velmora PRIVATE VELMORA_APP_ID="${VELMORA_APP_ID}")
