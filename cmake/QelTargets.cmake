# Helpers that give every library and test program the same shape.

set(QEL_WARNINGS -Wall -Wextra)

# Unity builds: a library's or test program's sources are compiled in batches, so the headers
# they share are parsed once per batch rather than once per file (most of a small file's
# compile time). Files that cannot share a batch are listed in QelUnityExclusions.cmake.
option(QEL_UNITY_BUILD "Compile libraries and test programs in unity batches" ON)
# 24 files a batch took a quarter less processor time than 12 in the sanitizer build.
set(QEL_UNITY_BATCH_SIZE 24 CACHE STRING "Source files per unity batch")
# The Orvex compiler's folders keep batches of 12 until their file-local names are spelled apart
# for larger ones.
set(QEL_UNITY_SMALL_BATCH_FOLDERS script/orvex tests/script/orvex)
include(${CMAKE_CURRENT_LIST_DIR}/QelUnityExclusions.cmake)

function(qel_unity_build target)
  if(NOT QEL_UNITY_BUILD)
    return()
  endif()
  set(batch ${QEL_UNITY_BATCH_SIZE})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(small IN LISTS QEL_UNITY_SMALL_BATCH_FOLDERS)
    if(folder STREQUAL small OR folder MATCHES "^${small}/")
      set(batch 12)
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  # A batch includes its files, so g++ takes them for headers and warns about every class that
  # uses a type of the file's anonymous namespace.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${path})
    if(path IN_LIST QEL_UNITY_EXCLUDED)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# qel_library(<name> SOURCES ... [DEPENDS ...]): one static library per layout folder.
function(qel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QEL_WARNINGS})
  qel_unity_build(${name})
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()

# qel_copy_beside(<name> <program> <folder>...): the tree's folders copied beside the program,
# again whenever one of their files changes (a copy made only when the program is linked stays
# old after an edit of a skin or a language file).
function(qel_copy_beside name program)
  set(files)
  set(commands)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE folder_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*)
    list(APPEND files ${folder_files})
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/${folder}
         $<TARGET_FILE_DIR:${program}>/${folder})
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  string(JOIN ", " folders ${ARGN})
  add_custom_command(OUTPUT ${stamp} ${commands} COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                     DEPENDS ${files} COMMENT "Copying ${folders} beside ${program}" VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${stamp})
  add_dependencies(${program} ${name})
endfunction()

# Every test program includes GoogleTest through one precompiled header, built once by
# qel_test_pch: one per program cost 130 MB each in the sanitizer build. Its flags are the
# test programs' own (-pthread included, which some of them get from their libraries), so that
# the compiler accepts it for all of them. Test code is compiled unoptimised: it is most of the
# build, and its own speed does not matter (the libraries it tests keep their flags).
function(qel_test_common_flags target)
  if(NOT target STREQUAL qel_test_pch)
    qel_test_pch()
    target_precompile_headers(${target} REUSE_FROM qel_test_pch)
    # The window test programs of several files too, not only those of qel_test.
    qel_unity_build(${target})
    # A fixed-address program skips the dynamic loader's hundreds of thousands of relative
    # relocations, a fifth of a sanitizer program's start, and is a third smaller on disk.
    target_link_options(${target} PRIVATE -no-pie)
  endif()
  target_compile_options(${target} PRIVATE ${QEL_WARNINGS} -pthread)
  if(QEL_SANITIZE)
    # The null and alignment checks on every access made a quarter of test code's compile time;
    # a null access in test code still stops with the address checker's report, and the code
    # under test keeps every check.
    target_compile_options(${target} PRIVATE -O0 -fno-sanitize=null,alignment)
  endif()
  if(QEL_UNITY_BUILD)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  target_compile_definitions(${target} PRIVATE QEL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# A test program of editor views over the demo project in a window under the OpenGL tests'
# private X server, worked by pushed input: qel_demo_window_test(name SOURCES files... DEPENDS
# libraries...). A program of its own, so that the folder's headless tests need no display.
function(qel_demo_window_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES}
                 ${PROJECT_SOURCE_DIR}/tests/graphics/gl/GLTestContext.cpp ${PROJECT_SOURCE_DIR}/tests/graphics/gl/GoldenPicture.cpp)
  qel_test_common_flags(${name})
  find_package(Python3 COMPONENTS Interpreter)
  target_compile_definitions(${name} PRIVATE QEL_SKINS_DIR="${PROJECT_SOURCE_DIR}/skins"
    QEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QEL_PYTHON="${Python3_EXECUTABLE}" QEL_DEMO_GENERATOR="${PROJECT_SOURCE_DIR}/games/demo/make_project.py")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} qel_gui_gl qel_graphics_gl qel_test_glcontext
                        GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()

