# The layers' boundary, as the suite of either build checks it (tests/ on
# Linux, tests/windows/ on Windows).
#
# What include folders can hide, the build refuses: a file of app/, gl/ or
# image/ that includes a toolkit header, a header inside an implementation's
# or a start-up's folder, or a header of a layer above its own must not
# compile; nor may the program's application object (app/Velmora.cpp,
# "app_entry"), which each start-up's executable links. Each probe builds only
# when its test asks, and the test passes on the compiler's word (GCC's or
# clang's) that the header is not to be found, and on no other failure. Both
# builds probe every case: a header of the other system's folders must stay
# out of reach as well.
set(VELMORA_LAYER_PROBES
  "app|QtWidgets/QWidget" "gl|QtWidgets/QWidget" "image|QtWidgets/QWidget"
  "app|platform/qt/DialogUnits.h" "gl|platform/qt/DialogUnits.h" "image|platform/qt/DialogUnits.h"
  "app|platform/win32/SystemApi.h" "gl|platform/win32/SystemApi.h" "image|platform/win32/SystemApi.h"
  "app|platform/posix/PathBytes.h" "gl|platform/posix/PathBytes.h" "image|platform/posix/PathBytes.h"
  "app|platform/common/MessageRoute.h" "gl|platform/common/MessageRoute.h" "image|platform/common/MessageRoute.h"
  "app|startup/linux/CommandLine.h" "gl|startup/linux/CommandLine.h" "image|startup/linux/CommandLine.h"
  "app_entry|platform/qt/DialogUnits.h" "app_entry|platform/win32/SystemApi.h"
  "app_entry|platform/posix/PathBytes.h" "app_entry|startup/linux/CommandLine.h"
  "gl|image/BmpReader.h" "gl|app/BlendDlg.h" "image|app/BlendDlg.h"
  "app|seams/TestSeams.h" "image|seams/TestSeams.h" "app_entry|seams/TestSeams.h")

# What no include setting can hide, the headers in the compiler's own folders
# (Qt, X11, xcb, EGL and GLX; on Windows windows.h and the other Win32 ones
# too), is refused by preprocessing every file of app/, gl/ and image/ as the
# build compiles it, and by reading the symbols their libraries leave
# undefined (tests/layers/check-system-headers.py). PROBE includes such
# headers and must be refused; the options that follow go to the check.
function(velmora_layer_checks probe)
  foreach(probe_case ${VELMORA_LAYER_PROBES})
    string(REPLACE "|" ";" probe_case "${probe_case}")
    list(GET probe_case 0 layer)
    list(GET probe_case 1 header)
    string(MAKE_C_IDENTIFIER "${layer}_${header}" name)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/layer_probe_${name}.cpp)
    file(WRITE ${source} "#include \"${header}\"\nint main() { return 0; }\n")
    add_executable(layer_probe_${name} EXCLUDE_FROM_ALL ${source})
    target_link_libraries(layer_probe_${name} PRIVATE velmora_${layer})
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
