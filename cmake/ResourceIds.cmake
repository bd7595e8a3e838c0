# The program's resource identifiers, read from app/Resource.h where they are
# written once, as CMake variables of the same names (IDB_PICTURE1, ...).
function(velmora_read_resource_ids)
  set(ids_header ${PROJECT_SOURCE_DIR}/app/Resource.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ids_header})
  file(STRINGS ${ids_header} ids REGEX "^constexpr int ID[A-Z0-9_]+ = [0-9]+;")
  foreach(line ${ids})
    string(REGEX REPLACE "^constexpr int (ID[A-Z0-9_]+) = ([0-9]+);.*" "\\1;\\2" id "${line}")
    list(GET id 0 name)
    list(GET id 1 value)
    set(${name} ${value} PARENT_SCOPE)
  endforeach()
endfunction()
