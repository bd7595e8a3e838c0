# Read by CTest as it starts (velmora_override_rows in CMakeLists.txt): the
# rows of a test's table of driver overrides, as the test lists them, each
# added as an entry of its own. The list is kept until the binary changes; a
# test that lists no rows is an entry that fails with what it printed.
if(NOT EXISTS "${rows}" OR NOT "${rows}" IS_NEWER_THAN "${exe}")
  execute_process(
    COMMAND env VELMORA_LIST_DRIVER_OVERRIDES=1 bash ${windows}/emulator.sh ${prefix} ${exe}
      --gtest_filter=${test}
    OUTPUT_VARIABLE listed ERROR_VARIABLE listed TIMEOUT 300)
  string(REGEX MATCHALL "velmora-driver-override-row:[^\n]*" lines "${listed}")
  set(script "")
  foreach(line IN LISTS lines)
    string(REPLACE "velmora-driver-override-row:" "" row "${line}")
    string(REPLACE " " "," name "${test}/${row}")
    string(APPEND script "add_test([==[${name}]==] bash [==[${windows}/override-row.sh]==] "
      "[==[${prefix}]==] [==[${exe}]==] [==[${test}]==] [==[${row}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${timeout} LABELS ${label} "
      "FIXTURES_REQUIRED wine)\n")
  endforeach()
  if(script STREQUAL "")
    file(WRITE "${rows}.out" "${test} listed no rows; it printed:\n${listed}")
    add_test("${test}/rows" bash -c "cat \"$0\"; exit 1" "${rows}.out")
    set_tests_properties("${test}/rows" PROPERTIES LABELS ${label})
    return()
  endif()
  file(WRITE "${rows}" "${script}")
endif()
include("${rows}")
