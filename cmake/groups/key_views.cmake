# The key views: the key with its layers, colours, theme and pop-up, the shape view, the rounded outline
# and the connector, the glyph canvas and the drawn glyphs. Views only: no engine and no controller.

nuvaro_add_library(nuvaro_key_views
  SOURCES
    Keyboard/View/BackspaceShape.cpp
    Keyboard/View/GlobeShape.cpp
    Keyboard/View/ImageKey.cpp
    Keyboard/View/KeyboardConnector.cpp
    Keyboard/View/KeyboardKey.cpp
    Keyboard/View/KeyboardKeyBackground.cpp
    Keyboard/View/Shape.cpp
    Keyboard/View/Shapes.cpp
    Keyboard/View/ShapeView.cpp
    Keyboard/View/ShiftShape.cpp
  OWNS
    Keyboard/View/ActionlessTransaction.h
    Keyboard/View/Connectable.h
    Keyboard/View/KeyboardKeyProtocol.h
    Keyboard/View/LastBounds.h
    Keyboard/View/VibrancyType.h
  PUBLIC_DEPS nuvaro_keyboard_model nuvaro_platform_ui
)

nuvaro_add_test(key_views_tests
  SOURCES
    tests/Keyboard/View/shape_view_test.cpp
    tests/Keyboard/View/keyboard_key_background_test.cpp
    tests/Keyboard/View/keyboard_connector_test.cpp
    tests/Keyboard/View/shape_test.cpp
    tests/Keyboard/View/keyboard_key_test.cpp
    tests/Keyboard/View/key_colors_test.cpp
    tests/Keyboard/View/key_popup_test.cpp
    tests/Keyboard/View/image_key_test.cpp
  DEPS nuvaro_key_views
)
