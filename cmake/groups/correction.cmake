# Whether the keyboard auto-corrects a typed word, and the capitals of a typed word that the rule and the
# suggestion bar read: one pure rule that the suggestion controller and the correction measure both call.

nuvaro_add_library(nuvaro_correction
  SOURCES
    Keyboard/View/TypedCapitals.cpp
    Keyboard/View/CorrectionDecision.cpp
  PUBLIC_DEPS nuvaro_platform
)

nuvaro_add_test(correction_tests
  SOURCES tests/Keyboard/View/correction_decision_test.cpp
  DEPS nuvaro_correction
)
