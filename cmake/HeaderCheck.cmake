# The check that each header of the project compiles on its own. A header that uses a name without including
# what declares it still builds while every file that includes it includes that first; a build without
# batches cannot see it then, and batched builds (NUVARO_UNITY) hide even a file that does not. The target
# nuvaro_header_check compiles one tiny source a header, each including its header alone, with the project's
# warnings; ./nuvaro test builds it as a stage of its own. It is not part of the default build: `ninja -C
# build nuvaro_header_check` runs it by hand.
#
# The sources are compiled one object each, without optimisation or debug information: only the parse and
# the checks of the headers themselves cost anything, and a header that did not change is not compiled
# again. The headers are listed when the tree is configured (./nuvaro test configures at every run); a
# header added since is checked from the next configure on.
include_guard(GLOBAL)

# nuvaro_add_header_check(): call after every group, so that each header finds the include directories and
# definitions of every library.
function(nuvaro_add_header_check)
  # The folders whose headers are checked. Folders that need a library this tree lacks are left out.
  set(roots Keyboard Platform SuggestionProvider emojis libDict fuzz tools)
  if(NUVARO_BUILD_TESTS)
    list(APPEND roots tests)
  endif()
  set(headers "")
  file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*.h)
  foreach(root IN LISTS roots)
    file(GLOB_RECURSE found RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${root}/*.h)
    list(APPEND headers ${found})
  endforeach()
  if(NOT TARGET nuvaro_render)
    list(FILTER headers EXCLUDE REGEX "^(Platform/Render|tests/Platform/Render|tools/pictures|tools/snapshot)/")
  endif()
  list(SORT headers)

  set(sources "")
  foreach(header IN LISTS headers)
    set(source ${PROJECT_BINARY_DIR}/header_check/${header}.cpp)
    # Written only when its text changes, so a second configure compiles nothing again.
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND sources ${source})
  endforeach()

  add_library(nuvaro_header_check OBJECT EXCLUDE_FROM_ALL ${sources})
  # Batches would let one header lean on what another before it included.
  set_target_properties(nuvaro_header_check PROPERTIES UNITY_BUILD OFF)
  target_include_directories(nuvaro_header_check PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(nuvaro_header_check PRIVATE NUVARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  nuvaro_target_options(nuvaro_header_check)
  target_compile_options(nuvaro_header_check PRIVATE -O0 -g0)
  # Every library's include directories and definitions, and those of what the test and drawing headers use.
  get_property(layers GLOBAL PROPERTY NUVARO_LAYERS)
  foreach(layer IN LISTS layers)
    get_property(type TARGET ${layer} PROPERTY TYPE)
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY")
      target_link_libraries(nuvaro_header_check PRIVATE ${layer})
    endif()
  endforeach()
  if(TARGET PkgConfig::NUVARO_CAIRO)
    target_link_libraries(nuvaro_header_check PRIVATE PkgConfig::NUVARO_CAIRO)
  endif()
  if(NUVARO_BUILD_TESTS)
    target_link_libraries(nuvaro_header_check PRIVATE GTest::gmock GTest::gtest Threads::Threads)
  endif()
endfunction()
