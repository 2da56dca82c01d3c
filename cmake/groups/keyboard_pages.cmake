# The key pages of the English and Arabic keyboards: the page-number rule, the generator that builds a
# keyboard from a page definition, both definitions, and the readable page listing.

nuvaro_add_library(nuvaro_keyboard_pages
  SOURCES
    Keyboard/Model/KeyboardDefinition.cpp
    Keyboard/Model/KeyboardLanguage.cpp
    Keyboard/Model/DefaultKeyboard.cpp
    Keyboard/Model/ArabicKeyboard.cpp
    Keyboard/Model/PageListing.cpp
  OWNS
    Keyboard/Model/PageAddress.h
  PUBLIC_DEPS nuvaro_keyboard_model
)

nuvaro_add_test(keyboard_pages_tests
  SOURCES
    tests/Keyboard/Model/page_address_test.cpp
    tests/Keyboard/Model/page_listing_test.cpp
    tests/Keyboard/Model/default_keyboard_test.cpp
    tests/Keyboard/Model/arabic_keyboard_test.cpp
    tests/Keyboard/Model/keyboard_pages_test.cpp
  DEPS nuvaro_keyboard_pages
)
