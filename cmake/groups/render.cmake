# Drawing back end: the drawing context over Cairo, text with Pango, the view-tree renderer and PNG
# snapshots. The only library that links Cairo and Pango. The developer's snapshot command, which draws
# keyboard scenes too, is defined last (snapshot.cmake) so that this library stays below the keyboard.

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

# Draws the keyboard's pictures into resources/ (run by hand after a change; a test compares).
nuvaro_add_executable(nuvaro_pictures
  SOURCES tools/pictures/main.cpp tools/pictures/Pictures.cpp
  DEPS nuvaro_render
)

# Measures the renderer's text into the table the views measure with, Platform/UI/FontMetricsTable.cpp (run
# by hand after a change of the fonts; the render tests compare the table with what Pango draws).
nuvaro_add_executable(nuvaro_font_metrics
  SOURCES tools/fontmetrics/main.cpp
  DEPS nuvaro_render nuvaro_platform_ui nuvaro_platform PkgConfig::NUVARO_CAIRO
)

nuvaro_add_drawing_test(render_tests
  SOURCES
    tests/Platform/Render/cairo_context_test.cpp
    tests/Platform/Render/text_test.cpp
    tests/Platform/Render/text_metrics_test.cpp
    tests/Platform/Render/renderer_test.cpp
    tests/Platform/Render/snapshot_scene_test.cpp
    tests/Platform/Render/pictures_test.cpp
    tools/snapshot/TestScene.cpp
    tools/pictures/Pictures.cpp
  DEPS nuvaro_render
)
if(TARGET render_tests)
  target_compile_definitions(render_tests PRIVATE NUVARO_PICTURES_BIN="$<TARGET_FILE:nuvaro_pictures>")
  add_dependencies(render_tests nuvaro_pictures)
endif()