function(qel_test_pch)
  if(TARGET qel_test_pch)
    return()
  endif()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/qel_test_pch.cpp CONTENT "")
  add_library(qel_test_pch OBJECT ${CMAKE_BINARY_DIR}/qel_test_pch.cpp)
  qel_test_common_flags(qel_test_pch)
  target_link_libraries(qel_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(qel_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# qel_test(<library> SOURCES ... [DEPENDS ...] [SERIAL <suite>...] [PROPERTIES <name> <value>...]):
# the GoogleTest program test_<library>.
# SERIAL: those suites run while no other test runs (for timing that a loaded machine breaks,
# such as another program answering a clipboard request within SDL's wait). Only the suites
# that need it: on two cores a serial suite leaves one of them idle.
# PROPERTIES: CTest properties of every suite, such as COST, about how long each runs: CTest
# starts the costliest tests first even without the timings of an earlier run (a clean clone
# has none), so that long suites do not start last and end the run on one core.
function(qel_test library)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;SERIAL;PROPERTIES" ${ARGN})
  set(name test_${library})
  add_executable(${name} ${ARG_SOURCES})
  qel_test_common_flags(${name})
  target_link_libraries(${name} PRIVATE ${library} ${ARG_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
  # One CTest test per suite, listed from the program after each link.
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  string(JOIN "," serial ${ARG_SERIAL})
  string(JOIN "," properties ${ARG_PROPERTIES})
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${name}> -D OUTPUT=${suites}
            -D WORKDIR=${CMAKE_CURRENT_BINARY_DIR} -D TIMEOUT=1200 -DSERIAL=${serial}
            -DPROPERTIES=${properties} -D NAME=${library} -P ${PROJECT_SOURCE_DIR}/cmake/QelListTestSuites.cmake
    BYPRODUCTS ${suites}
    VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS [==[${suites}]==])\n"
    "  include([==[${suites}]==])\n"
    "else()\n"
    "  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# The g++ fuzz build links the libFuzzer runtime of clang's package, which no longer counts the
# coverage calls g++ emits (-fsanitize-coverage=trace-pc): a copy of the runtime with that hook
# made weak, and a hook of ours that counts basic blocks in libFuzzer's extra counters.
function(qel_gcc_fuzz_support)
  if(TARGET qel_fuzz_gcc_coverage)
    return()
  endif()
  file(GLOB runtime /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a)
  if(NOT runtime)
    message(FATAL_ERROR "QEL_FUZZ with g++ needs libFuzzer's runtime from clang's package (libclang-rt-14-dev)")
  endif()
  list(GET runtime 0 runtime)
  set(weakened ${CMAKE_BINARY_DIR}/libqel_fuzzer_runtime.a)
  execute_process(COMMAND ${CMAKE_OBJCOPY} --weaken-symbol=__sanitizer_cov_trace_pc ${runtime} ${weakened}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "objcopy could not copy ${runtime}")
  endif()
  add_library(qel_fuzzer_runtime STATIC IMPORTED GLOBAL)
  set_target_properties(qel_fuzzer_runtime PROPERTIES IMPORTED_LOCATION ${weakened})
  add_library(qel_fuzz_gcc_coverage STATIC ${PROJECT_SOURCE_DIR}/tests/platform/fuzz/GccCoverageCounters.cpp)
endfunction()

# qel_fuzz(<name> STEP <function> SOURCES ... DEPENDS ... [COVERED ...] [CORPUS ...]): a libFuzzer
# program (only with QEL_FUZZ) around the fuzz step <function>; the COVERED libraries get the
# coverage instrumentation that guides the search, the CORPUS folders (from the tree's root) hold
# its seeds. Built by clang with libFuzzer's own instrumentation, or by g++ with the counting
# hook of qel_gcc_fuzz_support. Every target is listed in fuzz-targets.txt of the build.
function(qel_fuzz name)
  cmake_parse_arguments(ARG "" "STEP" "SOURCES;DEPENDS;COVERED;CORPUS" ${ARGN})
  if(NOT QEL_FUZZ)
    return()
  endif()
  add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/platform/fuzz/FuzzerMain.cpp ${ARG_SOURCES})
  set(line "${name}\t$<TARGET_FILE:${name}>")
  foreach(folder IN LISTS ARG_CORPUS)
    string(APPEND line "\t${PROJECT_SOURCE_DIR}/${folder}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QEL_FUZZ_TARGET_LINES "${line}")
  target_compile_definitions(${name} PRIVATE QEL_FUZZ_STEP=${ARG_STEP} QEL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    foreach(library IN LISTS ARG_COVERED)
      target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    qel_gcc_fuzz_support()
    foreach(library IN LISTS ARG_COVERED)
      target_compile_options(${library} PRIVATE -fsanitize-coverage=trace-pc,trace-cmp)
      # Every program of a covered library calls the hook, the test programs too.
      target_link_libraries(${library} PUBLIC qel_fuzz_gcc_coverage)
    endforeach()
    target_link_libraries(${name} PRIVATE qel_fuzz_gcc_coverage qel_fuzzer_runtime)
  endif()
endfunction()

# The list that tools/fuzz.sh reads: one line per fuzz target with its name, its program and its
# seed folders, separated by tabs.
function(qel_write_fuzz_target_list)
  get_property(lines GLOBAL PROPERTY QEL_FUZZ_TARGET_LINES)
  list(SORT lines)
  string(JOIN "\n" content ${lines})
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz-targets.txt CONTENT "${content}\n")
endfunction()
