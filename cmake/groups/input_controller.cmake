# The keyboard input controller: the touch surface that routes touches to the key views, and the input view
# controller that builds the keyboard model, lays its pages out, wires the keys and turns touches into text
# in the host's field.

nuvaro_add_library(nuvaro_input_controller
  SOURCES
    Keyboard/Controller/ForwardingView.cpp
    Keyboard/Controller/InKeyboardFieldProxy.cpp
    Keyboard/Controller/KeyboardInputTraits.cpp
    Keyboard/Controller/KeyboardViewController.cpp
    Keyboard/Controller/KeyboardViewControllerHost.cpp
    Keyboard/Controller/KeyboardViewControllerKeys.cpp
  OWNS
    Keyboard/Controller/InputControllerTable.h
    Keyboard/Controller/SwipeDirection.h
  PUBLIC_DEPS nuvaro_keyboard_layout nuvaro_keyboard_pages nuvaro_keyboard_bars
)

nuvaro_add_test(input_controller_tests
  SOURCES
    tests/Keyboard/Controller/forwarding_view_test.cpp
    tests/Keyboard/Controller/construction_test.cpp
    tests/Keyboard/Controller/wiring_test.cpp
    tests/Keyboard/Controller/typing_test.cpp
    tests/Keyboard/Controller/popup_test.cpp
    tests/Keyboard/Controller/backspace_test.cpp
    tests/Keyboard/Controller/shift_test.cpp
    tests/Keyboard/Controller/auto_period_test.cpp
    tests/Keyboard/Controller/auto_capitalisation_test.cpp
    tests/Keyboard/Controller/page_choice_test.cpp
    tests/Keyboard/Controller/height_test.cpp
    tests/Keyboard/Controller/layout_pass_test.cpp
    tests/Keyboard/Controller/language_test.cpp
    tests/Keyboard/Controller/appearance_test.cpp
    tests/Keyboard/Controller/theme_test.cpp
    tests/Keyboard/Controller/host_views_test.cpp
    tests/Keyboard/Controller/settings_panel_test.cpp
  DEPS nuvaro_input_controller
)
