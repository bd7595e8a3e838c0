# The layers' boundary, as the suite of either build checks it (tests/ on
# Linux, tests/windows/ on Windows).
#
# What include folders can hide, the build refuses. A file of app/, gl/ or
# image/, or the program's application object (app/Velmora.cpp, "app_entry",
# which each start-up's executable links), compiled with its own target's
# include folders, those of what it links privately among them, must not find:
# a toolkit header; a header of any folder of platform/ or startup/, each
# implementation's and start-up's own; the tests' hooks, but in gl/, which
# consults them; a header of a layer above its own. The table is made from
# the folders, one header standing for each, so that a folder or a layer
# added later is probed too. Each probe builds only when its test asks, and
# the test passes on the compiler's word (GCC's or clang's) that the header
# is not to be found, and on no other failure. Both builds probe every case:
# a header of the other system's folders must stay out of reach as well.
function(velmora_first_header folder out)
  file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  list(SORT headers)
  list(GET headers 0 header)
  set(${out} ${header} PARENT_SCOPE)
endfunction()

function(velmora_layer_probe_cases out)
  set(outside QtWidgets/QWidget)
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/platform/* ${PROJECT_SOURCE_DIR}/startup/*)
  list(SORT folders)
  foreach(folder ${folders})
    file(GLOB headers ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    if(headers)
      velmora_first_header(${folder} header)
      list(APPEND outside ${header})
    endif()
  endforeach()
  velmora_first_header(seams hooks)
  set(cases)
  # Top first: each layer is refused the headers of those before it.
  set(above)
  foreach(layer app_entry app image gl)
    foreach(header ${outside} ${above})
      list(APPEND cases "${layer}|${header}")
    endforeach()
    if(NOT layer STREQUAL gl)
      list(APPEND cases "${layer}|${hooks}")
    endif()
    if(NOT layer STREQUAL app_entry)
      velmora_first_header(${layer} header)
      list(APPEND above ${header})
    endif()
  endforeach()
  set(${out} ${cases} PARENT_SCOPE)
endfunction()

# What no include setting can hide, the headers in the compiler's own folders
# (Qt, X11, xcb, EGL and GLX; on Windows windows.h and the other Win32 ones
# too), is refused by preprocessing every file of app/, gl/ and image/ as the
# build compiles it, and by reading the symbols their libraries leave
# undefined (tests/layers/check-system-headers.py). PROBE includes such
# headers and must be refused; the options that follow go to the check.
function(velmora_layer_checks probe)
  velmora_layer_probe_cases(cases)
  foreach(probe_case ${cases})
    string(REPLACE "|" ";" probe_case "${probe_case}")
    list(GET probe_case 0 layer)
    list(GET probe_case 1 header)
    string(MAKE_C_IDENTIFIER "${layer}_${header}" name)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/layer_probe_${name}.cpp)
    file(WRITE ${source} "#include \"${header}\"\n")
    add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${source})
    target_include_directories(layer_probe_${name} PRIVATE
      $<TARGET_PROPERTY:velmora_${layer},INCLUDE_DIRECTORIES>)
    add_test(NAME layers_${name}
      COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${name})
    string(REPLACE "." "\\." pattern "${header}")
    set_tests_properties(layers_${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${pattern}: No such file or directory|'${pattern}' file not found")
  endforeach()

  add_test(NAME layers_system_headers COMMAND python3
    ${PROJECT_SOURCE_DIR}/tests/layers/check-system-headers.py ${ARGN} --nm ${CMAKE_NM}
    ${CMAKE_BINARY_DIR}/compile_commands.json ${PROJECT_SOURCE_DIR} ${probe}
    $<TARGET_FILE:velmora_app> $<TARGET_FILE:velmora_gl> $<TARGET_FILE:velmora_image>)
endfunction()
