# The page layout: the layout metrics, the colour table, and the layout object that turns a page of the
# keyboard model into positioned, capped and coloured key views and places their pop-ups.

nuvaro_add_library(nuvaro_keyboard_layout
  SOURCES
    Keyboard/Controller/GlobalColors.cpp
    Keyboard/Controller/KeyboardLayout.cpp
    Keyboard/Controller/KeyboardLayoutPool.cpp
    Keyboard/Controller/KeyboardLayoutFrames.cpp
    Keyboard/Controller/KeyboardLayoutRows.cpp
    Keyboard/Controller/KeyboardLayoutCaps.cpp
    Keyboard/Controller/KeyboardLayoutPopups.cpp
    Keyboard/Controller/LayoutConstants.cpp
  PUBLIC_DEPS nuvaro_key_views
)

nuvaro_add_test(keyboard_layout_tests
  SOURCES
    tests/Keyboard/Controller/layout_constants_test.cpp
    tests/Keyboard/Controller/global_colors_test.cpp
    tests/Keyboard/Controller/key_frames_test.cpp
    tests/Keyboard/Controller/row_layouts_test.cpp
    tests/Keyboard/Controller/key_caps_test.cpp
    tests/Keyboard/Controller/popup_placement_test.cpp
    tests/Keyboard/Controller/key_pool_test.cpp
  DEPS nuvaro_keyboard_layout
)
