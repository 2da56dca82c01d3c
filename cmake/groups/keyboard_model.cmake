# The keyboard's data model: keyboards, pages and keys, shift states, directions, the setting keys with
# their defaults and the host settings, the theme model, and the emoji-font test.

find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::NUVARO_FONTCONFIG)
  pkg_check_modules(NUVARO_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
endif()
if(NOT TARGET PkgConfig::NUVARO_FREETYPE)
  pkg_check_modules(NUVARO_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
endif()

nuvaro_add_library(nuvaro_keyboard_model
  SOURCES
    Keyboard/Model/KeyboardModel.cpp
    Keyboard/KeyboardThemeModel.cpp
    Keyboard/NVKeyboardConstants.cpp
    Keyboard/NVKeyboardUtility.cpp
    Keyboard/View/NuvaroIMESettings.cpp
  OWNS
    Keyboard/Model/DirectionEnum.h
  PUBLIC_DEPS nuvaro_platform
  PRIVATE_DEPS PkgConfig::NUVARO_FONTCONFIG PkgConfig::NUVARO_FREETYPE
)

nuvaro_add_test(keyboard_model_tests
  SOURCES
    tests/Keyboard/Model/keyboard_model_test.cpp
    tests/Keyboard/Model/direction_test.cpp
    tests/Keyboard/keyboard_theme_model_test.cpp
    tests/Keyboard/nv_keyboard_constants_test.cpp
    tests/Keyboard/nv_keyboard_utility_test.cpp
  DEPS nuvaro_keyboard_model
)
