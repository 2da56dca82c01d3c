# The views above and over the keys: the base of the bars and panels, the suggestion bar, the settings panel
# with its rows, and the in-keyboard text field. Views only: no engine and no controller.

nuvaro_add_library(nuvaro_keyboard_bars
  SOURCES
    Keyboard/View/DefaultSettings.cpp
    Keyboard/View/DefaultSettingsTableViewCell.cpp
    Keyboard/View/ExtraView.cpp
    Keyboard/View/NVSuggestionsBanner.cpp
    Keyboard/View/TextInputView.cpp
  OWNS
    Keyboard/View/BarsTable.h
    Keyboard/View/DefaultSettingsDelegate.h
    Keyboard/View/NVSuggestionsBannerDelegate.h
    Keyboard/View/TextInputDelegate.h
  PUBLIC_DEPS nuvaro_keyboard_layout nuvaro_key_views nuvaro_keyboard_model nuvaro_platform_ui
)

nuvaro_add_test(keyboard_bars_tests
  SOURCES
    tests/Keyboard/View/extra_view_test.cpp
    tests/Keyboard/View/suggestions_banner_test.cpp
    tests/Keyboard/View/suggestions_banner_layout_test.cpp
    tests/Keyboard/View/default_settings_test.cpp
    tests/Keyboard/View/default_settings_appearance_test.cpp
    tests/Keyboard/View/default_settings_cell_test.cpp
    tests/Keyboard/View/text_input_view_test.cpp
  DEPS nuvaro_keyboard_bars
)
