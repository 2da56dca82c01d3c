# Drawing back end: the drawing context over Cairo, text with Pango, the view-tree renderer and PNG
# snapshots; and the developer's snapshot command. The only library that links Cairo and Pango.

find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(NUVARO_CAIRO QUIET IMPORTED_TARGET cairo pangocairo)
endif()
if(NOT TARGET nuvaro_platform_ui OR NOT NUVARO_CAIRO_FOUND)
  message(STATUS "nuvaro_render skipped: needs nuvaro_platform_ui and pkg-config's cairo and pangocairo "
                 "(libcairo2-dev, libpango1.0-dev)")
  return()
endif()

nuvaro_add_library(nuvaro_render
  SOURCES
    Platform/Render/Canvas.cpp
    Platform/Render/CairoContext.cpp
    Platform/Render/Renderer.cpp
    Platform/Render/Shadow.cpp
    Platform/Render/Text.cpp
  PUBLIC_DEPS nuvaro_platform_ui
  PRIVATE_DEPS PkgConfig::NUVARO_CAIRO
)

nuvaro_add_executable(nuvaro_snapshot
  SOURCES tools/snapshot/main.cpp tools/snapshot/TestScene.cpp
  DEPS nuvaro_render
)

# Registered by hand rather than with nuvaro_add_test so that the tests run with the leak checker's
# suppressions for what fontconfig keeps for the life of the process, and with GLib's slice allocator
# replaced by malloc, which otherwise hides a leaked GObject (a Pango layout) from the leak checker. The
# environment is set by a file ctest reads after the discovered tests, since a list of variables does not
# pass through the discovery's properties.
if(NUVARO_BUILD_TESTS)
  add_executable(render_tests
    tests/Platform/Render/cairo_context_test.cpp
    tests/Platform/Render/text_test.cpp
    tests/Platform/Render/renderer_test.cpp
    tests/Platform/Render/snapshot_scene_test.cpp
    tools/snapshot/TestScene.cpp
  )
  target_include_directories(render_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(render_tests PRIVATE nuvaro_render GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(render_tests PRIVATE NUVARO_SNAPSHOT_BIN="$<TARGET_FILE:nuvaro_snapshot>")
  add_dependencies(render_tests nuvaro_snapshot)
  nuvaro_target_options(render_tests)
  gtest_discover_tests(render_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 TEST_LIST render_tests_TESTS)
  set(render_test_environment ${CMAKE_CURRENT_BINARY_DIR}/render_tests_environment.cmake)
  file(WRITE ${render_test_environment}
    "if(render_tests_TESTS)\n"
    "  set_tests_properties(\${render_tests_TESTS} PROPERTIES ENVIRONMENT\n"
    "    \"LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/Platform/Render/lsan.supp;G_SLICE=always-malloc\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${render_test_environment})
endif()
