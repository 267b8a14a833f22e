# Run at build time after a test program links: lists its GoogleTest suites and writes one CTest
# test per suite. A suite runs in one process: a sanitizer program's start and leak check cost
# up to a second, more than most of its tests.
# Inputs: EXECUTABLE, OUTPUT, WORKDIR, TIMEOUT, SERIAL (the suites that run alone, separated by
# commas), PROPERTIES (more CTest properties of every suite, names and values separated by
# commas), NAME (the library tested; it prefixes the test's name, as programs share suite names).
cmake_policy(VERSION 3.25)
execute_process(
  COMMAND "${EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${EXECUTABLE} failed (${result}):\n${listing}${errors}")
endif()

string(REPLACE "," ";" serial_suites "${SERIAL}")
string(REPLACE "," " " properties "${PROPERTIES}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
set(count 0)
foreach(line IN LISTS lines)
  # Suites stand at the line's start and end in a dot; typed suites add "  # TypeParam = ...".
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(test "${NAME}.${suite}")
    string(APPEND content
      "add_test([==[${test}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${test}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
      " TIMEOUT ${TIMEOUT}")
    if(suite IN_LIST serial_suites)
      string(APPEND content " RUN_SERIAL TRUE")
      list(REMOVE_ITEM serial_suites "${suite}")
    endif()
    if(properties)
      string(APPEND content " ${properties}")
    endif()
    string(APPEND content ")\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(serial_suites)
  # A renamed suite would otherwise lose its serial run without a word.
  message(FATAL_ERROR "${EXECUTABLE} has no suite ${serial_suites} to run alone")
endif()
if(count EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} lists no test suite:\n${listing}")
endif()
file(WRITE "${OUTPUT}" "${content}")
