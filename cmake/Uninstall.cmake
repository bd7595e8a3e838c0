# Takes away what the last install made, as its manifest lists it, and puts
# the desktop back as the install found it: the defaults it kept, the caches
# without the entry, and the folders it made once they are empty.
#   cmake -DVELMORA_MANIFEST=... -DVELMORA_FOLDERS=... -DVELMORA_APP_ID=... -P Uninstall.cmake
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/DesktopState.cmake)

if(NOT EXISTS "${VELMORA_MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: there is no ${VELMORA_MANIFEST}.")
endif()
file(STRINGS "${VELMORA_MANIFEST}" installed)

# The files, links among them.
set(applications "")
set(theme "")
foreach(file IN LISTS installed)
  if(file MATCHES "^(.*/applications)/${VELMORA_APP_ID}\\.desktop$")
    set(applications "${CMAKE_MATCH_1}")
  elseif(file MATCHES "^(.*/icons/hicolor)/")
    set(theme "${CMAKE_MATCH_1}")
  endif()
  # Others may have written to it since; only our lines are taken out, below.
  if(file MATCHES "/mimeapps\\.list$")
    continue()
  endif()
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(FATAL_ERROR "Cannot remove ${file}.")
    endif()
  endif()
endforeach()

# The desktop's own files, where the install only added to them, as they
# were: a package's staging folder is left to its system.
if("$ENV{DESTDIR}" STREQUAL "")
  if(NOT applications STREQUAL "")
    velmora_unpin_defaults("${applications}")
    file(GLOB entries "${applications}/*.desktop")
    if(entries OR EXISTS "${applications}/mimeinfo.cache")
      velmora_refresh_applications("${applications}")
    endif()
  endif()
  if(NOT theme STREQUAL "" AND EXISTS "${theme}/icon-theme.cache")
    velmora_refresh_icons("${theme}")
  endif()
endif()

# The folders the install made, deepest first, where nothing else has
# come to live in them since (the pattern takes hidden files too).
if(EXISTS "${VELMORA_FOLDERS}")
  file(STRINGS "${VELMORA_FOLDERS}" folders)
  list(SORT folders ORDER DESCENDING)
  foreach(folder IN LISTS folders)
    file(GLOB left "${folder}/*")
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}" AND NOT left)
      file(REMOVE_RECURSE "${folder}")
    endif()
  endforeach()
  file(REMOVE "${VELMORA_FOLDERS}")
endif()
file(REMOVE "${VELMORA_MANIFEST}")
