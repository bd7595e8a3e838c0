# What an install into a live prefix changes beyond its own files, and how
# the uninstall puts it back: the folders it makes, the desktop's caches, and
# the default viewer of each picture type the menu entry names. Included at
# install time (by cmake/Install.cmake) and by cmake/Uninstall.cmake.

# Lines of ours in a shared mimeapps.list stand between these two.
set(VELMORA_PIN_MARKER "# Kept by the Velmora install as they were before it, taken away by its uninstall")
set(VELMORA_PIN_END "# The end of what the Velmora install kept")

# Whether the path is the user's own data folder, $XDG_DATA_HOME (or
# ~/.local/share), whose defaults are the user's rather than everyone's.
function(velmora_user_data_dir data_dir out)
  set(home "$ENV{XDG_DATA_HOME}")
  if(home STREQUAL "" AND NOT "$ENV{HOME}" STREQUAL "")
    set(home "$ENV{HOME}/.local/share")
  endif()
  set(user FALSE)
  if(NOT home STREQUAL "")
    file(REAL_PATH "${home}" home)
    file(REAL_PATH "${data_dir}" data_dir)
    if(home STREQUAL data_dir)
      set(user TRUE)
    endif()
  endif()
  set(${out} ${user} PARENT_SCOPE)
endfunction()

# Adds to the record the folders an install into these will make: each
# missing one and its missing parents, so that the uninstall can take them
# away once empty and leave the folders that were there before.
function(velmora_record_folders record)
  set(made)
  if(EXISTS "${record}")
    file(STRINGS "${record}" made)
  endif()
  foreach(folder IN LISTS ARGN)
    while(NOT EXISTS "${folder}" AND NOT IS_DIRECTORY "${folder}")
      list(APPEND made "${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES made)
  list(JOIN made "\n" text)
  file(WRITE "${record}" "${text}\n")
endfunction()

# The desktop's default application for each type as GLib's gio tells it, as
# "type=id" entries: a user's own for a user's prefix; for a system prefix
# what a user who never chose one gets. Empty without gio.
function(velmora_query_defaults user out)
  find_program(VELMORA_GIO gio)
  set(defaults)
  if(NOT VELMORA_GIO)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(environment LC_ALL=C)
  if(NOT user)
    # A home of nobody's, made as mktemp makes it: the install may run as root.
    execute_process(COMMAND mktemp -d OUTPUT_VARIABLE fresh_home RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
    list(APPEND environment HOME=${fresh_home} --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME)
  endif()
  foreach(type IN LISTS ARGN)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${VELMORA_GIO} mime ${type}
                    OUTPUT_VARIABLE answer ERROR_QUIET)
    if(answer MATCHES "^Default application for [^\n]*: ([^\n ]+\\.desktop)\n")
      list(APPEND defaults "${type}=${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT user)
    file(REMOVE_RECURSE "${fresh_home}")
  endif()
  set(${out} "${defaults}" PARENT_SCOPE)
endfunction()

# Writes each "type=id" default into the applications folder's mimeapps.list
# under the marker: an entry in a folder of higher precedence would otherwise
# become the default for every type it names. Not where the file names that
# type already (a second key would be a second say, and a second install's
# block would nest in the first's), nor where the default is our own entry,
# which a pin would hold over a viewer installed later. Inside the group the
# file has, as a group may appear once in a file. The file is read as text,
# not as a list: its values end in semicolons.
function(velmora_pin_defaults applications own_id)
  set(list_file "${applications}/mimeapps.list")
  set(text "")
  if(EXISTS "${list_file}")
    file(READ "${list_file}" text)
  endif()
  set(pins "")
  foreach(default IN LISTS ARGN)
    string(REGEX REPLACE "=.*" "" type "${default}")
    if(NOT "\n${text}" MATCHES "\n${type}=" AND NOT default STREQUAL "${type}=${own_id}.desktop")
      string(APPEND pins "${default}\n")
    endif()
  endforeach()
  if(pins STREQUAL "")
    return()
  endif()
  set(ours "${VELMORA_PIN_MARKER}\n${pins}${VELMORA_PIN_END}\n")
  set(group "[Default Applications]\n")
  string(FIND "${text}" "${group}" at)
  if(at EQUAL -1)
    if(NOT text STREQUAL "" AND NOT text MATCHES "\n$")
      string(APPEND text "\n")
    endif()
    # The group after the marker, so that the uninstall takes it away too.
    string(APPEND text "${VELMORA_PIN_MARKER}\n${group}${pins}${VELMORA_PIN_END}\n")
  else()
    string(LENGTH "${group}" length)
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${text}" 0 ${at} before)
    string(SUBSTRING "${text}" ${at} -1 after)
    set(text "${before}${ours}${after}")
  endif()
  file(WRITE "${list_file}" "${text}")
endfunction()

# Takes the defaults between the markers out of mimeapps.list; the file
# goes too when nothing is left in it but group names.
function(velmora_unpin_defaults applications)
  set(list_file "${applications}/mimeapps.list")
  if(NOT EXISTS "${list_file}")
    return()
  endif()
  file(READ "${list_file}" text)
  string(REGEX REPLACE "${VELMORA_PIN_MARKER}\n([^#\n][^\n]*\n)*${VELMORA_PIN_END}\n" "" kept "${text}")
  string(REGEX REPLACE "\\[[^\n]*\\]|[ \t\n]" "" content "${kept}")
  if(content STREQUAL "")
    file(REMOVE "${list_file}")
  elseif(NOT kept STREQUAL text)
    file(WRITE "${list_file}" "${kept}")
  endif()
endfunction()

# Brings the desktop's application cache up to date, so that file managers
# offer what the folder holds under "Open With" at once.
function(velmora_refresh_applications applications)
  find_program(VELMORA_UPDATE_DESKTOP update-desktop-database)
  if(VELMORA_UPDATE_DESKTOP AND IS_DIRECTORY "${applications}")
    execute_process(COMMAND ${VELMORA_UPDATE_DESKTOP} -q "${applications}")
  endif()
endfunction()

# The icon theme's cache, where the theme keeps one (a theme without an
# index has none).
function(velmora_refresh_icons theme)
  find_program(VELMORA_UPDATE_ICONS gtk-update-icon-cache)
  if(VELMORA_UPDATE_ICONS AND EXISTS "${theme}/index.theme")
    execute_process(COMMAND ${VELMORA_UPDATE_ICONS} -q -t "${theme}")
  endif()
endfunction()
