# Helpers that give every library and test program the same shape.

set(QEL_WARNINGS -Wall -Wextra)

# qel_library(<name> SOURCES ... [DEPENDS ...]): one static library per layout folder.
function(qel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QEL_WARNINGS})
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()

# qel_test(<library> SOURCES ... [DEPENDS ...]): the GoogleTest program test_<library>.
# SERIAL: the program's tests run while no other test runs (for timing that a loaded machine
# breaks, such as another program answering a clipboard request within SDL's wait).
function(qel_test library)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;DEPENDS" ${ARGN})
  set(name test_${library})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QEL_WARNINGS})
  # Test code is compiled unoptimised and with GoogleTest precompiled: it is most of the
  # build, and its own speed does not matter (the libraries it tests keep their flags).
  if(QEL_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  target_compile_definitions(${name} PRIVATE QEL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  target_link_libraries(${name} PRIVATE ${library} ${ARG_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  if(ARG_SERIAL)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# qel_fuzz(<name> STEP <function> SOURCES ... DEPENDS ... [COVERED ...]): a libFuzzer program
# (only with QEL_FUZZ, which needs clang) around the fuzz step <function>; the COVERED
# libraries get the coverage instrumentation that guides the search.
function(qel_fuzz name)
  cmake_parse_arguments(ARG "" "STEP" "SOURCES;DEPENDS;COVERED" ${ARGN})
  if(NOT QEL_FUZZ)
    return()
  endif()
  foreach(library IN LISTS ARG_COVERED)
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
  add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/platform/fuzz/FuzzerMain.cpp ${ARG_SOURCES})
  target_compile_definitions(${name} PRIVATE QEL_FUZZ_STEP=${ARG_STEP} QEL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
endfunction()
