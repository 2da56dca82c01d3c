# The developer's snapshot command: draws the renderer's test scene, key views, keyboard pages, the emoji
# keyboard, the bars and the settings panel to PNG files. Listed last so that it can link the keyboard's
# libraries; the scenes are a library of their own that the command and its tests share.

if(NOT TARGET nuvaro_render)
  message(STATUS "nuvaro_snapshot skipped: needs nuvaro_render")
  return()
endif()

nuvaro_add_library(nuvaro_snapshot_scenes
  SOURCES
    tools/snapshot/AllPictures.cpp
    tools/snapshot/BarScene.cpp
    tools/snapshot/EmojiScene.cpp
    tools/snapshot/KeyScene.cpp
    tools/snapshot/KeyboardScene.cpp
    tools/snapshot/PageScene.cpp
    tools/snapshot/Scenes.cpp
    tools/snapshot/SnapshotOptions.cpp
    tools/snapshot/TestScene.cpp
  PUBLIC_DEPS nuvaro_render nuvaro_keyboard_layout nuvaro_keyboard_pages nuvaro_emoji nuvaro_input_controller
    nuvaro_keyboard_bars nuvaro_suggestion_controller nuvaro_typist nuvaro_host_setup
)

nuvaro_add_executable(nuvaro_snapshot
  SOURCES tools/snapshot/main.cpp
  DEPS nuvaro_snapshot_scenes nuvaro_standard_output_aside
)

nuvaro_add_drawing_test(snapshot_tests
  SOURCES
    tests/tools/snapshot/bar_scene_test.cpp
    tests/tools/snapshot/emoji_scene_test.cpp
    tests/tools/snapshot/key_scene_test.cpp
    tests/tools/snapshot/keyboard_scene_test.cpp
    tests/tools/snapshot/page_scene_test.cpp
    tests/tools/snapshot/snapshot_command_test.cpp
    tests/tools/snapshot/typed_picture_test.cpp
  DEPS nuvaro_snapshot_scenes
)
if(TARGET snapshot_tests)
  # The picture of typing is checked against the type command's answer.
  target_compile_definitions(snapshot_tests PRIVATE NUVARO_SNAPSHOT_BIN="$<TARGET_FILE:nuvaro_snapshot>"
    NUVARO_TYPE_BIN="$<TARGET_FILE:nuvaro_type>")
  add_dependencies(snapshot_tests nuvaro_snapshot nuvaro_type)
endif()

# A host's theme file, and its colour texts through the hex-colour reader.
nuvaro_add_fuzzer(host_theme_fuzzer
  SOURCES fuzz/host_theme_fuzzer.cpp
  DEPS nuvaro_snapshot_scenes
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/host_theme
)
