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

# Every library and program of a group is a layer of the include check (tools/check_includes.py): it
# owns its sources, the headers named like them, the headers of a folder where it alone has sources,
# and what it names under OWNS (folders ending in "/", or files; the closest entry wins). Its code may
# include only its own files and those of the targets it links directly, as its group declares them.
function(nuvaro_register_layer target)
  cmake_parse_arguments(ARG "" "" "SOURCES;OWNS" ${ARGN})
  set(sources "")
  foreach(source IN LISTS ARG_SOURCES)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE absolute)
    cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
    list(APPEND sources ${relative})
  endforeach()
  foreach(owned IN LISTS ARG_OWNS)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${owned})
      message(FATAL_ERROR "${target} owns ${owned}, which does not exist")
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY NUVARO_LAYER_SOURCES ${sources})
  set_property(TARGET ${target} PROPERTY NUVARO_LAYER_OWNS ${ARG_OWNS})
  set_property(GLOBAL APPEND PROPERTY NUVARO_LAYERS ${target})
endfunction()

# nuvaro_add_library(<target> SOURCES ... [OWNS ...] [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
function(nuvaro_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;OWNS;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  nuvaro_target_options(${target})
  if(NUVARO_FUZZ)
    # The code a fuzz target reaches lies in the libraries: they carry the coverage libFuzzer steers by.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  nuvaro_register_layer(${target} SOURCES ${ARG_SOURCES} OWNS ${ARG_OWNS})
endfunction()

# nuvaro_add_header_library(<target> OWNS ... [DEPS ...]): a layer of headers only.
function(nuvaro_add_header_library target)
  cmake_parse_arguments(ARG "" "" "OWNS;DEPS" ${ARGN})
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  target_compile_features(${target} INTERFACE cxx_std_20)
  nuvaro_register_layer(${target} OWNS ${ARG_OWNS})
endfunction()

# nuvaro_add_executable(<target> SOURCES ... [OWNS ...] [DEPS ...])
function(nuvaro_add_executable target)
  cmake_parse_arguments(ARG "" "" "SOURCES;OWNS;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  nuvaro_target_options(${target})
  nuvaro_register_layer(${target} SOURCES ${ARG_SOURCES} OWNS ${ARG_OWNS})
endfunction()

# Writes the layers for tools/check_includes.py: "<layer> TAB source|owns|dep TAB <value>" a line. A
# layer's dependencies are the targets its own call links, public and private alike.
function(nuvaro_write_layers file)
  get_property(layers GLOBAL PROPERTY NUVARO_LAYERS)
  set(lines "")
  foreach(layer IN LISTS layers)
    get_property(type TARGET ${layer} PROPERTY TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_property(deps TARGET ${layer} PROPERTY INTERFACE_LINK_LIBRARIES)
    else()
      get_property(deps TARGET ${layer} PROPERTY LINK_LIBRARIES)
    endif()
    list(FILTER deps INCLUDE REGEX "^[A-Za-z0-9_]+$")
    foreach(dep IN LISTS deps)
      if(dep IN_LIST layers)
        string(APPEND lines "${layer}\tdep\t${dep}\n")
      endif()
    endforeach()
    get_property(sources TARGET ${layer} PROPERTY NUVARO_LAYER_SOURCES)
    get_property(owns TARGET ${layer} PROPERTY NUVARO_LAYER_OWNS)
    list(TRANSFORM sources PREPEND "${layer}\tsource\t")
    list(TRANSFORM owns PREPEND "${layer}\towns\t")
    foreach(line IN LISTS sources owns)
      string(APPEND lines "${line}\n")
    endforeach()
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()

# What every test binary shares. In an optimised tree the code under test keeps its optimisation; the test
# sources themselves (GoogleTest's macros, tables of cases) are compiled at -O1, which costs far less to
# compile and changes nothing the tests check.
function(nuvaro_test_options name)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE NUVARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  nuvaro_target_options(${name})
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O1>)
endfunction()

# nuvaro_add_test(<name> SOURCES ... DEPS ... [LABELS ...]): a GoogleTest binary registered with ctest case by
# case. The label THREADS marks tests whose code crosses threads: the ThreadSanitizer build of ./nuvaro test
# builds only those binaries (listed in the build directory's thread_tests.txt) and runs `ctest -L THREADS`.
function(nuvaro_add_test name)
  if(NOT NUVARO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  nuvaro_test_options(${name})
  set(properties TIMEOUT 300)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if("THREADS" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY NUVARO_THREAD_TESTS ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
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
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  nuvaro_test_options(${name})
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
