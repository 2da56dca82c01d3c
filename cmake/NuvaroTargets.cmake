# One place that gives every target of the project the same language level, warnings and options.

include_guard(GLOBAL)

function(nuvaro_target_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(NUVARO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# nuvaro_add_library(<target> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
function(nuvaro_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  nuvaro_target_options(${target})
endfunction()

# nuvaro_add_executable(<target> SOURCES ... [DEPS ...])
function(nuvaro_add_executable target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  nuvaro_target_options(${target})
endfunction()

# nuvaro_add_test(<name> SOURCES ... DEPS ...): a GoogleTest binary registered with ctest case by case.
function(nuvaro_add_test name)
  if(NOT NUVARO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE NUVARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  nuvaro_target_options(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# nuvaro_add_drawing_test(<name> SOURCES ... DEPS ...): like nuvaro_add_test, for tests that draw with Cairo
# and Pango. Their cases run with the leak checker's suppressions for what fontconfig keeps for the life of
# the process, and with GLib's slice allocator replaced by malloc, which otherwise hides a leaked GObject (a
# Pango layout) from the leak checker. The environment is set by a file ctest reads after the discovered
# tests, since a list of variables does not pass through the discovery's properties.
function(nuvaro_add_drawing_test name)
  if(NOT NUVARO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE NUVARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  nuvaro_target_options(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 TEST_LIST ${name}_TESTS)
  set(environment ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${environment}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT\n"
    "    \"LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/Platform/Render/lsan.supp;G_SLICE=always-malloc\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment})
endfunction()

# nuvaro_add_fuzzer(<name> SOURCES ... DEPS ... CORPUS <dir>): libFuzzer target, only in fuzz builds.
function(nuvaro_add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  if(NOT NUVARO_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  nuvaro_target_options(${name})
  set_property(GLOBAL APPEND PROPERTY NUVARO_FUZZERS "${name}|${ARG_CORPUS}")
endfunction()

# nuvaro_add_benchmark(<name> SOURCES ... DEPS ...)
function(nuvaro_add_benchmark name)
  if(NOT NUVARO_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE NUVARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  nuvaro_target_options(${name})
  set_property(GLOBAL APPEND PROPERTY NUVARO_BENCHMARKS "${name}")
endfunction()
